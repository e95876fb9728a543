/*
 * A missing window handle still leaves the click sound playing.
 */
#include "simulator/SettingButton.h"

#include "foundation/ButtonClick.h"

void SettingButton::OnClick() {
    if (settingUIHandler) settingUIHandler->TurnOn();
    ButtonClick::PlayClickSound();
}
