/*
 * Keeps an on/off value and draws it; derived switches extend SetValue and take their starting
 * value from PlayerRecord.
 */
#include "ui/SettingWindowButton.h"

#include "foundation/ButtonClick.h"
#include "foundation/GameManager.h"

void SettingWindowButton::SetValue(bool value) {
    m_Value = value;
    SetVisual();
}

void SettingWindowButton::OnClick() {
    // SetValue is virtual, so a click also runs the derived switch's own override.
    SetValue(!Value());
    ButtonClick::PlayClickSound();
}

void SettingWindowButton::SetVisual() {
    if (state) state->SetSprite(Value() ? onIcon : offIcon);
}

const UserData* SettingWindowButton::PlayerRecord() {
    GameManager* manager = GameManager::Instance.get();
    return manager && manager->HasUserData() ? &manager->UserData() : nullptr;
}
