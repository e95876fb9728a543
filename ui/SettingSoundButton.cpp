/*
 * Passes each value the switch takes, from a click or from the player record, on to the sound
 * service.
 */
#include "ui/SettingSoundButton.h"

#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"

void SettingSoundButton::SetValue(bool value) {
    SettingWindowButton::SetValue(value);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SetSoundOn(value);
}

void SettingSoundButton::OnEnable() {
    if (const UserData* record = PlayerRecord()) SetValue(record->soundOn);
}
