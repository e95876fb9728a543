#pragma once

#include <cstdint>
#include <random>

#include "platform/image/Texture2D.h"

namespace image_test {

// A small picture with what a codec can get wrong: flat runs, a gradient, noise, and every alpha level
// including fully transparent pixels whose colour must survive too.
inline engine::Texture2D MakePattern(int width, int height, std::uint32_t seed = 1) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    engine::Texture2D t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color32 c;
            switch ((x / 3 + y / 2) % 4) {
                case 0:  // flat
                    c = {200, 40, 90, 255};
                    break;
                case 1:  // gradient
                    c = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                         static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)};
                    break;
                case 2:  // transparent with colour
                    c = {static_cast<std::uint8_t>(byte(rng)), 17, 99, 0};
                    break;
                default:  // noise
                    c = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                         static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
            }
            t.SetPixel32(x, y, c);
        }
    return t;
}

}  // namespace image_test
