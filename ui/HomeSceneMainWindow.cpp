/*
 * Keeps the gun name in step with the gun handler's event and turns three buttons into scene
 * changes. Awake subscribes and OnDestroy drops the subscription, while each button passes its
 * placement, scene and event name to Navigate, which does the loading and logging in the
 * interstitial's callback.
 */
#include "ui/HomeSceneMainWindow.h"

#include <string>

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "simulator/HomeSceneGunHandler.h"

namespace {

// The click sound, an interstitial, then the scene loads and the event (if any) is logged.
void Navigate(const char* placement, const std::string& scene, std::string event) {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [scene, event = std::move(event)] {
            if (const auto game = GameManager::Instance) game->LoadScene(scene, "");
            // The back button passes an empty event name: its scene loads and nothing is logged.
            if (event.empty()) return;
            if (const auto analytics = AnalyticsManager::Instance) analytics->LogEvent(event);
        },
        placement);
}

}  // namespace

void HomeSceneMainWindow::Awake() {
    // The callback holds a bare pointer to this window, so the subscription must not outlive it;
    // OnDestroy resets it.
    showGun_ = HomeSceneGunHandler::OnShowGun.SubscribeScoped(
        [this](std::shared_ptr<GunSO> gun, engine::Handle<GunVisualController> visual) {
            SetGunName(gun, visual);
        });
}

void HomeSceneMainWindow::OnDestroy() {
    showGun_.Reset();
}

void HomeSceneMainWindow::SetGunName(const std::shared_ptr<GunSO>& gunSO,
                                     const engine::Handle<GunVisualController>& /*controller*/) {
    if (gunSO && gunName) gunName->SetText(gunSO->visualName);
}

void HomeSceneMainWindow::SimulatorSceneClick() {
    Navigate(kSimulatorPlacement, GameConfig::GUN_SIMULATOR_SCENE, "btn_home_simulation");
}

void HomeSceneMainWindow::CustomSkinButtonClick() {
    Navigate(kCustomPlacement, GameConfig::CUSTOM_SKIN_SCENE, "btn_home_custom");
}

void HomeSceneMainWindow::BackButtonClick() {
    Navigate(kBackPlacement, GameConfig::SELECT_GUN_SCENE, "");
}
