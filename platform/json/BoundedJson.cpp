#include "platform/json/BoundedJson.h"

#include <limits>

namespace engine {

namespace {

// The deepest nesting of arrays and objects, counted outside strings; stops at the first level past
// the bound. Brackets of a malformed document are counted the same way, and the parser then refuses it.
bool NestsDeeperThan(std::string_view text, int maxDepth, std::size_t& at) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                at = i;
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Expected<nlohmann::json, JsonError> ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return JsonError{JsonError::Kind::TooLarge, 0,
                         "is larger than " + std::to_string(limits.maxBytes) + " bytes"};
    if (std::size_t at = 0; NestsDeeperThan(text, limits.maxDepth, at))
        return JsonError{JsonError::Kind::TooDeep, at,
                         "is nested deeper than " + std::to_string(limits.maxDepth) + " levels at byte " +
                             std::to_string(at)};
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own message quotes the text around the fault; only the position is kept.
        return JsonError{JsonError::Kind::Invalid, error.byte,
                         "is not valid JSON at byte " + std::to_string(error.byte)};
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond a double's range.
        return JsonError{JsonError::Kind::OutOfRange, 0, "holds a number out of range"};
    } catch (const nlohmann::json::exception&) {
        return JsonError{JsonError::Kind::Invalid, 0, "is not valid JSON"};
    }
}

std::optional<std::int64_t> IntegerIn(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max) return std::nullopt;
    return number;
}

}  // namespace engine
