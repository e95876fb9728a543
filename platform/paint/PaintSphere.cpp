#include "platform/paint/PaintSphere.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/BrushFootprint.h"

namespace engine {

bool PaintSphere::PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) {
    const float r = Radius();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    if (!(r > 0) || !(alpha > 0)) return false;
    // Strength() with the square root taken only in the falloff ring.
    const float inner = std::clamp(hardness, 0.0f, 1.0f);
    const float inner2 = inner * inner * r * r;
    const float invRadius = 1.0f / r;
    const float invRing = inner < 1.0f ? 1.0f / (1.0f - inner) : 0.0f;
    const Color paint = color;
    const Color32 paint32 = Color32::FromColor({paint.r, paint.g, paint.b, 1.0f});
    const Vec3 centre = dab.point;
    return ForEachTexelInReach(part, BrushReach(centre, r), scratch,
                               [&](Vec3 p, Color32 texel) -> std::optional<Color32> {
                                   const float d2 = (p - centre).SqrMagnitude();
                                   float s = 1.0f;
                                   if (d2 > inner2) {
                                       s = (1.0f - std::sqrt(d2) * invRadius) * invRing;
                                       if (!(s > 0)) return std::nullopt;
                                   }
                                   return BlendOver(texel, paint, paint32, alpha * s);
                               });
}

}  // namespace engine
