/*
 * Ties the button to the sound service's vibrate switch. A click only writes the service; its
 * change event comes back through OnVibrationChange to UpdateState, which passes the value on to
 * the simulator.
 */
#include "simulator/VibrationButton.h"

#include "foundation/ButtonClick.h"
#include "foundation/SoundManager.h"

void VibrationButton::Start() {
    const SoundManager* sound = SoundManager::Instance.get();
    // This Start replaces the base one, so `defaultState` plays no part here.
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
