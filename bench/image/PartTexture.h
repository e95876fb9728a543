#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/image/Texture2D.h"

namespace gunsim_bench {

// A stand-in for a painted gun part as the painting scene saves it: UV islands of base metal with baked
// shading gradients, a grainy noise on some islands, large flat paint fills, soft round-brush strokes,
// and stickers with anti-aliased, partly transparent edges; transparent padding between islands.
inline engine::Texture2D MakePartTexture(int size, std::uint32_t seed) {
    using engine::Color32;
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Straight-alpha "over": src at coverage t onto dst, so paint on transparent padding gets soft alpha.
    auto blend = [](Color32 dst, Color32 src, float t) {
        const float sa = std::clamp(t, 0.0f, 1.0f) * src.a / 255.0f, da = dst.a / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        if (oa <= 0.0f) return dst;
        auto mix = [&](std::uint8_t d, std::uint8_t s) {
            return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa));
        };
        return Color32{mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b),
                       static_cast<std::uint8_t>(std::lround(oa * 255.0f))};
    };

    engine::Texture2D tex(size, size, Color32{0, 0, 0, 0});
    const float s = static_cast<float>(size);

    // UV islands: base colour with a vertical shading gradient, some with grain.
    const int islands = 7;
    for (int i = 0; i < islands; ++i) {
        const int w = pick(size / 6, size / 2), h = pick(size / 8, size / 3);
        const int x0 = pick(0, size - w), y0 = pick(0, size - h);
        const Color32 base{static_cast<std::uint8_t>(pick(60, 200)), static_cast<std::uint8_t>(pick(60, 200)),
                           static_cast<std::uint8_t>(pick(60, 200)), 255};
        const bool grain = i % 3 == 0;
        std::normal_distribution<float> noise(0.0f, 2.5f);
        for (int y = y0; y < y0 + h; ++y) {
            const float shade = 0.75f + 0.35f * static_cast<float>(y - y0) / static_cast<float>(h);
            for (int x = x0; x < x0 + w; ++x) {
                const float n = grain ? noise(rng) : 0.0f;
                auto ch = [&](std::uint8_t v) {
                    return static_cast<std::uint8_t>(std::clamp(std::lround(v * shade + n), 0L, 255L));
                };
                tex.SetPixel32(x, y, Color32{ch(base.r), ch(base.g), ch(base.b), 255});
            }
        }
    }

    // Flat paint fills over parts of islands.
    for (int i = 0; i < 5; ++i) {
        const int w = pick(size / 8, size / 3), h = pick(size / 8, size / 3);
        tex.Fill({pick(0, size - w), pick(0, size - h), w, h},
                 Color32{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                         static_cast<std::uint8_t>(pick(0, 255)), 255});
    }

    // Round-brush strokes with a soft falloff along wandering paths.
    for (int stroke = 0; stroke < 24; ++stroke) {
        const Color32 paint{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                            static_cast<std::uint8_t>(pick(0, 255)), 255};
        const float radius = uniform(s / 96, s / 24);
        float px = uniform(0, s), py = uniform(0, s), angle = uniform(0, 6.283f);
        for (int step = 0; step < 60; ++step) {
            angle += uniform(-0.3f, 0.3f);
            px += std::cos(angle) * radius * 0.5f;
            py += std::sin(angle) * radius * 0.5f;
            const int r = static_cast<int>(radius) + 1;
            for (int y = static_cast<int>(py) - r; y <= static_cast<int>(py) + r; ++y)
                for (int x = static_cast<int>(px) - r; x <= static_cast<int>(px) + r; ++x) {
                    if (x < 0 || y < 0 || x >= size || y >= size) continue;
                    const float d = std::hypot(x - px, y - py) / radius;
                    if (d >= 1.0f) continue;
                    tex.SetPixel32(x, y, blend(tex.GetPixel32(x, y), paint, (1.0f - d) * 1.6f));
                }
        }
    }

    // Stickers: discs and rings with anti-aliased edges, a partly transparent drop shadow, a stripe motif.
    for (int i = 0; i < 6; ++i) {
        const float cx = uniform(s * 0.1f, s * 0.9f), cy = uniform(s * 0.1f, s * 0.9f);
        const float radius = uniform(s / 40, s / 12);
        const Color32 ink{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                          static_cast<std::uint8_t>(pick(0, 255)), 255};
        const int r = static_cast<int>(radius * 1.3f) + 2;
        for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
            for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
                if (x < 0 || y < 0 || x >= size || y >= size) continue;
                const float d = std::hypot(x - cx, y - cy);
                const Color32 dst = tex.GetPixel32(x, y);
                const float shadow =
                    std::clamp((radius * 1.25f - std::hypot(x - cx - 4, y - cy + 4)) / 6, 0.f, 0.5f);
                Color32 out = blend(dst, Color32{0, 0, 0, 255}, shadow);
                const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                const bool stripe = (static_cast<int>(d) / 6) % 2 == 0;
                out = blend(out, stripe ? ink : Color32{255, 255, 255, 255}, cover);
                tex.SetPixel32(x, y, out);
            }
    }
    return tex;
}

}  // namespace gunsim_bench
