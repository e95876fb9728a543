/*
 * Decides whether the names and values given to analytics are acceptable, and otherwise returns a
 * refusal holding a code and a readable reason. The three name checks share one template and
 * differ in length limit, reserved list, wording and code; the two value checks share a helper
 * that tests the encoding before the length. Nothing here keeps state, so the checks can run in
 * any order, and dropping or reporting what was refused is left to the caller.
 */
#include "platform/analytics/AnalyticsLimits.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

// Plain range tests keep the answer independent of the locale and well defined for negative char
// values, which std::isalpha does not accept.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Event names the service logs itself; an event of the app under one of them is dropped.
constexpr std::array<std::string_view, 31> kReservedEventNames = {
    "ad_activeview",
    "ad_click",
    "ad_exposure",
    "ad_query",
    "ad_reward",
    "adunit_exposure",
    "app_background",
    "app_clear_data",
    "app_exception",
    "app_remove",
    "app_store_refund",
    "app_store_subscription_cancel",
    "app_store_subscription_convert",
    "app_store_subscription_renew",
    "app_update",
    "app_upgrade",
    "dynamic_link_app_open",
    "dynamic_link_app_update",
    "dynamic_link_first_open",
    "error",
    "first_open",
    "first_visit",
    "in_app_purchase",
    "notification_dismiss",
    "notification_foreground",
    "notification_open",
    "notification_receive",
    "os_update",
    "session_start",
    "session_start_with_rollout",
    "user_engagement",
};
constexpr std::array<std::string_view, 4> kReservedParameterNames = {"engagement_time_msec", "gclid",
                                                                     "session_id", "session_number"};
constexpr std::array<std::string_view, 5> kReservedUserPropertyNames = {
    "first_open_after_install", "first_open_time", "first_visit_time", "last_deep_link_referrer", "user_id"};

// Rules run in a fixed order and the first one broken supplies the reason: "2nd_level" as an event
// name gives code 2 and "event name does not start with a letter". N is deduced, so reserved lists
// of different sizes share this code.
template <std::size_t N>
std::optional<AnalyticsRefusal> CheckName(std::string_view name, std::size_t maxLength, std::string_view what,
                                          const std::array<std::string_view, N>& reserved, int code) {
    const auto refuse = [&](std::string reason) {
        return AnalyticsRefusal{code, std::string(what) + " " + std::move(reason)};
    };
    if (name.empty()) return refuse("is empty");
    // Counts bytes, which equal characters for any name that passes, since non-ASCII bytes are
    // refused below. The limit is inclusive: with 40, a 40-byte name passes and 41 bytes fail.
    if (name.size() > maxLength) return refuse("is longer than " + std::to_string(maxLength) + " characters");
    if (!IsAsciiLetter(name.front())) return refuse("does not start with a letter");
    for (char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
            return refuse("has a character other than letters, digits and underscores");
    }
    static constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};
    // Case-sensitive, and the underscore is part of the prefix: "ga_level" is refused while
    // "game_level" passes.
    for (auto prefix : kReservedPrefixes) {
        if (name.starts_with(prefix)) return refuse("uses the reserved prefix " + std::string(prefix));
    }
    if (std::find(reserved.begin(), reserved.end(), name) != reserved.end())
        return refuse("is reserved by the service");
    return std::nullopt;
}

// The service takes text as Unicode; bytes that are not UTF-8 cannot reach it.
bool ValidUtf8(std::string_view text) {
    // i stays on the first byte of a sequence; each pass validates one whole sequence before
    // moving on.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            // A continuation byte with no lead byte before it, or 0xF8 and above, cannot start a
            // sequence.
            return false;
        }
        // Must come before the loop below, which reads up to text[i + extra]. A lone C3 at the end
        // gives 0 + 1 >= 1 and is refused; C3 A9 gives 1 >= 2 and goes on.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point allowed per count of extra bytes, so overlong forms fail: C0 AF
        // decodes to 0x2F, below 0x80. Surrogates and values past 0x10FFFF fail too.
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Encoding goes first because the length count relies on well-formed sequences. An empty value
// passes both tests.
std::optional<AnalyticsRefusal> CheckValue(std::string_view value, std::size_t maxLength,
                                           std::string_view what, int code) {
    if (!ValidUtf8(value)) return AnalyticsRefusal{code, std::string(what) + " is not valid UTF-8"};
    if (AnalyticsLimits::Length(value) > maxLength) {
        return AnalyticsRefusal{
            code, std::string(what) + " is longer than " + std::to_string(maxLength) + " characters"};
    }
    return std::nullopt;
}

}  // namespace

// Counts code points, not visible glyphs: C3 A9 is one, but a plain e followed by a combining
// accent is two.
std::size_t AnalyticsLimits::Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::optional<AnalyticsRefusal> AnalyticsLimits::CheckEventName(std::string_view name) {
    return CheckName(name, kMaxEventNameLength, "event name", kReservedEventNames,
                     AnalyticsRefusal::kInvalidEventName);
}
std::optional<AnalyticsRefusal> AnalyticsLimits::CheckParameterName(std::string_view name) {
    return CheckName(name, kMaxParameterNameLength, "parameter name", kReservedParameterNames,
                     AnalyticsRefusal::kInvalidParameterName);
}
std::optional<AnalyticsRefusal> AnalyticsLimits::CheckTextValue(std::string_view value) {
    return CheckValue(value, kMaxTextValueLength, "parameter value",
                      AnalyticsRefusal::kInvalidParameterValue);
}
std::optional<AnalyticsRefusal> AnalyticsLimits::CheckUserPropertyName(std::string_view name) {
    return CheckName(name, kMaxUserPropertyNameLength, "user property name", kReservedUserPropertyNames,
                     AnalyticsRefusal::kInvalidUserPropertyName);
}
std::optional<AnalyticsRefusal> AnalyticsLimits::CheckUserPropertyValue(std::string_view value) {
    return CheckValue(value, kMaxUserPropertyValueLength, "user property value",
                      AnalyticsRefusal::kInvalidUserPropertyValue);
}

}  // namespace engine
