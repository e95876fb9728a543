#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

// The first component of type T in the current world, in hierarchy order (roots as they were created,
// each tree depth first), whether enabled or not; only on active objects unless includeInactive, and
// never on an object waiting to be destroyed. None when there is no world or no such component. It
// walks the whole scene: for wiring components together once, not for every frame.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (GameObject* root : world->RootObjects()) {
        if (root->IsDestroying()) continue;
        for (T* found : root->GetComponentsInChildren<T>(includeInactive))
            if (!found->gameObject().IsDestroying()) return found;
    }
    return nullptr;
}

}  // namespace engine
