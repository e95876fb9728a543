#pragma once

#include "simulator/SimulatorFeatureButton.h"

// Shows the muzzle effect with every shot while on.
class MuzzleVfxButton : public SimulatorFeatureButton {
  protected:
    void Active() override;
    void Deactive() override;
};
