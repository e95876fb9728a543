#include "platform/paint/PaintSphere.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/BrushFootprint.h"

namespace engine {

bool PaintSphere::PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) {
    const float r = Radius();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    if (!(r > 0) || !(alpha > 0)) return false;
    // Strength() as a distance test against the inner radius squared, then the falloff ring.
    const float inner = std::clamp(hardness, 0.0f, 1.0f);
    const float inner2 = inner * inner * r * r;
    const float invRadius = 1.0f / r;
    const float invRing = inner < 1.0f ? 1.0f / (1.0f - inner) : 0.0f;
    const Color paint = color;
    const Color32 paint32 = Color32::FromColor({paint.r, paint.g, paint.b, 1.0f});
    const Vec3 centre = dab.point;
    // Each step over the whole run, in loops that vectorise: the strengths (a strength not above 0 leaves
    // the texel), the opaque blends, then the blend each texel to paint takes.
    return PaintRunsInReach(part, BrushReach(centre, r), scratch, [=](ReachedRun& run) {
        const int count = run.count;
        float strength[ReachedRun::kMaxCount];
        for (int i = 0; i < count; ++i) {
            const float d2 = (Vec3{run.x[i], run.y[i], run.z[i]} - centre).SqrMagnitude();
            strength[i] = alpha * (d2 > inner2 ? (1.0f - std::sqrt(d2) * invRadius) * invRing : 1.0f);
        }
        Color32 opaque[ReachedRun::kMaxCount];
        for (int i = 0; i < count; ++i)
            opaque[i] =
                BlendOverOpaque(run.texels[i], paint32, strength[i] > 0 ? std::min(strength[i], 1.0f) : 0.0f);
        bool changed = false;
        for (int i = 0; i < count; ++i) {
            if (!run.paint[i]) continue;
            const Color32 texel = run.texels[i];
            const Color32 next = texel.a == 255 ? opaque[i] : BlendOver(texel, paint, paint32, strength[i]);
            changed = changed || !(next == texel);
            run.texels[i] = next;
        }
        return changed;
    });
}

}  // namespace engine
