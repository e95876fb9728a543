#include "foundation/GameManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "ui/SplashCanvasController.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitUntil;

void GameManager::Awake() {
    engine::Time::SetTargetFrameRate(60);
    ApplySingletonConvention(*this);
}

void GameManager::LoadScene(const std::string& sceneName, const std::string& config) {
    if (isLoadingScene) return;
    if (!engine::SceneManager::Exists(sceneName)) {
        // A name no scene has would leave the overlay up and every later load dropped.
        engine::Log::Error("GameManager: no scene named \"" + sceneName + "\"; staying in " +
                           engine::SceneManager::ActiveSceneName());
        return;
    }
    lastScene = engine::SceneManager::ActiveSceneName();
    lastSceneConfig = config;
    StartCoroutine(Loading(sceneName));
}

void GameManager::LoadScene(int sceneId) { engine::SceneManager::LoadSceneAsync(sceneId); }

Routine GameManager::Loading(std::string loadScene) {
    // 1.
    isLoadingScene = true;
    auto overlay = SplashCanvasController::Instance;
    if (overlay) {
        overlay->loadingFakeSpeed = 0.75f;
        StartCoroutine(overlay->StartLoading());
    }
    co_await WaitForSeconds{0.05f};
    // 2.
    const auto operation = engine::SceneManager::LoadSceneAsync(loadScene);
    if (!operation) {
        isLoadingScene = false;
        if (overlay) overlay->TurnOff();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    if (overlay) overlay->maxProgress = 0.6f;
    co_await WaitForSeconds{0.05f};
    // 3.
    if (overlay) overlay->maxProgress = 0.8f;
    // 4.
    for (;;) {
        if (operation->isDone()) {
            isLoadingScene = false;
            if (overlay) overlay->TurnOff();
            co_return;
        }
        if (operation->progress() < 0.9f) {
            co_await NextFrame{};
            continue;
        }
        if (overlay) {
            overlay->maxProgress = 1;
            co_await WaitUntil{[overlay] { return !overlay || overlay->isCanvasLoadDone; }};
        }
        operation->SetAllowSceneActivation(true);
        co_await NextFrame{};
    }
}
