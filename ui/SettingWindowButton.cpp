#include "ui/SettingWindowButton.h"

#include "foundation/ButtonClick.h"
#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"

namespace {

// The player record's switches; none before the record is loaded.
const UserData* PlayerRecord() {
    GameManager* manager = GameManager::Instance.get();
    return manager && manager->HasUserData() ? &manager->UserData() : nullptr;
}

}  // namespace

void SettingWindowButton::SetValue(bool value) {
    m_Value = value;
    SetVisual();
}

void SettingWindowButton::OnClick() {
    SetValue(!Value());
    ButtonClick::PlayClickSound();
}

void SettingWindowButton::SetVisual() {
    if (state) state->SetSprite(Value() ? onIcon : offIcon);
}

void SettingSoundButton::SetValue(bool value) {
    m_Value = value;
    SetVisual();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SetSoundOn(value);
}

void SettingSoundButton::OnEnable() {
    if (const UserData* record = PlayerRecord()) SetValue(record->soundOn);
}

void SettingVibrationButton::SetValue(bool value) {
    m_Value = value;
    SetVisual();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SetVibrateOn(value);
}

void SettingVibrationButton::OnEnable() {
    if (const UserData* record = PlayerRecord()) SetValue(record->vibrateOn);
}
