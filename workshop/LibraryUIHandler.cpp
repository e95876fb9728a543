/*
 * Turning on only waits one frame; closing requests the interstitial before turning the window
 * off.
 */
#include "workshop/LibraryUIHandler.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"

engine::Routine LibraryUIHandler::OnTurnOn(Value) {
    co_await engine::NextFrame();
}

void LibraryUIHandler::CloseBtnClick() {
    AdRequests::Interstitial({}, kClosePlacement);
    TurnOff();
    ButtonClick::PlayClickSound();
}
