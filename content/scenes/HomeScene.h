#pragma once

// Builds "HomeScene": the current gun in the middle with "NextGunButton" and "PrevGunButton" beside it,
// its name ("GunName") above, the skin shop ("SkinShop") below, and the window's buttons: "BackButton"
// to the gun list, "SimulatorButton", "CustomSkinButton" and "LibraryButton".
void BuildHomeScene();
