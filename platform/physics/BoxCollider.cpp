/*
 * Answers ray casts, box casts and bounds queries for a box that follows its object's transform.
 * All three first turn the box into a world-space centre, unit axes and half-lengths, and a box
 * flattened by a zero scale is never hit. The ray is clipped against the three slabs here; the box
 * cast goes to box_sweep, and only its contact point is worked out here.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/physics/BoxSweepTest.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

namespace {

// The collider as a world-space oriented box; false when a zero scale flattens it to nothing.
struct WorldBox {
    Vec3 center;
    Vec3 axis[3];
    float half[3];
};

bool MakeWorldBox(const BoxCollider& box, WorldBox& out) {
    const Matrix4x4 m = LocalToWorldMatrix(box.transform());
    out.center = m.MultiplyPoint3x4(box.center);
    const float size[3] = {std::fabs(box.size.x), std::fabs(box.size.y), std::fabs(box.size.z)};
    for (int i = 0; i < 3; ++i) {
        const Vec3 column = m.GetColumn3(i);
        const float length = column.Magnitude();
        // The negated comparison makes a NaN length fail as well as a zero one, before the
        // division below.
        if (!(length > 1e-12f)) return false;
        out.axis[i] = column / length;
        // The column's length is the scale along that axis: size 2 under scale 3 gives a
        // half-length of 3. The absolute size keeps this non-negative, as the std::clamp in
        // SweepBox requires.
        out.half[i] = 0.5f * size[i] * length;
    }
    return true;
}

}  // namespace

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    WorldBox box;
    if (!MakeWorldBox(*this, box)) return false;
    const Vec3 rel = ray.origin - box.center;
    float enter = -std::numeric_limits<float>::infinity(), exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = Vec3::Dot(rel, box.axis[i]), d = Vec3::Dot(ray.direction, box.axis[i]);
        const float h = box.half[i];
        const bool outsideSlab = o < -h || o > h;
        if (outsideSlab) inside = false;
        if (std::fabs(d) < 1e-12f) {
            if (outsideSlab) return false;
            continue;
        }
        // With h = 1, o = 3 and d = -1 this gives t0 = 4 and t1 = 2; the swap makes 2 the entry,
        // through the +axis face.
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        float sign = -1;  // entering through the face on the -axis side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
    }
    // exit began at maxDistance, so enter > exit rejects both a ray that misses the box and one
    // that stops short of it.
    if (inside || enterAxis < 0 || enter < 0 || enter > exit) return false;
    hit = {};
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = box.axis[enterAxis] * enterSign;
    Stamp(hit);
    return true;
}

bool BoxCollider::SweepBox(const BoxSweep& sweep, RaycastHit& hit) const {
    WorldBox box;
    if (!MakeWorldBox(*this, box)) return false;
    const box_sweep::MovingBox moving(sweep);
    float t;
    Vec3 normal;
    if (!box_sweep::AgainstBox(moving, box.center, box.axis, box.half, t, normal)) return false;
    hit = {};
    hit.distance = t;
    hit.normal = normal;
    if (t == 0) {
        hit.point = sweep.center;
    } else {
        // The point of this box nearest the moving box's centre at contact.
        const Vec3 at = sweep.center + sweep.direction * t - box.center;
        hit.point = box.center;
        for (int i = 0; i < 3; ++i)
            hit.point += box.axis[i] * std::clamp(Vec3::Dot(at, box.axis[i]), -box.half[i], box.half[i]);
    }
    Stamp(hit);
    return true;
}

Bounds BoxCollider::bounds() const {
    WorldBox box;
    if (!MakeWorldBox(*this, box)) return Bounds::FromCenterSize(transform().position(), Vec3::Zero());
    Vec3 reach;
    for (int i = 0; i < 3; ++i) {
        // A half-axis reaches |x|, |y| and |z| along the world axes, and the three reaches add up:
        // a unit cube turned 45 degrees about y reaches about 0.707 in x.
        const Vec3 a = box.axis[i] * box.half[i];
        reach += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return {box.center - reach, box.center + reach};
}

}  // namespace engine
