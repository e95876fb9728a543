/*
 * Handles the popup's reload tap in one pass: ad request, click sound, reload, then closing, which
 * happens even without a simulator.
 */
#include "simulator/ReloadWarningUIHandler.h"

#include "ads/AdsManager.h"
#include "foundation/ButtonClick.h"
#include "simulator/SimulatorSceneManager.h"

// Only lets one frame pass; the value is not used.
engine::Routine ReloadWarningUIHandler::OnTurnOn(Value) {
    co_await engine::NextFrame{};
}

void ReloadWarningUIHandler::ReloadBtnClick() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(nullptr, kPlacement, false);
    ButtonClick::PlayClickSound();
    if (SimulatorSceneManager* simulator = SimulatorSceneManager::Instance.get()) simulator->ReloadBullet();
    TurnOff();
}
