/*
 * Asks the game-state object for the banner rotation when the window starts and leads back to the
 * home scene. Loading is a free function, so the ad can call it without holding this window.
 */
#include "simulator/SimulatorSceneMainWindow.h"

#include "ads/AdsManager.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"

namespace {

void LoadHomeScene() {
    if (GameManager* manager = GameManager::Instance.get()) manager->LoadScene(GameConfig::HOME_SCENE, "");
}

}  // namespace

void SimulatorSceneMainWindow::Start() {
    if (GameManager* manager = GameManager::Instance.get()) manager->BeginShowBannerByQuivraScript();
}

void SimulatorSceneMainWindow::HomeSceneBtnClick() {
    ButtonClick::PlayClickSound();
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowInterstitial(LoadHomeScene, kPlacement, false);
    else
        LoadHomeScene();
}
