#pragma once

#include "simulator/SimulatorModeButton.h"

// Shows the muzzle effect with every shot while on.
class MuzzleVfxButton : public SimulatorModeButton<&SimulatorSceneManager::MuzzleVfxMode> {};
