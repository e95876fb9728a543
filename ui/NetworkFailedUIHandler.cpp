/*
 * Reloads whichever scene is active at the click, found by its name.
 */
#include "ui/NetworkFailedUIHandler.h"

#include <string>

#include "platform/engine/Scene.h"

void NetworkFailedUIHandler::CheckBtnClick() {
    const std::string active = engine::SceneManager::ActiveSceneName();
    engine::SceneManager::LoadSceneAsync(active);
}
