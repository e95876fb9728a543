/*
 * Turns remote-config values between text and types, and names the module's enums in lower-case
 * words. A value is held as text only: ToConfigText writes a typed default into it, and the
 * optional readings parse it again at each call. Those return nothing for text that does not fit,
 * and the throwing readings build on them, raising RemoteValueError instead. The current service
 * is also set and handed out here, through ServiceSlot.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

// Changes A to Z only, whatever the locale, so "TRUE" and "Yes" match the lower-case lists in
// AsBool.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

}  // namespace

std::string_view ToString(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "static";
        case ValueSource::Default:
            return "default";
        case ValueSource::Remote:
            return "remote";
    }
    return "static";
}

std::optional<bool> ConfigValue::AsBool() const {
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no", "n", "off", ""};
    const std::string text = Lower(text_);
    if (std::find(kTrue.begin(), kTrue.end(), text) != kTrue.end()) return true;
    if (std::find(kFalse.begin(), kFalse.end(), text) != kFalse.end()) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::AsLong() const {
    std::string_view text = text_;
    // std::from_chars takes no leading plus, so "+5" is cut to "5". In "+-5" the plus stays, so
    // the text is refused rather than read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" stops at the point and "7 " at the space, so both
    // give nothing, as does a number beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::AsDouble() const {
    std::string_view text = text_;
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" without an error, hence the finite test. "1e3" passes
    // as 1000; "1e999" is out of range and gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool ConfigValue::BooleanValue() const {
    if (auto value = AsBool()) return *value;
    throw RemoteValueError("\"" + text_ + "\" is not a boolean");
}

std::int64_t ConfigValue::LongValue() const {
    if (auto value = AsLong()) return *value;
    throw RemoteValueError("\"" + text_ + "\" is not a 64-bit whole number");
}

double ConfigValue::DoubleValue() const {
    if (auto value = AsDouble()) return *value;
    throw RemoteValueError("\"" + text_ + "\" is not a number");
}

std::string ToConfigText(const RemoteDefault& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buffer[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double: 0.1 gives "0.1" and 3.0 gives "3", which AsLong accepts too.
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
            return error == std::errc() ? std::string(buffer, end) : std::string("0");
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::string_view ToString(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Success:
            return "success";
        case FetchOutcome::Failure:
            return "failure";
        case FetchOutcome::Throttled:
            return "throttled";
        case FetchOutcome::Pending:
            return "pending";
        case FetchOutcome::Cancelled:
            return "cancelled";
    }
    // Only a value outside the enumerators gets here.
    return "failure";
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::NoFetchYet:
            return "no_fetch_yet";
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        case LastFetchStatus::Pending:
            return "pending";
    }
    return "failure";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None:
            return "none";
        case FetchFailureReason::Invalid:
            return "invalid";
        case FetchFailureReason::Throttled:
            return "throttled";
        case FetchFailureReason::Error:
            return "error";
    }
    return "error";
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() {
    // The caller gets a shared reference of its own, so a service in use outlives its replacement
    // through SetCurrent.
    return ServiceSlot<RemoteConfigService>::Get();
}
void RemoteConfigService::SetCurrent(std::shared_ptr<RemoteConfigService> service) {
    ServiceSlot<RemoteConfigService>::Set(std::move(service));
}

}  // namespace engine
