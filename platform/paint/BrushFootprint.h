#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image/PixelTypes.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/paint/TexelRaster.h"
#include "platform/render/Bounds.h"

namespace engine {

// Straight alpha compositing of a colour over a texel ("over"): an opaque texel becomes
// dst + (src - dst) x alpha; alpha outside 0..1 is clamped. The colour's own alpha is not read.
// `src32` is src in bytes, which the common case (an opaque texel) works with.
// Over a texel that is not opaque, in floats; alpha is in (0, 1].
Color32 BlendOverTranslucent(Color32 dst, Color src, float alpha);

inline Color32 BlendOver(Color32 dst, Color src, Color32 src32, float alpha) {
    if (!(alpha > 0.0f)) return dst;
    alpha = std::min(alpha, 1.0f);
    if (dst.a == 255) {
        // In 16-bit fixed point: exact at alpha 1, within half a step otherwise.
        const int a = static_cast<int>(alpha * 65536.0f + 0.5f);
        auto mix = [a](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(from + (((to - from) * a + 32768) >> 16));
        };
        return {mix(dst.r, src32.r), mix(dst.g, src32.g), mix(dst.b, src32.b), 255};
    }
    return BlendOverTranslucent(dst, src, alpha);
}
inline Color32 BlendOver(Color32 dst, Color src, float alpha) {
    return BlendOver(dst, src, Color32::FromColor({src.r, src.g, src.b, 1.0f}), alpha);
}

// Where one dab reaches on a part, in world space: a sphere, or an oriented box when `box` is set.
struct BrushReach {
    BrushReach(Vec3 centre, float sphereRadius) : center(centre), radius(sphereRadius) {}

