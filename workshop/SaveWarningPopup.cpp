#include "workshop/SaveWarningPopup.h"

#include <utility>

#include "ads/NativeAdsUI.h"

engine::Routine SaveWarningPopup::OnTurnOn(Value value) {
    NativeAdsUI::BlockNative(true);
    co_await engine::NextFrame{};
    nextAction = std::move(value);
}
