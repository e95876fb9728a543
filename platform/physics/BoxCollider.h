#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box in its object's space: centre and size, turned and scaled with the object.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(Vec3 center, Vec3 size) : center(center), size(size) {}

    Vec3 center;
    Vec3 size = Vec3::One();

    // A ray starting inside the box does not meet it, as engines have it.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SweepBox(const BoxSweep& sweep, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

}  // namespace engine
