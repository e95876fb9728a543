/*
 * Paints black texels along the mouse by casting a ray from the camera on this object each frame
 * the button is held. A hit leads from collider to renderer to main texture, and own_ tells
 * whether that texture is already a private copy or must be copied first.
 */
#include "workshop/LabelSpawner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void LabelSpawner::Start() {
    cam = GetComponentHandle<engine::Camera>();
}

void LabelSpawner::Update() {
    engine::Camera* camera = cam.get();
    if (!camera || !engine::Input::GetMouseButton(0)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    const auto* collider = dynamic_cast<const engine::MeshCollider*>(hit.collider.get());
    if (!collider) return;
    auto* renderer = collider->gameObject().GetComponent<engine::MeshRenderer>();
    const auto shared = renderer ? renderer->sharedMaterial() : nullptr;
    engine::TexturePtr texture = shared ? shared->mainTexture() : nullptr;
    if (!texture) return;
    std::erase_if(own_, [](const auto& copy) { return copy.expired(); });
    // Matched by pointer: after the first stroke the renderer shows the copy, so later strokes
    // paint it directly instead of copying every frame.
    const bool owned =
        std::any_of(own_.begin(), own_.end(), [&](const auto& copy) { return copy.lock() == texture; });
    if (!owned) {
        texture = std::make_shared<engine::Texture2D>(*texture);
        renderer->material()->SetMainTexture(texture);
        own_.push_back(texture);
    }
    // Texture coordinates (0.5, 0.25) on a 1024 x 1024 texture give texel (512, 256).
    texture->SetPixel32(static_cast<int>(hit.textureCoord.x * static_cast<float>(texture->Width())),
                        static_cast<int>(hit.textureCoord.y * static_cast<float>(texture->Height())),
                        {0, 0, 0, 255});
}
