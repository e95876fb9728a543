#include "platform/render/LabelKernels.h"

#include <algorithm>
#include <cmath>

namespace engine::LabelKernels {

namespace {

int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

Color32 Shifted(const Texture2D& skin, int x, int y, int offsetX, int offsetY) {
    return skin.GetPixel32(Wrap(x + offsetX, skin.Width()), Wrap(y + offsetY, skin.Height()));
}

std::uint8_t Blend(std::uint8_t under, std::uint8_t over, float alpha) {
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * alpha));
}

}  // namespace

void MainSkin(Texture2D& result, const Texture2D& mainSkin, int offsetX, int offsetY) {
    if (mainSkin.Empty()) return;
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel32(x, y, Shifted(mainSkin, x, y, offsetX, offsetY));
}

void Label(Texture2D& result, const Texture2D& mainSkin, const Texture2D& label, Vec2 uv, float scale) {
    MainSkin(result, mainSkin, 0, 0);
    if (label.Empty() || scale <= 0 || mainSkin.Empty()) return;
    const float width = label.Width() * scale, height = label.Height() * scale;
    const float left = uv.x * static_cast<float>(mainSkin.Width()) - width / 2;
    const float bottom = uv.y * static_cast<float>(mainSkin.Height()) - height / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)));
    const int x1 = std::min(result.Width(), static_cast<int>(std::ceil(left + width)));
    const int y1 = std::min(result.Height(), static_cast<int>(std::ceil(bottom + height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float u = (x + 0.5f - left) / width, v = (y + 0.5f - bottom) / height;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const Color32 over =
                label.GetPixel32(static_cast<int>(u * label.Width()), static_cast<int>(v * label.Height()));
            const Color32 under = result.GetPixel32(x, y);
            const float a = over.a / 255.0f;
            result.SetPixel32(
                x, y,
                {Blend(under.r, over.r, a), Blend(under.g, over.g, a), Blend(under.b, over.b, a),
                 static_cast<std::uint8_t>(std::max(under.a, over.a))});
        }
}

}  // namespace engine::LabelKernels
