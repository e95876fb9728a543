#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

// One RGBA8 pixel, the storage unit of every texture. Four bytes in R, G, B, A order.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // Rounds to the nearest step; out-of-range and NaN channels clamp.
    static constexpr Color32 FromColor(Color c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

  private:
    static constexpr std::uint8_t ToByte(float v) {
        // Written so that NaN lands on 0 instead of reaching the float-to-int conversion.
        const float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
};
static_assert(sizeof(Color32) == 4);

// A rectangle of whole pixels; x, y is the lower-left pixel, as with Rect.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const RectInt&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr int XMax() const { return x + width; }
    constexpr int YMax() const { return y + height; }
};

// How a scaled copy samples its source.
enum class FilterMode { Point, Bilinear };

}  // namespace engine
