#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

namespace engine::box_sweep {

// The moving box of a sweep as unit axes and half-lengths.
struct MovingBox {
    Vec3 center, axis[3], direction;
    float half[3];
    float maxDistance;
    explicit MovingBox(const BoxSweep& sweep);
};

// First contact of the moving box with a static oriented box (unit axes, half-lengths) or triangle, by
// separating axes with motion: on every candidate axis the projections overlap during one interval of
// time; the shapes touch where all the intervals overlap. normal is the contact axis, facing the box.
bool AgainstBox(const MovingBox& box, Vec3 center, const Vec3 (&axis)[3], const float (&half)[3], float& t,
                Vec3& normal);
bool AgainstTriangle(const MovingBox& box, Vec3 a, Vec3 b, Vec3 c, float maxDistance, float& t, Vec3& normal);

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace engine::box_sweep
