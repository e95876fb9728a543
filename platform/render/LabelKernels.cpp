/*
 * Fills a result texture on the CPU, either with a shifted skin or with a skin that has a label
 * blended onto it. Callers get an index from FindKernel and pass it to MainSkin or Label, which
 * check that it is of their kind. Both start with the same tiled copy; Label then blends over that
 * copy, in the colour space its kernel names.
 */
#include "platform/render/LabelKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::LabelKernels {

namespace {

enum class Kind { MainSkin, Label };

struct Kernel {
    std::string_view name;
    Kind kind;
    ColorSpace space;
};

// A kernel's place in this list is the index callers hold.
constexpr std::array<Kernel, 4> kKernels{{
    {"MainSkinKernelLinear", Kind::MainSkin, ColorSpace::Linear},
    {"CSMainLinear", Kind::Label, ColorSpace::Linear},
    {"MainSkinKernelGamma", Kind::MainSkin, ColorSpace::Gamma},
    {"CSMainGamma", Kind::Label, ColorSpace::Gamma},
}};

// Null for an index out of range, FindKernel's -1 included, and for a kernel of the other kind, so
// running an unknown name just returns false.
const Kernel* KernelAt(int index, Kind kind) {
    if (index < 0 || index >= static_cast<int>(kKernels.size())) return nullptr;
    const Kernel& kernel = kKernels[static_cast<size_t>(index)];
    return kernel.kind == kind ? &kernel : nullptr;
}

// The remainder takes the sign of value: -1 in a size of 4 gives -1, which becomes 3. size must be
// above 0.
int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

Color32 Shifted(const Texture2D& skin, int x, int y, int offsetX, int offsetY) {
    return skin.GetPixel32(Wrap(x + offsetX, skin.Width()), Wrap(y + offsetY, skin.Height()));
}

// alpha must lie in 0..1 to stay within a byte. 100 under 200 at 0.5 gives 150.
std::uint8_t Blend(std::uint8_t under, std::uint8_t over, float alpha) {
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * alpha));
}

// The sRGB transfer curve, both ways.
float ToLinear(std::uint8_t stored) {
    // Built once, on the first call, as a byte has only 256 values; 128 reads as about 0.216.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table[stored];
}

std::uint8_t ToStored(float linear) {
    const float l = std::clamp(linear, 0.0f, 1.0f);
    const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

// Mixes amounts of light: white over black at 0.5 gives 188, where Blend gives 128.
std::uint8_t BlendLinear(std::uint8_t under, std::uint8_t over, float alpha) {
    const float a = ToLinear(under), b = ToLinear(over);
    return ToStored(a + (b - a) * alpha);
}

// A result larger than the skin shows it tiled; an empty skin leaves the result as it was.
void Copy(Texture2D& result, const Texture2D& mainSkin, int offsetX, int offsetY) {
    if (mainSkin.Empty()) return;
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel32(x, y, Shifted(mainSkin, x, y, offsetX, offsetY));
}

}  // namespace

int FindKernel(std::string_view name) {
    for (size_t i = 0; i < kKernels.size(); ++i)
        if (kKernels[i].name == name) return static_cast<int>(i);
    return -1;
}

bool MainSkin(int kernel, Texture2D& result, const Texture2D& mainSkin, int offsetX, int offsetY) {
    if (!KernelAt(kernel, Kind::MainSkin)) return false;
    Copy(result, mainSkin, offsetX, offsetY);
    return true;
}

bool Label(int kernel, Texture2D& result, const Texture2D& mainSkin, const Texture2D& label, Vec2 uv,
           float scale) {
    const Kernel* found = KernelAt(kernel, Kind::Label);
    if (!found) return false;
    // The blending below reads its background from the result, so the skin has to be there first.
    Copy(result, mainSkin, 0, 0);
    if (label.Empty() || scale <= 0 || mainSkin.Empty()) return true;
    const auto blend = found->space == ColorSpace::Linear ? BlendLinear : Blend;
    const float width = label.Width() * scale, height = label.Height() * scale;
    // The label's edges in texels: on a skin 100 wide, at uv.x 0.5, a label 20 wide at scale 1
    // spans 40 to 60.
    const float left = uv.x * static_cast<float>(mainSkin.Width()) - width / 2;
    const float bottom = uv.y * static_cast<float>(mainSkin.Height()) - height / 2;
    // A label reaching past the result is cut off there, not wrapped round as the skin is.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)));
    const int x1 = std::min(result.Width(), static_cast<int>(std::ceil(left + width)));
    const int y1 = std::min(result.Height(), static_cast<int>(std::ceil(bottom + height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Samples at the texel's centre. Rounding outwards can take in border texels whose
            // centre misses the label; the test below skips them and so keeps the label lookup in
            // range.
            const float u = (x + 0.5f - left) / width, v = (y + 0.5f - bottom) / height;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const Color32 over =
                label.GetPixel32(static_cast<int>(u * label.Width()), static_cast<int>(v * label.Height()));
            const Color32 under = result.GetPixel32(x, y);
            const float a = over.a / 255.0f;
            // Alpha takes the larger of the two, so a label never makes the skin more transparent.
            result.SetPixel32(
                x, y,
                {blend(under.r, over.r, a), blend(under.g, over.g, a), blend(under.b, over.b, a),
                 static_cast<std::uint8_t>(std::max(under.a, over.a))});
        }
    return true;
}

}  // namespace engine::LabelKernels
