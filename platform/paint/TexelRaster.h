#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/image/PixelTypes.h"

namespace engine {

// One row's run of texels in a triangle's walk (see ForEachTexelRunOfTriangle): texel (first + i, y)
// for i < count is the triangle's when covered[i], with the barycentric weights (w0[i], w1[i], w2[i]).
// Kept in arrays so a caller can work through a run in loops the compiler vectorises.
struct TexelRun {
    static constexpr int kMaxCount = 64;
    int y = 0, first = 0, count = 0;
    float w0[kMaxCount], w1[kMaxCount], w2[kMaxCount];
    bool covered[kMaxCount];
};

// Walks the texels of a texture that one triangle covers in texture space, for brushes, a run of a row
// at a time: each texel with the triangle's barycentric weights at its centre. A texel counts when its
// centre lies inside the triangle or within `padding` texels of an edge, so strokes reach over the
// edges of texture islands and seams do not show a gap when the texture is sampled bilinearly; weights
// of such texels are clamped to the triangle. Only texels inside `clip` are visited. Cost follows the
// triangle's footprint inside `clip`, never the texture.
template <class VisitRun>
void ForEachTexelRunOfTriangle(Vec2 uv0, Vec2 uv1, Vec2 uv2, int width, int height, RectInt clip,
                               float padding, VisitRun&& visit) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Vec2 p[3] = {{uv0.x * w, uv0.y * h}, {uv1.x * w, uv1.y * h}, {uv2.x * w, uv2.y * h}};
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (!(std::fabs(area) > 1e-12f)) return;  // no texels on a degenerate (or NaN) triangle
    const float sign = area > 0 ? 1.0f : -1.0f;

    const int clipX0 = std::max(clip.x, 0), clipY0 = std::max(clip.y, 0);
    const int clipX1 = std::min(clip.XMax(), width) - 1, clipY1 = std::min(clip.YMax(), height) - 1;
    const float minX = std::min({p[0].x, p[1].x, p[2].x}) - padding,
                maxX = std::max({p[0].x, p[1].x, p[2].x}) + padding;
    const float minY = std::min({p[0].y, p[1].y, p[2].y}) - padding,
                maxY = std::max({p[0].y, p[1].y, p[2].y}) + padding;
    // Texel x covers [x, x + 1); its centre is x + 0.5. Bounds are tested as floats first so a huge
    // coordinate never reaches an int conversion.
    const float fx0 = std::max(static_cast<float>(clipX0), std::ceil(minX - 0.5f));
    const float fx1 = std::min(static_cast<float>(clipX1), std::floor(maxX - 0.5f));
    const float fy0 = std::max(static_cast<float>(clipY0), std::ceil(minY - 0.5f));
    const float fy1 = std::min(static_cast<float>(clipY1), std::floor(maxY - 0.5f));
    if (!(fx0 <= fx1 && fy0 <= fy1)) return;
    const int x0 = static_cast<int>(fx0), x1 = static_cast<int>(fx1);
    const int y0 = static_cast<int>(fy0), y1 = static_cast<int>(fy1);

    // Edge i is opposite corner i; e(q) / |edge| is the signed distance of q inside that edge.
    struct Edge {
        float a, b, c, invLength;
    };
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2 s = p[(i + 1) % 3], t = p[(i + 2) % 3];
        Edge& e = edges[i];
        e.a = -(t.y - s.y) * sign;
        e.b = (t.x - s.x) * sign;
        e.c = -(e.a * s.x + e.b * s.y);
        const float length = std::sqrt(e.a * e.a + e.b * e.b);
        e.invLength = length > 0 ? 1.0f / length : 0.0f;
    }
    const float invArea = 1.0f / std::fabs(area);
    // Largest centre coordinate the edge tests meet, for the bound on their rounding below.
    const float maxCentre = std::max(std::fabs(fx0), std::fabs(fx1)) + 1.0f;
    TexelRun run;
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // The texels of a row that can pass all three edge tests form one span, found from the edge
        // lines. It is widened by far more than the tests' own rounding can move an edge, so the exact
        // per-texel test below decides every texel as it would over the whole row.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        for (const Edge& edge : edges) {
            const float slope = edge.a * edge.invLength;
            const float slack = 1e-5f *
                                (std::fabs(edge.a) * maxCentre + std::fabs(edge.b * cy) + std::fabs(edge.c)) *
                                edge.invLength;
            // Passing needs slope * cx >= limit.
            const float limit = -padding - slack - (edge.b * cy + edge.c) * edge.invLength;
            if (slope != 0) {
                const float bound = limit / slope - 0.5f;  // as a texel index
                if (!std::isfinite(bound)) continue;
                if (slope > 0)
                    lo = std::max(lo, std::floor(bound) - 1.0f);
                else
                    hi = std::min(hi, std::ceil(bound) + 1.0f);
            } else if (limit > 0) {
                hi = lo - 1;  // the row is outside this edge
            }
        }
        if (!(lo <= hi)) continue;
        const int first = static_cast<int>(lo), last = static_cast<int>(hi);
        // Row terms of the edge functions, and every per-texel term in a local, so the loop below has
        // nothing that its stores to the run could change and vectorises.
        const float a0 = edges[0].a, a1 = edges[1].a, a2 = edges[2].a;
        const float by0 = edges[0].b * cy, by1 = edges[1].b * cy, by2 = edges[2].b * cy;
        const float c0 = edges[0].c, c1 = edges[1].c, c2 = edges[2].c;
        const float l0 = edges[0].invLength, l1 = edges[1].invLength, l2 = edges[2].invLength;
        const float outside = -padding;
        run.y = y;
        for (int start = first; start <= last; start += TexelRun::kMaxCount) {
            run.first = start;
            run.count = std::min(TexelRun::kMaxCount, last - start + 1);
            for (int i = 0; i < run.count; ++i) {
                const float cx = static_cast<float>(start + i) + 0.5f;
                const float e0 = a0 * cx + by0 + c0, e1 = a1 * cx + by1 + c1, e2 = a2 * cx + by2 + c2;
                run.covered[i] = !(e0 * l0 < outside) & !(e1 * l1 < outside) & !(e2 * l2 < outside);
                const float w0 = std::max(e0, 0.0f) * invArea, w1 = std::max(e1, 0.0f) * invArea,
                            w2 = std::max(e2, 0.0f) * invArea;
                const float sum = w0 + w1 + w2;
                const bool weighed = sum > 0;
                run.w0[i] = weighed ? w0 / sum : 1.0f / 3;
                run.w1[i] = weighed ? w1 / sum : 1.0f / 3;
                run.w2[i] = weighed ? w2 / sum : 1.0f / 3;
            }
            visit(static_cast<const TexelRun&>(run));
        }
    }
}

}  // namespace engine
