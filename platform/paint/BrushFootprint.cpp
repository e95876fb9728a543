#include "platform/paint/BrushFootprint.h"

namespace engine {

Color32 BlendOverTranslucent(Color32 dst, Color src, float alpha) {
    const float dstAlpha = static_cast<float>(dst.a) / 255.0f;
    const float keep = dstAlpha * (1.0f - alpha);
    const float outAlpha = alpha + keep;
    if (!(outAlpha > 0.0f)) return {};
    auto mix = [&](float s, std::uint8_t d) {
        return (s * alpha + static_cast<float>(d) / 255.0f * keep) / outAlpha;
    };
    return Color32::FromColor({mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outAlpha});
}

}  // namespace engine
