#pragma once

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

namespace engine {

// Layer masks: one bit per layer (0..31).
struct LayerMask {
    static constexpr int IgnoreRaycast = 2;
    // The layer of a built-in name ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"), or -1.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

// Ray and box casts against the colliders of the current world. A cast tests only enabled colliders on
// active objects whose layer is in the mask. Results come nearest first; equal distances keep the
// hierarchy order.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << LayerMask::IgnoreRaycast);

    // The nearest hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
    // Every collider the ray meets, once each, at its nearest contact.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);

    // Sweeps a box (centre, half-extents, orientation) along a direction and returns every collider it
    // meets, once each, at its first contact. A collider the box overlaps at the start is met at
    // distance 0 with the box's centre as the point. A zero direction meets nothing.
    static std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                              Quaternion orientation = Quaternion::Identity(),
                                              float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
    static bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                        Quaternion orientation = Quaternion::Identity(), float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
