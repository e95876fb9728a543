#pragma once

#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

// The one game-state object: it changes scenes behind the loading overlay and remembers the scene
// that was left.
class GameManager : public engine::Component, public SceneSingleton<GameManager> {
public:
    std::string lastScene;
    std::string lastSceneConfig;
    bool isLoadingScene = false;

    // Changes to the named scene behind the overlay; ignored while a load runs.
    void LoadScene(const std::string& sceneName, const std::string& config);
    // Starts loading the scene with that build index, with no overlay and no bookkeeping.
    void LoadScene(int sceneId);

protected:
    void Awake() override;

private:
    engine::Routine Loading(std::string loadScene);
};
