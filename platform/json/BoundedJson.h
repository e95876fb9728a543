#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Expected.h"

namespace engine {

// Bounds for a JSON document from outside (a settings file, a server's answer). Far above what any
// document of ours holds, and low enough that walking or printing a document never runs out of stack.
struct JsonLimits {
    std::size_t maxBytes = std::size_t{1} << 20;
    int maxDepth = 64;
};

struct JsonError {
    enum class Kind { TooLarge, TooDeep, Invalid, OutOfRange };
    Kind kind;
    std::size_t byte;  // where the parser or the depth scan stopped; 0 for TooLarge
    // What is wrong and where, said of the document with its verb ("is not valid JSON at byte 7", "holds a
    // number out of range"): a log line names the document and goes on with this.
    std::string message;
};

// The one way outside JSON is read: the size and the nesting depth are checked first, by a scan that
// does not recurse, and only a document within both is parsed. The error says what is wrong and where,
// never quoting the text (it may hold a secret).
Expected<nlohmann::json, JsonError> ParseBoundedJson(std::string_view text, const JsonLimits& limits = {});

// A whole number of a document within [min, max], or nothing for anything else: another kind of value, or
// a number out of the range (one beyond int64 is out of it too, never wrapped into it).
std::optional<std::int64_t> IntegerIn(const nlohmann::json& value, std::int64_t min, std::int64_t max);

}  // namespace engine
