#pragma once

#include "ui/SettingWindowButton.h"

// The sound-effects switch of the sound service; it shows the player record's switch when enabled.
class SettingSoundButton : public SettingWindowButton {
  public:
    void SetValue(bool value) override;

  protected:
    void OnEnable() override;
};
