#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why the service refused a name or value: its documented error code and the reason in words.
struct AnalyticsRefusal {
    // The service's error codes.
    static constexpr int kInvalidEventName = 2;
    static constexpr int kInvalidParameterName = 3;
    static constexpr int kInvalidParameterValue = 4;
    static constexpr int kTooManyParameters = 5;
    static constexpr int kInvalidUserPropertyName = 6;
    static constexpr int kInvalidUserPropertyValue = 7;
    static constexpr int kTooManyEventNames = 8;
    static constexpr int kTooManyUserProperties = 9;

    int code = 0;
    std::string reason;
};

// The analytics service's documented limits on names and values. Each check gives the refusal of a
// name or value, or nothing when it is accepted. Names the service keeps for itself are refused like
// malformed ones.
struct AnalyticsLimits {
    static constexpr std::size_t kMaxEventNameLength = 40;
    static constexpr std::size_t kMaxParameterNameLength = 40;
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxTextValueLength = 100;
    static constexpr std::size_t kMaxUserPropertyNameLength = 24;
    static constexpr std::size_t kMaxUserPropertyValueLength = 36;
    // Per app instance: distinct event names logged and distinct user properties set.
    static constexpr std::size_t kMaxEventNames = 500;
    static constexpr std::size_t kMaxUserProperties = 25;

    static std::optional<AnalyticsRefusal> CheckEventName(std::string_view name);
    static std::optional<AnalyticsRefusal> CheckParameterName(std::string_view name);
    static std::optional<AnalyticsRefusal> CheckTextValue(std::string_view value);
    static std::optional<AnalyticsRefusal> CheckUserPropertyName(std::string_view name);
    static std::optional<AnalyticsRefusal> CheckUserPropertyValue(std::string_view value);

    // Characters, not bytes: UTF-8 continuation bytes are not counted.
    static std::size_t Length(std::string_view text);
};

}  // namespace engine
