/*
 * Builds the object tree for one copy of a gun: a root, a child for each part, and a muzzle branch
 * when the design has one. The template factory made in GunOf calls it with the same design each
 * time, so only the objects and components are new, while meshes, materials and textures are
 * passed on by pointer.
 */
#include "content/guns/GunVisualTemplate.h"

#include "platform/paint/PaintableTexture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "simulator/GunVisualController.h"
#include "simulator/MagazinePart.h"
#include "simulator/MuzzleVfx.h"
#include "simulator/PartVisual.h"

namespace content {

using engine::GameObject;

engine::GameObject& BuildGunVisual(const GunVisualDesign& design, engine::Transform* parent) {
    GameObject& root = GameObject::Create(design.name, parent);
    root.AddComponent<GunVisualController>();

    for (const GunPartDesign& part : design.parts) {
        GameObject& object = GameObject::Create(part.name, &root.transform());
        object.transform().SetLocalPosition(part.position);
        object.transform().SetLocalEulerAngles(part.rotation);
        object.AddComponent<engine::MeshFilter>(part.mesh);
        object.AddComponent<engine::MeshRenderer>(part.material);
        object.AddComponent<engine::MeshCollider>();
        auto& paintable = object.AddComponent<engine::PaintableTexture>();
        // The same texture the part's material already shows, as VisualOf gave it to both.
        paintable.texture = part.texture;
        object.AddComponent<PartVisual>();
        if (part.magazine) object.AddComponent<MagazinePart>();
    }

    if (design.hasMuzzle) {
        GameObject& muzzle = GameObject::Create("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition(design.muzzlePosition);
        auto& vfx = muzzle.AddComponent<MuzzleVfx>();
        // Sibling effects under one holder, so playing each with its children plays each once.
        GameObject& holder = GameObject::Create("MuzzleEffects", &muzzle.transform());
        // Durations and lifetimes are set per effect on its own particle system, so they can
        // differ within one muzzle.
        for (const MuzzleEffectDesign& effect : design.muzzleEffects) {
            GameObject& object = GameObject::Create(effect.name, &holder.transform());
            auto& particles = object.AddComponent<engine::ParticleSystem>(false);
            particles.duration = effect.duration;
            particles.startLifetime = effect.lifetime;
        }
        // Set after the loop but whatever its length: with no effects listed, the holder is simply
        // empty.
        vfx.parHolder = holder.handle();
    }
    return root;
}

}  // namespace content
