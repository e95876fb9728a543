#include "foundation/GameManager.h"

#include "foundation/GameConfig.h"
#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "ui/SplashCanvasController.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitUntil;

void GameManager::Awake() {
    m_IsDataLoaded = false;
    LoadData();
    engine::Time::SetTargetFrameRate(60);
    ApplySingletonConvention(*this);
}

void GameManager::OnApplicationPause(bool) { Save(); }

void GameManager::OnApplicationQuit() { Save(); }

void GameManager::Save() {
    if (m_PlayerData) Ozmira::GameUtility::SavePlayerData(*m_PlayerData);
}

// ---- player record ---------------------------------------------------------------------------------

void GameManager::SetIsPlayerDataLoaded(bool loaded) {
    m_IsDataLoaded = loaded;
    LoadData();
}

void GameManager::LoadData() {
    if (!m_IsDataLoaded)
        StartCoroutine(LoadUserData());
    else
        OnPlayerDataLoaded.Raise();
}

Routine GameManager::LoadUserData() {
    // 1. At once, inside the call that starts the routine.
    if (!m_IsDataLoaded) m_PlayerData = Ozmira::GameUtility::LoadPlayerData();
    // 2.
    while (!m_PlayerData) co_await NextFrame{};
    // 3.
    m_IsDataLoaded = true;
    OnPlayerDataLoaded.Raise();
}

void GameManager::SetGameId(int id) {
    if (m_PlayerData) m_PlayerData->gameIndex = id;
}

void GameManager::SetMaxLevel(int level) {
    if (m_PlayerData && level > m_PlayerData->maxLevel) m_PlayerData->maxLevel = level;
}

void GameManager::SetPlayerGold(double gold) {
    if (m_PlayerData) m_PlayerData->playerGold = gold;
    OnPlayerGoldChange.Raise(gold);
}

void GameManager::SetPlayerGem(double gems) {
    if (m_PlayerData) m_PlayerData->playerGem = gems;
    OnPlayerGemChange.Raise(gems);
}

// ---- tutorial gate ---------------------------------------------------------------------------------

void GameManager::SuccessTutorial() {
    auto& store = engine::SaveStore::Shared();
    store.Save(GameConfig::IS_COMPLETE_ISOMETRIC, true);
    store.Save(GameConfig::IS_COMPLETE_PUZZLE, true);
}

void GameManager::TutorialHandle() {
    const auto& store = engine::SaveStore::Shared();
    const bool isometric = store.Load<bool>(GameConfig::IS_COMPLETE_ISOMETRIC, false);
    const bool puzzle = store.Load<bool>(GameConfig::IS_COMPLETE_PUZZLE, false);
    if (!isometric || !puzzle) tutorialUi.Instantiate(&transform());
}

// ---- scene loading ---------------------------------------------------------------------------------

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
    const auto overlayDone = [overlay] { return !overlay || overlay->isCanvasLoadDone; };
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
            co_await WaitUntil(overlayDone);
        }
        operation->SetAllowSceneActivation(true);
        co_await NextFrame{};
    }
}
