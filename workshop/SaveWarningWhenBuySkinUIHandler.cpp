#include "workshop/SaveWarningWhenBuySkinUIHandler.h"

#include "foundation/ButtonClick.h"

void SaveWarningWhenBuySkinUIHandler::QuitBtnClick() {
    TurnOff();
    LiftNativeBlock();
    ButtonClick::PlayClickSound();
}

void SaveWarningWhenBuySkinUIHandler::SaveBtnClick() {
    if (SaveOrStay()) {
        RunNextAction();
        TurnOff();
        // The popup goes as its dismiss does, so the native-ad views under it take clicks again.
        LiftNativeBlock();
    }
    ButtonClick::PlayClickSound();
}
