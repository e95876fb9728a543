/*
 * Both buttons act in the interstitial's callback through a handle, so nothing runs if the popup
 * was destroyed meanwhile.
 */
#include "workshop/SaveWarningUIHandler.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"

void SaveWarningUIHandler::QuitBtnClick() {
    ButtonClick::PlayClickSound();
    // The unsaved paint is dropped with the scene.
    AdRequests::Interstitial(
        [self = HandleAs<SaveWarningUIHandler>()] {
            if (self) self->RunNextAction();
        },
        "SaveWarning_QuitButton");
}

void SaveWarningUIHandler::SaveBtnClick() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [self = HandleAs<SaveWarningUIHandler>()] {
            // The save must come first: its false result, for a refused save, skips the leave
            // action.
            if (self && self->SaveOrStay()) self->RunNextAction();
        },
        "SaveWarning_SaveButton");
}