    Vec3 center;
    float radius = 0;
    struct Box {
        Vec3 axes[3];  // unit and orthogonal
        Vec3 halfExtents;
    };
    std::optional<Box> box;
    // With frontFacesOnly, triangles that face along viewDirection (away from a viewer looking along it)
    // are skipped, so a projected stamp never prints through to the far side of a part.
    bool frontFacesOnly = false;
    Vec3 viewDirection{0, 0, 1};
    // Texels beyond an island's edge that are painted too, so bilinear sampling shows no seam.
    float padding = 1.0f;
};

// Reusable memory of PaintRunsInReach, kept by a tool so that dabs do not allocate.
struct BrushScratch {
    struct Triangle {
        Vec3 p0, p1, p2;
        Vec2 uv0, uv1, uv2;
        RectInt clip;
    };
    struct Texel {
        int x, y;
        Vec3 position;
    };
    std::vector<int> found;
    std::vector<Triangle> triangles;
    std::vector<Texel> rim;
};

// Texels in a brush's reach handed to the brush together (see PaintRunsInReach): entry i < count with
// paint[i] set is the texel texels[i], whose surface point is (x[i], y[i], z[i]); the brush replaces
// its value with the new one. The other entries are no texel to paint: the brush leaves their values,
// but may work out anything for their points, so that it can go through every entry in loops that
// vectorise.
struct ReachedRun {
    static constexpr int kMaxCount = TexelRun::kMaxCount;
    int count = 0;
    float x[kMaxCount], y[kMaxCount], z[kMaxCount];
    bool paint[kMaxCount];
    Color32* texels = nullptr;
};

// Calls paintRun(run) for runs of the texels of the part's paint whose surface point lies within the
// reach (a ReachedRun): each texel once per dab, with its centre's world position found by barycentric
// interpolation over its triangle. paintRun returns whether it changed any texel's value. Returns
// whether any texel changed.
//
// Only the triangles whose bounds meet the reach are looked at, and on each only the texture-space
// rectangle around the reach's footprint on the triangle's plane, so the cost follows the brush, not
// the texture or the size of the triangles. Texels inside triangles are settled first with their exact
// positions; the rim texels beyond triangle edges (padding) come after, so a texel inside one triangle
// never takes the clamped edge position of its neighbour, and a rim texel shared by two islands takes
// the first paint that changes it.
template <class PaintRun>
bool PaintRunsInReach(PaintableTexture& part, const BrushReach& reach, BrushScratch& scratch,
                      PaintRun&& paintRun) {
    const TexturePtr& texture = part.PaintTexture();
    const auto mesh = part.PaintMesh();
    if (!texture || texture->Empty() || !mesh) return false;

    // The reach as a world box, for the tree, and the test of a point.
    Vec3 worldHalf = Vec3::One() * reach.radius;
    if (reach.box) {
        const auto& b = *reach.box;
        worldHalf = {};
        for (int i = 0; i < 3; ++i) {
            const Vec3 a = b.axes[i] * (i == 0   ? b.halfExtents.x
                                        : i == 1 ? b.halfExtents.y
                                                 : b.halfExtents.z);
            worldHalf += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
        }
    }
    if (!(worldHalf.x > 0 && worldHalf.y > 0 && worldHalf.z > 0)) return false;
    const float radius2 = reach.radius * reach.radius;
    const Vec3 center = reach.center;
    auto inside = [&](Vec3 p) {
        const Vec3 q = p - center;
        if (!reach.box) return q.SqrMagnitude() <= radius2;
        const auto& b = *reach.box;
        return std::fabs(Vec3::Dot(q, b.axes[0])) <= b.halfExtents.x &&
               std::fabs(Vec3::Dot(q, b.axes[1])) <= b.halfExtents.y &&
               std::fabs(Vec3::Dot(q, b.axes[2])) <= b.halfExtents.z;
    };

    scratch.found.clear();
    part.TrianglesInBounds(Bounds::FromCenterSize(reach.center, worldHalf * 2), scratch.found);
    if (scratch.found.empty()) return false;

    Texture2D& paintTexture = *texture;
    const int width = paintTexture.Width(), height = paintTexture.Height();
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    const Matrix4x4 toWorld = part.LocalToWorld();

    scratch.triangles.clear();
    for (const int t : scratch.found) {
        BrushScratch::Triangle tri;
        mesh->GetTriangle(t, tri.p0, tri.p1, tri.p2);
        mesh->GetTriangleUVs(t, tri.uv0, tri.uv1, tri.uv2);
        tri.p0 = toWorld.MultiplyPoint3x4(tri.p0);
        tri.p1 = toWorld.MultiplyPoint3x4(tri.p1);
        tri.p2 = toWorld.MultiplyPoint3x4(tri.p2);
        const Vec3 e1 = tri.p1 - tri.p0, e2 = tri.p2 - tri.p0;
        const Vec3 normal = Vec3::Cross(e1, e2);
        const float normalLength2 = normal.SqrMagnitude();
        if (!(normalLength2 > 0)) continue;
        if (reach.frontFacesOnly && !(Vec3::Dot(normal, reach.viewDirection) < 0)) continue;
        const Vec3 unitNormal = normal / std::sqrt(normalLength2);
        const float planeDistance = Vec3::Dot(reach.center - tri.p0, unitNormal);

        // World to texture is affine on the triangle's plane: uv(p) = uv0 + (gradU, gradV) . (p - p0) for
        // p on the plane; a point off the plane maps as its orthogonal projection.
        const float e11 = Vec3::Dot(e1, e1), e22 = Vec3::Dot(e2, e2), e12 = Vec3::Dot(e1, e2);
        const float du1 = tri.uv1.x - tri.uv0.x, du2 = tri.uv2.x - tri.uv0.x;
        const float dv1 = tri.uv1.y - tri.uv0.y, dv2 = tri.uv2.y - tri.uv0.y;
        const Vec3 gradU = (e1 * (du1 * e22 - du2 * e12) + e2 * (du2 * e11 - du1 * e12)) / normalLength2;
        const Vec3 gradV = (e1 * (dv1 * e22 - dv2 * e12) + e2 * (dv2 * e11 - dv1 * e12)) / normalLength2;
        auto texelOf = [&](Vec3 p) {
            const Vec3 d = p - tri.p0;
            return Vec2{(tri.uv0.x + Vec3::Dot(gradU, d)) * fw, (tri.uv0.y + Vec3::Dot(gradV, d)) * fh};
        };
        float u0, u1, v0, v1;
        if (!reach.box) {
            // The sphere meets the plane in a disc.
            if (!(planeDistance * planeDistance <= radius2)) continue;
            const float discRadius = std::sqrt(radius2 - planeDistance * planeDistance);
            const Vec2 c = texelOf(reach.center);
            const float hu = gradU.Magnitude() * discRadius * fw, hv = gradV.Magnitude() * discRadius * fh;
            u0 = c.x - hu, u1 = c.x + hu, v0 = c.y - hv, v1 = c.y + hv;
        } else {
            // The box meets the plane inside the projection of its corners.
            const auto& b = *reach.box;
            const Vec3 a0 = b.axes[0] * b.halfExtents.x, a1 = b.axes[1] * b.halfExtents.y,
                       a2 = b.axes[2] * b.halfExtents.z;
            const float spread = std::fabs(Vec3::Dot(a0, unitNormal)) + std::fabs(Vec3::Dot(a1, unitNormal)) +
                                 std::fabs(Vec3::Dot(a2, unitNormal));
            if (!(std::fabs(planeDistance) <= spread)) continue;
            u0 = v0 = std::numeric_limits<float>::max();
            u1 = v1 = std::numeric_limits<float>::lowest();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec2 c = texelOf(reach.center + a0 * (corner & 1 ? 1.0f : -1.0f) +
                                       a1 * (corner & 2 ? 1.0f : -1.0f) + a2 * (corner & 4 ? 1.0f : -1.0f));
                u0 = std::min(u0, c.x), u1 = std::max(u1, c.x), v0 = std::min(v0, c.y),
                v1 = std::max(v1, c.y);
            }
        }
        const float margin = reach.padding + 1;
        u0 -= margin, u1 += margin, v0 -= margin, v1 += margin;
        if (!(std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1))) {
            tri.clip = {0, 0, width, height};
        } else {
            // Clamped as floats first so a huge extent never reaches an int conversion.
            auto index = [](float v, float limit) {
                return static_cast<int>(v > -1.0f ? (v < limit ? v : limit) : -1.0f);
            };
            const int x0 = index(std::floor(u0), fw + 1), x1 = index(std::ceil(u1), fw + 1);
            const int y0 = index(std::floor(v0), fh + 1), y1 = index(std::ceil(v1), fh + 1);
            tri.clip = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        }
        if (tri.clip.Empty()) continue;
        scratch.triangles.push_back(tri);
    }
    if (scratch.triangles.empty()) return false;

    part.BeginMarks();
    const PaintableTexture::TexelMarks marks = part.Marks();
    scratch.rim.clear();
    bool changed = false;
    Color32* const pixels = paintTexture.Pixels().data();
    ReachedRun run;
    for (const BrushScratch::Triangle& tri : scratch.triangles) {
        // Copied out of the scratch list: texel writes could otherwise alias them, forcing reloads.
        const Vec3 p0 = tri.p0, p1 = tri.p1, p2 = tri.p2;
        ForEachTexelRunOfTriangle(
            tri.uv0, tri.uv1, tri.uv2, width, height, tri.clip, reach.padding, [&](const TexelRun& texels) {
                const int count = texels.count;
                run.count = count;
                // Weights are clamped to the triangle: a zero marks a texel on or beyond an edge, settled
                // after every interior texel. An interior texel is marked whether or not the reach holds
                // it, and painted when the mark is new.
                std::uint8_t* const markRow = marks.Row(texels.y) + texels.first;
                const std::uint8_t generation = marks.generation;
                bool rim[ReachedRun::kMaxCount];
                int rims = 0, toPaint = 0;
                for (int i = 0; i < count; ++i) {
                    const Vec3 p = p0 * texels.w0[i] + p1 * texels.w1[i] + p2 * texels.w2[i];
                    run.x[i] = p.x, run.y[i] = p.y, run.z[i] = p.z;
                    const bool reached = inside(p);
                    const bool within = (texels.w0[i] > 0) & (texels.w1[i] > 0) & (texels.w2[i] > 0);
                    const bool interior = texels.covered[i] & within;
                    run.paint[i] = interior & (markRow[i] != generation) & reached;
                    toPaint += run.paint[i];
                    markRow[i] = interior ? generation : markRow[i];
                    rim[i] = texels.covered[i] & !within & reached;
                    rims += rim[i];
                }
                if (rims > 0)
                    for (int i = 0; i < count; ++i)
                        if (rim[i])
                            scratch.rim.push_back(
                                {texels.first + i, texels.y, {run.x[i], run.y[i], run.z[i]}});
                if (toPaint == 0) return;
                // In place: the marks are already taken.
                run.texels = pixels + static_cast<std::size_t>(texels.y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(texels.first);
                changed = paintRun(run) || changed;
            });
    }
    // The rim, in the order found, on copies: a texel is marked when it changes, so the first change wins.
    Color32 rimTexels[ReachedRun::kMaxCount];
    run.texels = rimTexels;
    for (std::size_t start = 0; start < scratch.rim.size(); start += ReachedRun::kMaxCount) {
        const int count =
            static_cast<int>(std::min<std::size_t>(ReachedRun::kMaxCount, scratch.rim.size() - start));
        run.count = count;
        for (int i = 0; i < count; ++i) {
            const BrushScratch::Texel& t = scratch.rim[start + static_cast<std::size_t>(i)];
            run.x[i] = t.position.x, run.y[i] = t.position.y, run.z[i] = t.position.z;
            run.paint[i] = true;
            rimTexels[i] = pixels[static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(t.x)];
        }
        paintRun(run);
        for (int i = 0; i < count; ++i) {
            const BrushScratch::Texel& t = scratch.rim[start + static_cast<std::size_t>(i)];
            Color32& texel = pixels[static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(t.x)];
            if (rimTexels[i] == texel || !marks.Mark(t.x, t.y)) continue;
            texel = rimTexels[i];
            changed = true;
        }
    }
    return changed;
}

// PaintRunsInReach a texel at a time: calls paint(worldPosition, texel) for each texel to paint; paint
// returns the texel's new value, or nothing to leave it. Returns whether any texel changed.
template <class Paint>
bool ForEachTexelInReach(PaintableTexture& part, const BrushReach& reach, BrushScratch& scratch,
                         Paint&& paint) {
    return PaintRunsInReach(part, reach, scratch, [&](ReachedRun& run) {
        bool changed = false;
        for (int i = 0; i < run.count; ++i) {
            if (!run.paint[i]) continue;
            const std::optional<Color32> next = paint(Vec3{run.x[i], run.y[i], run.z[i]}, run.texels[i]);
            if (!next || *next == run.texels[i]) continue;
            run.texels[i] = *next;
            changed = true;
        }
        return changed;
    });
}

}  // namespace engine
