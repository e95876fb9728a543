#pragma once

#include "simulator/HomeSceneGunHandler.h"
#include "workshop/SkinShop.h"

// The home scene's shop: it follows the gun placed in view.
class HomeSkinShop : public SkinShop {
  public:
    HomeSkinShop() : SkinShop(HomeSceneGunHandler::OnShowGun) {}
};
