#pragma once

#include "platform/engine/Event.h"
#include "simulator/SimulatorModeButton.h"

// Mirrors the sound service's vibrate switch, which the settings window writes too.
class VibrationButton : public SimulatorModeButton<&SimulatorSceneManager::VibrationMode> {
  public:
    // Writes the opposite of the button into the sound service, then the click sound; the switch's
    // event brings the button along.
    void OnClick() override;
    void OnVibrationChange(bool isVibration);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<bool>::Subscription vibrationChange_;
};
