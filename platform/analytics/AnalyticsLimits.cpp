#include "platform/analytics/AnalyticsLimits.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::string> CheckName(std::string_view name, std::size_t maxLength, std::string_view what) {
    if (name.empty()) return std::string(what) + " is empty";
    if (name.size() > maxLength) {
        return std::string(what) + " is longer than " + std::to_string(maxLength) + " characters";
    }
    if (!IsAsciiLetter(name.front())) return std::string(what) + " does not start with a letter";
    for (char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return std::string(what) + " has a character other than letters, digits and underscores";
        }
    }
    static constexpr std::array<std::string_view, 3> kReserved = {"firebase_", "google_", "ga_"};
    for (auto prefix : kReserved) {
        if (name.starts_with(prefix))
            return std::string(what) + " uses the reserved prefix " + std::string(prefix);
    }
    return std::nullopt;
}

// The service takes text as Unicode; bytes that are not UTF-8 cannot reach it.
bool ValidUtf8(std::string_view text) {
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
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> CheckValue(std::string_view value, std::size_t maxLength, std::string_view what) {
    if (!ValidUtf8(value)) return std::string(what) + " is not valid UTF-8";
    if (AnalyticsLimits::Length(value) > maxLength) {
        return std::string(what) + " is longer than " + std::to_string(maxLength) + " characters";
    }
    return std::nullopt;
}

}  // namespace

std::size_t AnalyticsLimits::Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::optional<std::string> AnalyticsLimits::CheckEventName(std::string_view name) {
    return CheckName(name, kMaxEventNameLength, "event name");
}
std::optional<std::string> AnalyticsLimits::CheckParameterName(std::string_view name) {
    return CheckName(name, kMaxParameterNameLength, "parameter name");
}
std::optional<std::string> AnalyticsLimits::CheckTextValue(std::string_view value) {
    return CheckValue(value, kMaxTextValueLength, "parameter value");
}
std::optional<std::string> AnalyticsLimits::CheckUserPropertyName(std::string_view name) {
    return CheckName(name, kMaxUserPropertyNameLength, "user property name");
}
std::optional<std::string> AnalyticsLimits::CheckUserPropertyValue(std::string_view value) {
    return CheckValue(value, kMaxUserPropertyValueLength, "user property value");
}

}  // namespace engine
