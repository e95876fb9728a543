#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

// One paintable part of a gun visual: its mesh, placement and authored texture.
struct GunPartDesign {
    std::string name;  // the object name: the part's storage key and its name in default skins
    engine::MeshPtr mesh;
    engine::Vec3 position;
    engine::Vec3 rotation;  // Euler degrees
    engine::MaterialPtr material;
    engine::TexturePtr texture;
    bool magazine = false;  // moved by the reload animation
};

struct MuzzleEffectDesign {
    std::string name;
    float duration = 0.05f;
    float lifetime = 0.1f;
};

// A gun visual template as the catalogue describes it. Meshes, materials and textures are made once
// and shared by every copy; painting gives a copy its own material and paint texture.
struct GunVisualDesign {
    std::string name;
    std::vector<GunPartDesign> parts;
    bool hasMuzzle = false;
    engine::Vec3 muzzlePosition;
    std::vector<MuzzleEffectDesign> muzzleEffects;
};

// Builds a copy: a root with the GunVisualController, one child per part (mesh, renderer, mesh
// collider, paintable texture, the magazine marker where authored) and the muzzle effect, whose
// particle systems wait to be played.
engine::GameObject& BuildGunVisual(const GunVisualDesign& design, engine::Transform* parent);

}  // namespace content
