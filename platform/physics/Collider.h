#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Bounds.h"
#include "platform/render/Ray.h"

namespace engine {

// A box moving along a line: the query shape of box casts.
struct BoxSweep {
    Vec3 center;       // world centre at the start
    Vec3 halfExtents;  // along the box's own axes
    Quaternion orientation;
    Vec3 direction{0, 0, 1};  // unit
    float maxDistance = 0;
};

// A shape the ray and box casts of Physics can hit. Casts skip disabled colliders and colliders on
// inactive objects.
class Collider : public Component {
  public:
    // This collider alone: the nearest contact within maxDistance (layers and activity not asked).
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The first contact of the moving box within its distance; a box overlapping at the start meets
    // the collider at distance 0.
    virtual bool SweepBox(const BoxSweep& sweep, RaycastHit& hit) const = 0;
    // World-space bounds.
    virtual Bounds bounds() const = 0;

  protected:
    // Fills the hit's collider handle.
    void Stamp(RaycastHit& hit) const;
};

}  // namespace engine
