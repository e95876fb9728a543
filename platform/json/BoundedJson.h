#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonBounds {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 32;  // nested objects and arrays
};

// Parses JSON read from outside (a server's answer, a stored file) once its size and nesting are known
// to be within the bounds, so the parser's recursion stays bounded too. The error never quotes the text.
std::variant<nlohmann::json, std::string> ParseBoundedJson(std::string_view text, JsonBounds bounds = {});

}  // namespace engine
