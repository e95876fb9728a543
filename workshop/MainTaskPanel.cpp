/*
 * Handles the buttons of the painting scene's main panel. Opening a list panel and going home
 * continue from the interstitial's callback, while the skin scene loads without waiting for it.
 * Both ways out of the scene first ask SkinSaved and, with unsaved paint, pass the scene load to
 * the save warning instead. The scene loaders are static, so they can be handed over as plain
 * function pointers that need no living panel.
 */
#include "workshop/MainTaskPanel.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "workshop/ColorTaskPanel.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/CustomSkinUIController.h"
#include "workshop/NotifyEffectController.h"
#include "workshop/StickerTaskPanel.h"

namespace {

// The save warning with `leave` as its pending action.
void OpenSaveWarning(void (*leave)()) {
    if (const auto controller = CustomSkinUIController::Instance) controller->SaveWarningUiOpen(leave);
}

// Without a manager there is nothing to lose, so the skin counts as saved and leaving is not held
// up.
bool SkinSaved() {
    const auto manager = CustomSkinManager::Instance;
    return !manager || manager->IsSkinSaved();
}

}  // namespace

void MainTaskPanel::LogEvent(const char* name) {
    if (const auto analytics = AnalyticsManager::Instance) analytics->LogEvent(name);
}

void MainTaskPanel::LoadSkinScene() {
    if (const auto game = GameManager::Instance) game->LoadScene(GameConfig::SKIN_SCENE, "");
}

void MainTaskPanel::LoadHomeScene() {
    if (const auto game = GameManager::Instance) game->LoadScene(GameConfig::HOME_SCENE, "");
}

void MainTaskPanel::ColorOptionButtonClick() {
    OpenListPanel(colorTaskPanel.get(), "btn_custom_color");
}

void MainTaskPanel::StickerOptionButtonClick() {
    OpenListPanel(stickerTaskPanel.get(), "btn_custom_sticker");
}

void MainTaskPanel::OpenListPanel(TaskPanel* panel, const char* placement) {
    ButtonClick::PlayClickSound();
    // The callback may run after the panels are gone, so it captures handles and checks them
    // again. A null panel becomes an empty handle: this panel then still closes and the event is
    // logged, but nothing opens.
    AdRequests::Interstitial(
        [self = HandleAs<MainTaskPanel>(),
         panel = panel ? panel->HandleAs<TaskPanel>() : engine::Handle<TaskPanel>(), placement] {
            if (!self) return;
            self->Close();
            if (panel) panel->Open();
            // The placement is also the event's name.
            LogEvent(placement);
        },
        placement);
}

void MainTaskPanel::SkinSceneButtonClick() {
    // The click event below is logged on both branches, so it counts taps and not scene changes.
    if (SkinSaved()) {
        // The skin scene loads at once, whether or not an interstitial starts.
        AdRequests::Interstitial({}, "btn_custom_skin");
        LoadSkinScene();
    } else {
        OpenSaveWarning(&MainTaskPanel::LoadSkinScene);
    }
    ButtonClick::PlayClickSound();
    LogEvent("btn_custom_skin");
}

void MainTaskPanel::CloseButtonClick() {
    ButtonClick::PlayClickSound();
    // Here the load is the interstitial's callback, so going home waits for the ad request to
    // finish, unlike the way to the skin scene.
    if (SkinSaved())
        AdRequests::Interstitial(&MainTaskPanel::LoadHomeScene, "back_to_home");
    else
        OpenSaveWarning(&MainTaskPanel::LoadHomeScene);
}

void MainTaskPanel::ResetButtonClick() {
    if (const auto manager = CustomSkinManager::Instance) manager->ResetAll();
    StartCoroutine(ShowDeletedNotice());
    ButtonClick::PlayClickSound();
}

void MainTaskPanel::SaveBtnClick() {
    // The saved notice only when a skin was really saved: the save can be refused. A save the store
    // refused says so; with no gun there was nothing to save.
    const auto manager = CustomSkinManager::Instance;
    // The save is tried here once; the next branch only decides whether a refusal deserves a
    // notice. Without a manager or a gun, just the click sound and the event remain.
    if (manager && manager->SaveSkinToCategory())
        StartCoroutine(ShowSavedNotice());
    else if (manager && manager->gunVisualController)
        if (const auto notices = NotifyEffectController::Instance) notices->ShowFailedEffect();
    ButtonClick::PlayClickSound();
    LogEvent("btn_custom_save");
}

// Waiting for two ends of frame puts the notice after the work of the frame in which the button
// was tapped.
engine::Routine MainTaskPanel::ShowSavedNotice() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (const auto notices = NotifyEffectController::Instance) notices->ShowSuccessfulEffect();
}

engine::Routine MainTaskPanel::ShowDeletedNotice() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (const auto notices = NotifyEffectController::Instance) notices->ShowDeletedEffect();
}
