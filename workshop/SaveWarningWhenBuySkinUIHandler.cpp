#include "workshop/SaveWarningWhenBuySkinUIHandler.h"

#include "ads/NativeAdsUI.h"
#include "foundation/ButtonClick.h"
#include "workshop/CustomSkinManager.h"

void SaveWarningWhenBuySkinUIHandler::QuitBtnClick() {
    TurnOff();
    NativeAdsUI::BlockNative(false);
    ButtonClick::PlayClickSound();
}

void SaveWarningWhenBuySkinUIHandler::SaveBtnClick() {
    if (const auto manager = CustomSkinManager::Instance) manager->SaveSkinToCategory();
    RunNextAction();
    TurnOff();
    // The popup goes as its dismiss does, so the native-ad views under it take clicks again.
    NativeAdsUI::BlockNative(false);
    ButtonClick::PlayClickSound();
}
