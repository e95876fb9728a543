#pragma once

#include "platform/engine/Transform.h"

// Adds the simulator's interface to the scene being built, after the simulator itself (the HUD's
// controls push their settings into it on their first frames): the camera-feed background, and the
// HUD canvas "GunSimulatorSceneCanvas" with the main window "MainWindow" (back button "BtnHome",
// settings button "BtnSetting", mode toggles "ModeSingle" / "ModeAuto" / "ModeBurst" / "ModeShake",
// the shake slider "ShakeSlider", the bullet counter "BtnBulletCounter" with its text "BulletAmount",
// the feature buttons "BtnAutoReload", "BtnFlashlight", "BtnMuzzle", "BtnVibration"), the hide button
// "BtnHideUI" beside it, the out-of-bullets popup "ReloadWarning" with "BtnReloadWarning", and the
// settings popup.
void BuildSimulatorHud();
