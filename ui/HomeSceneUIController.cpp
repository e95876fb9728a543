/*
 * Chooses on arrival between the rating prompt and the banner, and opens the library behind an
 * interstitial. Start reads the last scene from the game manager and a saved flag for that scene,
 * and the prompt's path returns before the banner can start.
 */
#include "ui/HomeSceneUIController.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/RateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/SaveStore.h"

void HomeSceneUIController::Awake() {
    ApplySingletonConvention(*this);
}

void HomeSceneUIController::Start() {
    const auto game = GameManager::Instance;
    const std::string last = game ? game->lastScene : std::string();
    // Each origin scene has its own flag: a scene named "Paint" would give the key
    // "Paint_ShowRate". The prompt can therefore come once after the simulator and once after the
    // painting scene.
    const std::string shownKey = last + kShowRateSuffix;
    auto& store = engine::SaveStore::Shared();
    const bool fromPromptScene =
        last == GameConfig::CUSTOM_SKIN_SCENE || last == GameConfig::GUN_SIMULATOR_SCENE;
    if (fromPromptScene && !Quivra::Rate::RateManager::IsRated() && !store.Load<bool>(shownKey, false)) {
        if (engine::GameObject* popup = rateTemplate.Instantiate(&transform()))
            if (auto* rate = popup->GetComponent<Quivra::Rate::RateManager>()) rate->ShowPopup();
        store.Save(shownKey, true);
        if (game) game->HideAllBanner();
        return;
    }
    if (game) game->BeginShowBannerByQuivraScript();
}

void HomeSceneUIController::LibraryUiOpen() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [self = HandleAs<HomeSceneUIController>()] {
            if (!self) return;
            if (LibraryUIHandler* library = self->libraryUIHandler.get()) library->TurnOn();
            if (const auto analytics = AnalyticsManager::Instance) analytics->LogEvent("btn_home_library");
        },
        kLibraryPlacement);
}
