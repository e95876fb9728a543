#pragma once

#include "simulator/SimulatorModeButton.h"

// Flashes the flashlight with every shot while on.
class FlashlightButton : public SimulatorModeButton<&SimulatorSceneManager::FlashlightMode> {};
