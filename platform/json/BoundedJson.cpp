#include "platform/json/BoundedJson.h"

#include <algorithm>

namespace engine {

namespace {

// The deepest nesting of objects and arrays outside of strings.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::variant<nlohmann::json, std::string> ParseBoundedJson(std::string_view text, JsonBounds bounds) {
    if (text.size() > bounds.maxBytes) return "larger than " + std::to_string(bounds.maxBytes) + " bytes";
    if (NestingDepth(text, bounds.maxDepth) > bounds.maxDepth)
        return "nested deeper than " + std::to_string(bounds.maxDepth) + " levels";
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        return "not valid JSON (byte " + std::to_string(error.byte) + ")";
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range.
        return std::string("holds a number out of range");
    }
}

}  // namespace engine
