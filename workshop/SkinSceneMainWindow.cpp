/*
 * Starts the banner when the window starts. Going back clicks, then hands the scene load to the
 * interstitial request as a callback, so the tap itself doesn't load anything.
 */
#include "workshop/SkinSceneMainWindow.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"

void SkinSceneMainWindow::Start() {
    if (const auto game = GameManager::Instance) game->BeginShowBannerByQuivraScript();
}

void SkinSceneMainWindow::BackBtnClick() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [] {
            if (const auto game = GameManager::Instance) game->LoadScene(GameConfig::CUSTOM_SKIN_SCENE, "");
        },
        "BackInSkinScene");
}
