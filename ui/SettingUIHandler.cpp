#include "ui/SettingUIHandler.h"

#include "ads/NativeAdsUI.h"
#include "foundation/ButtonClick.h"

engine::Routine SettingUIHandler::OnTurnOn(Value) {
    if (popupScale) popupScale->ScaleOut();
    co_await engine::NextFrame{};
    BlockNative(true);
}

void SettingUIHandler::TurnOff() {
    // A close within the first frame drops the block still to come, so it cannot outlast the window.
    StopAllCoroutines();
    if (popupScale) popupScale->ScaleIn();
    UIHandler::TurnOff();
}

void SettingUIHandler::CloseBtnClick() {
    TurnOff();
    BlockNative(false);
    ButtonClick::PlayClickSound();
}

void SettingUIHandler::BlockNative(bool block) {
    // Blocks nest across windows, so only a block of this window's own is lifted.
    if (block == blocksNative_) return;
    blocksNative_ = block;
    NativeAdsUI::BlockNative(block);
}
