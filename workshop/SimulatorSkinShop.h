#pragma once

#include "simulator/SimulatorSceneManager.h"
#include "workshop/SkinShop.h"

// The simulator's shop: it follows the gun the simulator spawns.
class SimulatorSkinShop : public SkinShop {
  public:
    SimulatorSkinShop() : SkinShop(SimulatorSceneManager::OnSpawnGun) {}
};
