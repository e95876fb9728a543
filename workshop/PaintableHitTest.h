#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

// The press hit test of the painting scene: a box of the given half-extent on every axis, unrotated,
// swept from the camera's position (not the ray's origin on the near plane) along the ray through the
// screen point, without a distance limit, against the default ray-cast layers. True when any collider it
// meets sits on an object that carries a paintable texture.
inline bool BoxCastHitsPaintable(const engine::Camera& camera, engine::Vec2 screenPoint, float halfExtent) {
    const engine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const auto hits = engine::Physics::BoxCastAll(camera.transform().position(),
                                                  {halfExtent, halfExtent, halfExtent}, ray.direction);
    for (const engine::RaycastHit& hit : hits) {
        const engine::GameObject* object = hit.gameObject();
        if (object && object->GetComponent<engine::PaintableTexture>()) return true;
    }
    return false;
}
