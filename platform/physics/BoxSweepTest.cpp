/*
 * Finds when a moving oriented box first touches a static box or triangle. Each test feeds its
 * candidate axes to one Interval, which narrows the shared contact time and remembers the axis
 * entered last, since that one gives the contact normal. Result then turns the interval into a hit
 * time within the allowed distance. ClosestPointOnTriangle stands apart and serves callers that
 * need a contact point.
 */
#include "platform/physics/BoxSweepTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::box_sweep {

namespace {

// Running intersection of the per-axis contact intervals.
struct Interval {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vec3 normal;
    bool empty = false;

    // Static shape projected to [sMin, sMax] on axis L; the box's centre projects to p0 + v t, radius r.
    void Add(Vec3 axis, float sMin, float sMax, float p0, float v, float r) {
        if (empty) return;
        // The shapes overlap on L while p0 + v t lies in [sMin - r, sMax + r]. For a shape on [-1,
        // 1], r = 0.5, p0 = -4 and v = 1, lo is 2.5 and hi is 5.5, so contact lasts from t = 2.5
        // to 5.5. L need not be unit length: its length scales lo, hi and v alike and cancels in
        // the division.
        const float lo = sMin - r - p0, hi = sMax + r - p0;
        const float scale = axis.Magnitude();
        if (std::fabs(v) <= 1e-7f * scale) {
            // Moving parallel to the separating plane: always or never overlapping on this axis.
            if (lo > 0 || hi < 0) empty = true;
            return;
        }
        float t0 = lo / v, t1 = hi / v;
        if (t0 > t1) std::swap(t0, t1);
        // The strict comparison lets the earlier axis keep a tie, so the order in which callers
        // add axes decides the normal.
        if (t0 > enter) {
            enter = t0;
            // Moving towards +axis the box meets the low side, whose outward normal is -axis.
            normal = (v > 0 ? -axis : axis) / scale;
        }
        exit = std::min(exit, t1);
        // enter == exit still counts as contact, so a box that just grazes the shape is a hit.
        if (enter > exit) empty = true;
    }

    bool Result(float maxDistance, Vec3 direction, float& t, Vec3& n) const {
        // exit < 0 means the contact lies wholly behind the start of the sweep.
        if (empty || exit < 0 || enter > maxDistance) return false;
        if (enter <= 0) {
            t = 0;  // overlapping at the start
            // No axis was crossed during the sweep, so the normal just opposes the motion.
            n = -direction;
        } else {
            t = enter;
            n = normal;
        }
        return true;
    }
};

// Compared with a squared length, so it drops axes shorter than 1e-5.
constexpr float kAxisEpsilon = 1e-10f;

// Half the length of the box's shadow on axis, scaled by axis's own length like the other
// projections given to Interval::Add.
float BoxRadius(const MovingBox& box, Vec3 axis) {
    return box.half[0] * std::fabs(Vec3::Dot(box.axis[0], axis)) +
           box.half[1] * std::fabs(Vec3::Dot(box.axis[1], axis)) +
           box.half[2] * std::fabs(Vec3::Dot(box.axis[2], axis));
}

}  // namespace

MovingBox::MovingBox(const BoxSweep& sweep)
    : center(sweep.center), direction(sweep.direction), maxDistance(sweep.maxDistance) {
    const Quaternion q = sweep.orientation;
    axis[0] = q * Vec3{1, 0, 0};
    axis[1] = q * Vec3{0, 1, 0};
    axis[2] = q * Vec3{0, 0, 1};
    // Negative extents are folded to positive, because a negative radius would shrink the static
    // shape's range in Interval::Add instead of growing it.
    half[0] = std::fabs(sweep.halfExtents.x);
    half[1] = std::fabs(sweep.halfExtents.y);
    half[2] = std::fabs(sweep.halfExtents.z);
}

// Tests up to 15 axes: three face normals of each box and the nine cross products of their edges.
// Face normals go first, so they win ties against edge pairs.
bool AgainstBox(const MovingBox& box, Vec3 center, const Vec3 (&axis)[3], const float (&half)[3], float& t,
                Vec3& normal) {
    Interval in;
    auto test = [&](Vec3 L) {
        // Parallel edges have a cross product near zero, which gives no direction to separate
        // along; the face normals cover that case.
        if (L.SqrMagnitude() < kAxisEpsilon) return;
        const float c = Vec3::Dot(center, L);
        const float R = half[0] * std::fabs(Vec3::Dot(axis[0], L)) +
                        half[1] * std::fabs(Vec3::Dot(axis[1], L)) +
                        half[2] * std::fabs(Vec3::Dot(axis[2], L));
        in.Add(L, c - R, c + R, Vec3::Dot(box.center, L), Vec3::Dot(box.direction, L), BoxRadius(box, L));
    };
    for (const Vec3& a : axis) test(a);
    for (const Vec3& a : box.axis) test(a);
    for (const Vec3& a : box.axis)
        for (const Vec3& b : axis) test(Vec3::Cross(a, b));
    return in.Result(box.maxDistance, box.direction, t, normal);
}

// Tests up to 13 axes: the triangle's plane, the box's three faces and nine edge pairs. It takes
// maxDistance separately from the one in box, so a caller walking many triangles can tighten the
// limit as it finds nearer contacts.
bool AgainstTriangle(const MovingBox& box, Vec3 a, Vec3 b, Vec3 c, float maxDistance, float& t,
                     Vec3& normal) {
    Interval in;
    auto test = [&](Vec3 L) {
        if (L.SqrMagnitude() < kAxisEpsilon) return;
        const float pa = Vec3::Dot(a, L), pb = Vec3::Dot(b, L), pc = Vec3::Dot(c, L);
        in.Add(L, std::min({pa, pb, pc}), std::max({pa, pb, pc}), Vec3::Dot(box.center, L),
               Vec3::Dot(box.direction, L), BoxRadius(box, L));
    };
    const Vec3 edges[3] = {b - a, c - b, a - c};
    test(Vec3::Cross(edges[0], edges[1]));
    for (const Vec3& axis : box.axis) test(axis);
    for (const Vec3& axis : box.axis)
        for (const Vec3& e : edges) test(Vec3::Cross(axis, e));
    return in.Result(maxDistance, box.direction, t, normal);
}

// Ericson, Real-Time Collision Detection, 5.1.5.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Checks which region of the triangle p projects to: corners and edges return early, and what
    // is left is the inside.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vec3::Dot(ab, ap), d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Vec3::Dot(ab, bp), d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p on the outer side of ab, and d1 - d3 equals the squared length of ab. With a
    // = (0,0), b = (4,0), c = (0,4) and p = (1,-2), d1 is 4 and d3 is -12, so the result is a + ab
    // * 4/16 = (1,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Vec3::Dot(ab, cp), d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are in proportion to the corner weights, so dividing by their sum makes the
    // weights add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace engine::box_sweep
