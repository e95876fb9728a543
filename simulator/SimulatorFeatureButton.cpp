#include "simulator/SimulatorFeatureButton.h"

#include "ads/AdsManager.h"
#include "foundation/ButtonClick.h"
#include "foundation/SoundManager.h"
#include "liveops/AnalyticsManager.h"
#include "platform/engine/GameObject.h"
#include "simulator/SimulatorSceneManager.h"

namespace {

SimulatorSceneManager* Simulator() {
    return SimulatorSceneManager::Instance.get();
}

SimulatorFeatureButton::States Other(SimulatorFeatureButton::States state) {
    using States = SimulatorFeatureButton::States;
    return state == States::Active ? States::Deactive : States::Active;
}

}  // namespace

void SimulatorFeatureButton::Start() {
    UpdateState(defaultState);
}

void SimulatorFeatureButton::UpdateState(States state) {
    currentState = state;
    if (activeImg) activeImg->SetActive(currentState == States::Active);
    if (currentState == States::Active)
        Active();
    else if (currentState == States::Deactive)
        Deactive();
}

void SimulatorFeatureButton::SwitchState() {
    UpdateState(Other(currentState));
}

void SimulatorFeatureButton::OnClick() {
    SwitchState();
    ButtonClick::PlayClickSound();
}

// ---- auto-reload -------------------------------------------------------------------------------------

void AutoReloadButton::OnClick() {
    ButtonClick::PlayClickSound();
    if (isUnlock) {
        SwitchState();
    } else if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowRewarded(
            [self = HandleAs<AutoReloadButton>()] {
                if (self) self->OnRewardAdsSuccess();
            },
            kPlacement);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->LogEvent(kEvent);
}

void AutoReloadButton::OnRewardAdsSuccess() {
    SwitchState();
    isUnlock = true;
    if (adsIcon) adsIcon->SetActive(false);
}

void AutoReloadButton::Active() {
    if (auto* simulator = Simulator()) simulator->AutoReloadMode(true);
}
void AutoReloadButton::Deactive() {
    if (auto* simulator = Simulator()) simulator->AutoReloadMode(false);
}

// ---- flashlight and muzzle effect --------------------------------------------------------------------

void FlashlightButton::Active() {
    if (auto* simulator = Simulator()) simulator->FlashlightMode(true);
}
void FlashlightButton::Deactive() {
    if (auto* simulator = Simulator()) simulator->FlashlightMode(false);
}

void MuzzleVfxButton::Active() {
    if (auto* simulator = Simulator()) simulator->MuzzleVfxMode(true);
}
void MuzzleVfxButton::Deactive() {
    if (auto* simulator = Simulator()) simulator->MuzzleVfxMode(false);
}

// ---- vibration ---------------------------------------------------------------------------------------

void VibrationButton::Start() {
    const SoundManager* sound = SoundManager::Instance.get();
    UpdateState(sound && sound->VibrateOn() ? States::Active : States::Deactive);
}

void VibrationButton::OnEnable() {
    vibrationChange_ = SoundManager::OnVibrationStateChange.SubscribeScoped(
        [this](bool isVibration) { OnVibrationChange(isVibration); });
}

void VibrationButton::OnDisable() {
    vibrationChange_ = {};
}

void VibrationButton::OnClick() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->SetVibrateOn(currentState != States::Active);
    ButtonClick::PlayClickSound();
}

void VibrationButton::OnVibrationChange(bool isVibration) {
    UpdateState(isVibration ? States::Active : States::Deactive);
}

void VibrationButton::Active() {
    if (auto* simulator = Simulator()) simulator->VibrationMode(true);
}
void VibrationButton::Deactive() {
    if (auto* simulator = Simulator()) simulator->VibrationMode(false);
}
