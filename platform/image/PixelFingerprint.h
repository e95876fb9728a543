#pragma once

#include <cstdint>

#include "platform/image/Texture2D.h"

namespace engine {

// A 128-bit hash (XXH3) of a picture's sides and pixels: two pictures with the same fingerprint hold
// the same pixels, short of a collision too rare to meet. Reads several gigabytes a second.
struct PixelFingerprint {
    std::uint64_t low = 0, high = 0;
    friend bool operator==(const PixelFingerprint&, const PixelFingerprint&) = default;
};

PixelFingerprint FingerprintOf(const Texture2D& picture);

}  // namespace engine
