#pragma once

#include "platform/engine/Transform.h"
#include "ui/SettingUIHandler.h"

// Adds the settings window, closed, as the last child of `canvas` (so it opens over everything else
// there): a backdrop that takes every tap behind it, and a panel that grows in with the sound switch
// "BtnSettingSound", the vibration switch "BtnSettingVibration", the privacy-options button "BtnPrivacy"
// and the close button "BtnSettingClose".
SettingUIHandler& BuildSettingPopup(engine::Transform& canvas);
