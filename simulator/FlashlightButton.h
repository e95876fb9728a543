#pragma once

#include "simulator/SimulatorFeatureButton.h"

// Flashes the flashlight with every shot while on.
class FlashlightButton : public SimulatorFeatureButton {
  protected:
    void Active() override;
    void Deactive() override;
};
