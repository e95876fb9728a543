/*
 * Recolours texels near a reference colour within a sphere. BeginStrokeAt fixes that colour in
 * picked_ once per stroke, before the first dab, and PaintPart compares every texel reached with
 * it, painting nothing while it is unset.
 */
#include "platform/paint/PaintReplace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/paint/BrushFootprint.h"

namespace engine {

namespace {

// The tolerance in byte steps (NaN: exact matches only).
int Steps(float tolerance) {
    // The default 0.2 gives 51 steps; anything above 1 is capped at 255, which matches every
    // colour.
    return tolerance > 0 ? static_cast<int>(std::min(tolerance, 1.0f) * 255.0f + 0.5f) : 0;
}

bool Within(Color32 texel, Color32 colour, int steps) {
    auto close = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= steps; };
    return close(texel.r, colour.r) && close(texel.g, colour.g) && close(texel.b, colour.b) &&
           close(texel.a, colour.a);
}

}  // namespace

void PaintReplace::BeginStrokeAt(PaintableTexture& part, const RaycastHit& hit) {
    if (target) {
        // Copied at the start, so a change of target takes effect with the next stroke.
        picked_ = target;
        return;
    }
    const Texture2D& paint = *part.PaintTexture();
    auto texelOf = [](float coord, int side) {
        const float scaled = coord * static_cast<float>(side);
        // Keeps the index inside the texture: with side 256, a coordinate of 1 gives 255, and
        // negative or NaN gives 0.
        return scaled > 0 ? (scaled < static_cast<float>(side) ? static_cast<int>(scaled) : side - 1) : 0;
    };
    picked_ = paint.GetPixel32(texelOf(hit.textureCoord.x, paint.Width()),
                               texelOf(hit.textureCoord.y, paint.Height()));
}

bool PaintReplace::PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) {
    const float r = Radius();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    if (!picked_ || !(r > 0) || !(alpha > 0)) return false;
    const Color32 from = *picked_;
    const int steps = Steps(tolerance);
    const Color paint = color;
    const Color32 paint32 = Color32::FromColor({paint.r, paint.g, paint.b, 1.0f});
    return ForEachTexelInReach(part, BrushReach(dab.point, r), scratch,
                               [&](Vec3, Color32 texel) -> std::optional<Color32> {
                                   // The test reads the current paint, so a partly blended texel
                                   // that is still near enough is blended again by later dabs.
                                   if (!Within(texel, from, steps)) return std::nullopt;
                                   return BlendOver(texel, paint, paint32, alpha);
                               });
}

}  // namespace engine
