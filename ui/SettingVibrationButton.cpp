/*
 * Passes each value of the switch, set by a click or read from the player record, on as the
 * vibration setting.
 */
#include "ui/SettingVibrationButton.h"

#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"

void SettingVibrationButton::SetValue(bool value) {
    SettingWindowButton::SetValue(value);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SetVibrateOn(value);
}

void SettingVibrationButton::OnEnable() {
    if (const UserData* record = PlayerRecord()) SetValue(record->vibrateOn);
}
