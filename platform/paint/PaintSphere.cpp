#include "platform/paint/PaintSphere.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/BrushFootprint.h"

namespace engine {

bool PaintSphere::PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) {
    const float r = Radius();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    if (!(r > 0) || !(alpha > 0)) return false;
    // The strength (see the class): full where the squared distance is within the inner radius squared,
    // then the falloff ring.
    const float inner = std::clamp(hardness, 0.0f, 1.0f);
    const float inner2 = inner * inner * r * r;
    const float invRadius = 1.0f / r;
    const float invRing = inner < 1.0f ? 1.0f / (1.0f - inner) : 0.0f;
    const Color paint = color;
    const Color32 paint32 = Color32::FromColor({paint.r, paint.g, paint.b, 1.0f});
    const Vec3 centre = dab.point;
    // Each step over the whole run, in loops that vectorise: the strengths (a strength not above 0 leaves
    // the texel), then the blends of the opaque texels; texels that are not opaque come after, on their own.
    return PaintRunsInReach(part, BrushReach(centre, r), scratch, [=](ReachedRun& run) {
        const int count = run.count;
        Color32* const texels = run.texels;
        const bool* const painted = run.paint;
        float strength[ReachedRun::kMaxCount];
        for (int i = 0; i < count; ++i) {
            const float d2 = (Vec3{run.x[i], run.y[i], run.z[i]} - centre).SqrMagnitude();
            strength[i] = alpha * (d2 > inner2 ? (1.0f - std::sqrt(d2) * invRadius) * invRing : 1.0f);
        }
        int changes = 0, translucent = 0;
        for (int i = 0; i < count; ++i) {
            // Every entry blended as if opaque, so the loop has no other case; kept where it is opaque.
            const Color32 texel = texels[i];
            const Color32 next = BlendOver({texel.r, texel.g, texel.b, 255}, paint, paint32, strength[i]);
            const bool opaque = texel.a == 255;
            changes += painted[i] & opaque & !(next == texel);
            translucent += painted[i] & !opaque;
            texels[i] = (painted[i] & opaque) ? next : texel;
        }
        if (translucent > 0)
            for (int i = 0; i < count; ++i) {
                const Color32 texel = texels[i];
                if (!painted[i] || texel.a == 255) continue;
                const Color32 next = BlendOver(texel, paint, paint32, strength[i]);
                changes += !(next == texel);
                texels[i] = next;
            }
        return changes > 0;
    });
}

}  // namespace engine
