#include "ui/SettingUIHandler.h"

#include "foundation/ButtonClick.h"

engine::Routine SettingUIHandler::OnTurnOn(Value) {
    if (popupScale) popupScale->ScaleOut();
    co_await engine::NextFrame{};
    nativeBlock_.Set(true);
}

void SettingUIHandler::TurnOff() {
    // A close within the first frame drops the block still to come, so it cannot outlast the window.
    StopAllCoroutines();
    if (popupScale) popupScale->ScaleIn();
    UIHandler::TurnOff();
}

void SettingUIHandler::CloseBtnClick() {
    TurnOff();
    nativeBlock_.Set(false);
    ButtonClick::PlayClickSound();
}
