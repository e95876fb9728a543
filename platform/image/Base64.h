#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Expected.h"

namespace engine {

enum class Base64Error {
    BadLength,     // not a multiple of four characters
    BadCharacter,  // outside the standard alphabet (line breaks and spaces included)
    BadPadding,    // "=" anywhere but the last one or two places, or unused bits that are not zero
};

std::string_view ToString(Base64Error error);

// Standard alphabet (RFC 4648 section 4), "=" padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Strict inverse of Base64Encode: every text it accepts is exactly what Base64Encode writes for the
// bytes it returns, so one byte string has one stored form.
Expected<std::vector<std::uint8_t>, Base64Error> Base64Decode(std::string_view text);

}  // namespace engine
