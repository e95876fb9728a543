#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The analytics service's documented limits on names and values. Each check gives the reason a name
// or value is refused, or nothing when it is accepted.
struct AnalyticsLimits {
    static constexpr std::size_t kMaxEventNameLength = 40;
    static constexpr std::size_t kMaxParameterNameLength = 40;
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxTextValueLength = 100;
    static constexpr std::size_t kMaxUserPropertyNameLength = 24;
    static constexpr std::size_t kMaxUserPropertyValueLength = 36;

    static std::optional<std::string> CheckEventName(std::string_view name);
    static std::optional<std::string> CheckParameterName(std::string_view name);
    static std::optional<std::string> CheckTextValue(std::string_view value);
    static std::optional<std::string> CheckUserPropertyName(std::string_view name);
    static std::optional<std::string> CheckUserPropertyValue(std::string_view value);

    // Characters, not bytes: UTF-8 continuation bytes are not counted.
    static std::size_t Length(std::string_view text);
};

}  // namespace engine
