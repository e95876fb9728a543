/*
 * Helpers for scene objects, random picks and particles; the random index pick splits the draw
 * from its mapping, so the mapping gives the same index for the same draw.
 */
#include "foundation/Extensions.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace Ozmira {

void Extensions::DeleteChildren(engine::Transform& t) {
    // A copy, so the loop does not depend on the live child list while children are destroyed.
    const std::vector<engine::Transform*> children = t.children();
    for (engine::Transform* child : children) engine::GameObject::Destroy(child->gameObject());
}

void Extensions::SetLayersRecursively(engine::GameObject& target, int layer, bool isSetChild) {
    target.SetLayer(layer);
    if (!isSetChild) return;
    for (engine::Transform* child : target.transform().children())
        SetLayersRecursively(child->gameObject(), layer, true);
}

float Extensions::RandomValue() {
    // 24 random bits: every float step of [0, 1) below 1, the largest 1 - 2^-24.
    return static_cast<float>(engine::DeviceRandom::Generator()() >> 8) * 0x1p-24f;
}

int Extensions::GetIndexOfArrayRandom(int arrayLength) {
    return IndexOfArrayForDraw(arrayLength, RandomValue());
}

int Extensions::IndexOfArrayForDraw(int arrayLength, float v) {
    // An empty array also gives 0, so a caller that indexes with the result needs at least one
    // element.
    if (arrayLength <= 0) return 0;
    // For length 3 this is about 0.571, and the thresholds for i = 2, 1, 0 are about 0.857, 0.714
    // and 0.429. A draw of 0.9 gives 2, 0.8 gives 1 and 0.5 gives 0; lower draws fall through to
    // 0.
    const float first = 1.0f / (2.0f - 1.0f / std::ldexp(1.0f, arrayLength - 1));
    for (int i = arrayLength - 1; i >= 0; --i)
        if (1.0f - first / std::ldexp(1.0f, i) < v) return i;
    return 0;
}

void Extensions::PlayAll(engine::ParticleSystem& parentPar) {
    for (engine::ParticleSystem* system :
         parentPar.gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        if (system->isActiveAndEnabled()) system->Play(false);
}

}  // namespace Ozmira
