#include "foundation/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// A remote duration of 0 or less (or none at all) would flip the banners every frame: such a phase lasts
// this long instead. Any positive duration, however short, is kept.
constexpr double kUnusableBannerPhaseSeconds = 1.0;

float BannerPhase(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return static_cast<float>(kUnusableBannerPhaseSeconds);
    // Beyond the float range the wait is for ever, as the real duration would be.
    return static_cast<float>(std::min(seconds, static_cast<double>(std::numeric_limits<float>::max())));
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
    // At once, inside the call that starts the routine.
    if (!m_IsDataLoaded) m_PlayerData = Ozmira::GameUtility::LoadPlayerData();
    while (!m_PlayerData) co_await NextFrame{};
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
    isLoadingScene = true;
    auto overlay = SplashCanvasController::Instance;
    if (overlay) {
        overlay->loadingFakeSpeed = 0.75f;
        StartCoroutine(overlay->StartLoading());
    }
    co_await WaitForSeconds{0.05f};
    const auto operation = engine::SceneManager::LoadSceneAsync(loadScene);
    if (!operation) {
        isLoadingScene = false;
        if (overlay) overlay->TurnOff();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    if (overlay) overlay->maxProgress = 0.6f;
    co_await WaitForSeconds{0.05f};
    if (overlay) overlay->maxProgress = 0.8f;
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
    if (const auto overlay = SplashCanvasController::Instance) StartCoroutine(overlay->StartLoading());
    co_await wait;
    co_await WaitUntil([this] { return m_IsDataLoaded; });
    const auto operation = engine::SceneManager::LoadSceneAsync(GameConfig::SELECT_GUN_SCENE);
    if (!operation) {
        if (const auto overlay = SplashCanvasController::Instance) overlay->TurnOff();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.4f;
    // Wait for the mediation SDK, at most 5 s.
    waitForAdsCounter = 0;
    while (!AdsInitialised() && waitForAdsCounter < 5) {
        waitForAdsCounter += engine::Time::DeltaTime();
        co_await WaitForEndOfFrame{};
    }
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.6f;
    co_await wait;
    // Then for an app-open ad, on the same counter: the two waits together last at most about 15 s.
    while (!AppOpenReady() && waitForAdsCounter < 15) {
        waitForAdsCounter += engine::Time::DeltaTime();
        co_await WaitForEndOfFrame{};
    }
    co_await wait;
    // Show the app-open ad, as the first-launch rule decides, while the bar fills.
    engine::Log::Info(std::string("Admob AOA read: ") + (AppOpenReady() ? "True" : "False"));
    if (const auto ads = AdsManager::Instance) ads->ShowAOA(true);
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 0.9f;
    co_await Ozmira::GameUtility::GetWait(1.5f);
    if (const auto overlay = SplashCanvasController::Instance) overlay->maxProgress = 1;
    co_await Ozmira::GameUtility::GetWait(1.5f);
    // The gun list comes in once the overlay has filled.
    co_await WaitUntil([] {
        const auto overlay = SplashCanvasController::Instance;
        return !overlay || overlay->isCanvasLoadDone;
    });
    operation->SetAllowSceneActivation(true);
    if (const auto overlay = SplashCanvasController::Instance) overlay->TurnOff();
}

// ---- banner rotation -------------------------------------------------------------------------------

void GameManager::BeginShowBannerByQuivraScript() {
    if (bannerRoutine) StopCoroutine(bannerRoutine);
    bannerRoutine = StartCoroutine(ShowBanner_IE());
}

Routine GameManager::ShowBanner_IE() {
    // Read once per start of the rotation.
    collapCappingTime = AdsRemote::Number(EnumRemoteVarible::collapsible_banner_capping_time, 0);
    collapLifeTime = AdsRemote::Number(EnumRemoteVarible::collapsible_banner_life_time, 0);
    const float lifeTime = BannerPhase(collapLifeTime);
    const float cappingTime = BannerPhase(collapCappingTime);
    for (;;) {
        // The collapsible banner's turn, then the mediated banner's.
        if (const auto admob = AdmobManager::Instance) admob->ShowBanner();
        if (const auto ads = AdsManager::Instance) ads->HideBanner();
        co_await Ozmira::GameUtility::GetWait(lifeTime);
        if (const auto admob = AdmobManager::Instance) admob->LoadBanner();
        if (const auto ads = AdsManager::Instance) ads->ShowBanner();
        co_await Ozmira::GameUtility::GetWait(cappingTime);
    }
}

void GameManager::HideAllBanner() {
    if (bannerRoutine) StopCoroutine(bannerRoutine);
    if (const auto admob = AdmobManager::Instance) admob->LoadBanner();
    if (const auto ads = AdsManager::Instance) ads->HideBanner();
}
