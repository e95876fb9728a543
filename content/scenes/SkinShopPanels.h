#pragma once

#include "platform/engine/Transform.h"

// The skin shops of the three scenes, each a panel of its own ("SkinShop") on the scene's canvas, with
// buttons "SkinShopButton0", "SkinShopButton1", ... for the default skins of the gun on show.
void AddHomeSkinShop(engine::Transform& canvas);
void AddSimulatorSkinShop(engine::Transform& canvas);
void AddCustomSceneSkinShop(engine::Transform& canvas);
