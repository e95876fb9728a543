#include "foundation/GameManager.h"

#include <cmath>

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/AdsRemote.h"
#include "foundation/GameConfig.h"
#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "ui/SplashCanvasController.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitUntil;

namespace {

// A remote duration of 0 or less (or none at all) would flip the banners every frame; each phase lasts
// at least this long.
constexpr double kMinBannerPhaseSeconds = 1.0;

float BannerPhase(double seconds) {
    return static_cast<float>(
        std::isfinite(seconds) && seconds > kMinBannerPhaseSeconds ? seconds : kMinBannerPhaseSeconds);
}

// The ads the start-up sequence waits for; without the ad services they never come, and the waits
// run out on their bounds.
bool AdsInitialised() {
    const auto ads = AdsManager::Instance;
    return ads && ads->IsInit();
}

bool AppOpenReady() {
    const auto aoa = AdmobAOAManager::I;
    return aoa && aoa->IsAdReady();
}

}  // namespace

void GameManager::Awake() {
    m_IsDataLoaded = false;
    LoadData();
    engine::Time::SetTargetFrameRate(60);
    ApplySingletonConvention(*this);
}

void GameManager::Start() {
    if (runStartUpSequence) StartCoroutine(InitializeGame());
}

void GameManager::OnApplicationPause(bool) {
    Save();
}

void GameManager::OnApplicationQuit() {
    Save();
}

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

void GameManager::LoadScene(int sceneId) {
    engine::SceneManager::LoadSceneAsync(sceneId);
}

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

// ---- start-up sequence -----------------------------------------------------------------------------

Routine GameManager::InitializeGame() {
    const WaitForSeconds& wait = Ozmira::GameUtility::GetWait(0.25f);
    // 1.
    if (const auto overlay = SplashCanvasController::Instance) StartCoroutine(overlay->StartLoading());
    co_await wait;
    // 2.
    co_await WaitUntil([this] { return m_IsDataLoaded; });
    // 3.
    const auto operation = engine::SceneManager::LoadSceneAsync(GameConfig::SELECT_GUN_SCENE);
    if (!operation) {
        if (const auto overlay = SplashCanvasController::Instance) overlay->TurnOff();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.4f;
    waitForAdsCounter = 0;
    // 4.
    while (!AdsInitialised() && waitForAdsCounter < 5) {
        waitForAdsCounter += engine::Time::DeltaTime();
        co_await WaitForEndOfFrame{};
    }
    // 5.
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.6f;
    co_await wait;
    // 6. The counter goes on from where step 4 left it.
    while (!AppOpenReady() && waitForAdsCounter < 15) {
        waitForAdsCounter += engine::Time::DeltaTime();
        co_await WaitForEndOfFrame{};
    }
    // 7.
    co_await wait;
    // 8.
    engine::Log::Info(std::string("Admob AOA read: ") + (AppOpenReady() ? "True" : "False"));
    if (const auto ads = AdsManager::Instance) ads->ShowAOA(true);
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.9f;
    co_await Ozmira::GameUtility::GetWait(1.5f);
    // 9.
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 1;
    co_await Ozmira::GameUtility::GetWait(1.5f);
    // 10.
    co_await WaitUntil([] {
        const auto overlay = SplashCanvasController::Instance;
        return !overlay || overlay->isCanvasLoadDone;
    });
    // 11.
    operation->SetAllowSceneActivation(true);
    if (const auto overlay = SplashCanvasController::Instance) overlay->TurnOff();
}

// ---- banner rotation -------------------------------------------------------------------------------

void GameManager::BeginShowBannerByQuivraScript() {
    // 1.
    if (bannerRoutine) StopCoroutine(bannerRoutine);
    // 2.
    bannerRoutine = StartCoroutine(ShowBanner_IE());
}

Routine GameManager::ShowBanner_IE() {
    // 1. Read once per start of the rotation.
    collapCappingTime = AdsRemote::Number(EnumRemoteVarible::collapsible_banner_capping_time, 0);
    collapLifeTime = AdsRemote::Number(EnumRemoteVarible::collapsible_banner_life_time, 0);
    const float lifeTime = BannerPhase(collapLifeTime);
    const float cappingTime = BannerPhase(collapCappingTime);
    for (;;) {
        // 2.
        if (const auto admob = AdmobManager::Instance) admob->ShowBanner();
        if (const auto ads = AdsManager::Instance) ads->HideBanner();
        // 3.
        co_await Ozmira::GameUtility::GetWait(lifeTime);
        // 4.
        if (const auto admob = AdmobManager::Instance) admob->LoadBanner();
        if (const auto ads = AdsManager::Instance) ads->ShowBanner();
        // 5.
        co_await Ozmira::GameUtility::GetWait(cappingTime);
        // 6. Round again.
    }
}

void GameManager::HideAllBanner() {
    // 1.
    if (bannerRoutine) StopCoroutine(bannerRoutine);
    // 2.
    if (const auto admob = AdmobManager::Instance) admob->LoadBanner();
    // 3.
    if (const auto ads = AdsManager::Instance) ads->HideBanner();
}
