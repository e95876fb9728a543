#pragma once

#include "workshop/CustomSkinManager.h"
#include "workshop/SkinShop.h"

// The painting scene's shop: it follows the gun the painting scene spawns.
class CustomSceneSkinShop : public SkinShop {
  public:
    CustomSceneSkinShop() : SkinShop(CustomSkinManager::OnSpawnGun) {}
};
