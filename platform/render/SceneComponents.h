#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneChanges.h"
#include "platform/engine/World.h"

namespace engine {

// Every enabled component of one type on an active object of the current world, in hierarchy order;
// objects waiting to be destroyed are left out. What cameras draw and ray casts test.
//
// Cameras, ray casts and brushes ask every frame, and the walk over the whole tree is the costly part,
// so the list is kept for as long as nothing it depends on has changed (SceneChanges).
template <class T>
std::vector<T*> ActiveComponents() {
    World* world = World::CurrentOrNull();
    if (!world) return {};
    struct Kept {
        const World* world = nullptr;
        std::uint64_t changes = 0;
        std::vector<T*> components;
    };
    static Kept kept;
    if (kept.world == world && kept.changes == SceneChanges::Count()) return kept.components;
    kept.components.clear();
    for (GameObject* root : world->RootObjects()) {
        if (root->IsDestroying()) continue;
        for (T* c : root->GetComponentsInChildren<T>())
            if (c->enabled() && !c->gameObject().IsDestroying()) kept.components.push_back(c);
    }
    kept.world = world;
    kept.changes = SceneChanges::Count();
    return kept.components;
}

}  // namespace engine
