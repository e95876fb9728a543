#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

// Every enabled component of one type on an active object of the current world, in hierarchy order;
// objects waiting to be destroyed are left out. What cameras draw and ray casts test.
template <class T>
std::vector<T*> ActiveComponents() {
    std::vector<T*> out;
    World* world = World::CurrentOrNull();
    if (!world) return out;
    for (GameObject* root : world->RootObjects()) {
        if (root->IsDestroying()) continue;
        for (T* c : root->GetComponentsInChildren<T>())
            if (c->enabled() && !c->gameObject().IsDestroying()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
