#pragma once

#include "content/scenes/GameScenes.h"
#include "foundation/GameConfig.h"
#include "platform/engine/Scene.h"
#include "platform/runtime/Runtime.h"

// Boots the game as the host does (start-up hooks, the start scene) and lets its start-up sequence
// bring in the gun list, with the overlay gone. True once the gun list is open.
inline bool BootGame(engine::Runtime& world) {
    RegisterGameContent();
    engine::StartupHooks::Rearm();
    engine::StartupHooks::RunBeforeSceneLoad();
    if (!world.LoadSceneNow(kStartScene)) return false;
    const bool arrived = world.RunUntil(
        [] { return engine::SceneManager::ActiveSceneName() == GameConfig::SELECT_GUN_SCENE; }, 60);
    world.RunFor(0.5);
    return arrived;
}
