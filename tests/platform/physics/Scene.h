/*
 * Builds ready-placed collider objects in the current world, one call per object, and compares
 * vectors by component. The returned references point to objects that the caller does not own.
 */
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"

// Small builders for collider scenes.
inline engine::GameObject& MakeBox(const std::string& name, engine::Vec3 position,
                                   engine::Vec3 size = engine::Vec3::One(), engine::Vec3 euler = {}) {
    auto& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.AddComponent<engine::BoxCollider>(engine::Vec3{}, size);
    return object;
}

inline engine::GameObject& MakeMesh(const std::string& name, engine::MeshPtr mesh, engine::Vec3 position,
                                    engine::Vec3 euler = {}, engine::Vec3 scale = engine::Vec3::One()) {
    auto& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    // The collider is given no mesh of its own, so the filter has to bring it; the filter is added
    // first.
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    object.AddComponent<engine::MeshCollider>();
    return object;
}

// gtest must be included before this header, as EXPECT_NEAR is its macro.
inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
