#pragma once

#include <algorithm>
#include <limits>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

// An axis-aligned box by its corners. A default box is empty: it holds no point and grows from the first
// point encapsulated.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};

    static Bounds FromCenterSize(Vec3 center, Vec3 size) {
        const Vec3 half = size * 0.5f;
        return {center - half, center + half};
    }

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return (max - min) * 0.5f; }

    void Encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Bounds& b) {
        if (b.Empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    void Expand(Vec3 halfAmount) {
        min -= halfAmount;
        max += halfAmount;
    }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Bounds& b) const {
        return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y &&
               min.z <= b.max.z && max.z >= b.min.z;
    }

    // The box around the eight transformed corners.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out;
        if (Empty()) return out;
        for (int i = 0; i < 8; ++i)
            out.Encapsulate(
                m.MultiplyPoint3x4({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
        return out;
    }

    // Slab test of the segment origin + dir * t, t in [tMin, tMax]; on a hit tEnter is where it enters
    // (tMin when it starts inside). dir need not be unit length; zero components are handled.
    bool IntersectSegment(Vec3 origin, Vec3 dir, float tMin, float tMax, float& tEnter) const {
        const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
        const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
        for (int a = 0; a < 3; ++a) {
            if (d[a] == 0) {
                if (o[a] < lo[a] || o[a] > hi[a]) return false;
                continue;
            }
            const float inv = 1.0f / d[a];
            float t0 = (lo[a] - o[a]) * inv, t1 = (hi[a] - o[a]) * inv;
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) return false;
        }
        tEnter = tMin;
        return true;
    }
};

}  // namespace engine
