#pragma once

#include "ui/SettingWindowButton.h"

// The vibration switch of the sound service; it shows the player record's switch when enabled.
class SettingVibrationButton : public SettingWindowButton {
  public:
    void SetValue(bool value) override;

  protected:
    void OnEnable() override;
};
