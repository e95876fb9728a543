#include "content/guns/PatternTexture.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace content {

namespace {

using engine::Color32;

// A 2D integer hash to 0..1.
float Hash(int x, int y, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// floor as an integer without a call into the maths library.
int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}

// std::lround of a channel value, clamped to a byte. Exact: the float widens to double without loss,
// adding a half stays exact below 2^24, and truncation then rounds halves away from zero as lround
// does; anything below a half is 0 after the clamp either way.
std::uint8_t RoundToByte(float v) {
    const double rounded = static_cast<double>(v) + 0.5;
    if (!(rounded >= 1)) return 0;
    if (rounded >= 255) return 255;
    return static_cast<std::uint8_t>(rounded);
}

// Value noise on a unit lattice, smoothly blended between the four corners of a point's cell. A row
// of pixels stays in one cell for many steps, so the corners' hashes are kept while it does.
class SmoothNoise {
  public:
    explicit SmoothNoise(unsigned seed) : seed_(seed) {}

    float At(float x, float y) {
        const int x0 = FloorToInt(x), y0 = FloorToInt(y);
        if (x0 != x0_ || y0 != y0_ || !known_) {
            x0_ = x0;
            y0_ = y0;
            known_ = true;
            a_ = Hash(x0, y0, seed_);
            b_ = Hash(x0 + 1, y0, seed_);
            c_ = Hash(x0, y0 + 1, seed_);
            d_ = Hash(x0 + 1, y0 + 1, seed_);
        }
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        return (a_ + (b_ - a_) * sx) + ((c_ + (d_ - c_) * sx) - (a_ + (b_ - a_) * sx)) * sy;
    }

  private:
    unsigned seed_;
    bool known_ = false;
    int x0_ = 0, y0_ = 0;
    float a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

Color32 Lerp(Color32 a, Color32 b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return RoundToByte(static_cast<float>(x) + (static_cast<float>(y) - x) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Color32 Scale(Color32 c, float k) {
    auto s = [k](std::uint8_t v) { return RoundToByte(static_cast<float>(v) * k); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseHexColor(const std::string& text, Color32& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

void PaintPattern(const PatternRecipe& recipe, engine::Texture2D& texture) {
    // Read in place, not copied: painting allocates nothing, so it cannot fail on a worker thread.
    static constexpr Color32 kWhite{255, 255, 255, 255};
    const std::span<const Color32> colors = recipe.colors.empty() ? std::span<const Color32>(&kWhite, 1)
                                                                  : std::span<const Color32>(recipe.colors);
    auto color = [&](size_t i) { return colors[i % colors.size()]; };
    const int period = std::max(1, recipe.period);

    // The pattern is chosen once; each branch then fills every pixel.
    auto fill = [&texture](auto pixelAt) {
        for (int y = 0; y < texture.Height(); ++y) {
            auto row = texture.Row(y);
            for (int x = 0; x < texture.Width(); ++x) row[static_cast<size_t>(x)] = pixelAt(x, y);
        }
    };
    if (recipe.pattern == "stripes") {
        fill([&](int x, int y) { return color(static_cast<size_t>((x + y) / period)); });
    } else if (recipe.pattern == "checker") {
        fill([&](int x, int y) { return color(static_cast<size_t>((x / period + y / period) % 2)); });
    } else if (recipe.pattern == "gradient") {
        // One colour a row.
        Color32 rowColor{};
        fill([&](int x, int y) {
            if (x == 0) {
                const float t = texture.Height() > 1
                                    ? static_cast<float>(y) / static_cast<float>(texture.Height() - 1)
                                    : 0;
                rowColor = Lerp(color(0), color(1), t);
            }
            return rowColor;
        });
    } else if (recipe.pattern == "camo") {
        SmoothNoise coarse(recipe.seed), fine(recipe.seed + 17);
        fill([&](int x, int y) {
            const float scale = 1.0f / 24.0f;
            const float v =
                0.65f * coarse.At(x * scale, y * scale) + 0.35f * fine.At(x * scale * 2.3f, y * scale * 2.3f);
            const size_t band =
                std::min(colors.size() - 1, static_cast<size_t>(v * static_cast<float>(colors.size())));
            return colors[band];
        });
    } else if (recipe.pattern == "noise") {
        fill([&](int x, int y) {
            return Scale(color(0), 1.0f + recipe.amount * (2.0f * Hash(x, y, recipe.seed) - 1.0f));
        });
    } else {
        // "solid", and any pattern not known here.
        std::fill(texture.Pixels().begin(), texture.Pixels().end(), colors[0]);
    }
}

}  // namespace content
