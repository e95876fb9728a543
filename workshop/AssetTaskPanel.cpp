/*
 * Carries out the reset and back buttons of both asset panels. Back puts the saving, the state
 * change and the switch of panels into the interstitial's callback, so they wait for it.
 */
#include "workshop/AssetTaskPanel.h"

#include "ads/AdRequests.h"
#include "workshop/ColorButton.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/MainTaskPanel.h"
#include "workshop/NotifyEffectController.h"
#include "workshop/StickerButton.h"

template <class Button>
void AssetTaskPanel<Button>::ResetButtonClick() {
    if (const auto manager = CustomSkinManager::Instance)
        manager->ClearCurrentStep([] {
            if (const auto notices = NotifyEffectController::Instance) notices->ShowDeletedEffect();
        });
    ButtonClick::PlayClickSound();
}

template <class Button>
void AssetTaskPanel<Button>::CloseBtnClick() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [self = HandleAs<AssetTaskPanel>()] {
            // The panel may be gone by the time the callback runs.
            if (!self) return;
            if (const auto manager = CustomSkinManager::Instance) {
                manager->SaveSkin();
                manager->MainMenuState();
            }
            self->Close();
            if (MainTaskPanel* main = self->mainTaskPanel.get()) main->Open();
        },
        BackPlacement());
}

// The member bodies above are visible only here, so a panel with another button type needs its own
// line to link.
template class AssetTaskPanel<ColorButton>;
template class AssetTaskPanel<StickerButton>;
