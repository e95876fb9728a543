#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// One contact of a ray or box cast.
struct RaycastHit {
    Vec3 point;                  // world space
    Vec3 normal;                 // unit, world space, facing the caster
    float distance = 0;          // along the cast from its origin; 0 when a box cast starts overlapping
    Vec2 textureCoord;           // mesh colliders with texture coordinates; zero otherwise
    Vec3 barycentricCoordinate;  // mesh colliders: the weights of the triangle's corners
    int triangleIndex = -1;      // mesh colliders: the triangle hit; -1 otherwise
    Handle<Collider> collider;

    // The hit collider's object and transform; none once it has been destroyed.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
