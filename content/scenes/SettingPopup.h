#pragma once

#include "platform/engine/Transform.h"
#include "ui/SettingUIHandler.h"

// Where the settings panel holds the privacy-options button: an empty, placed rectangle under
// "SettingPanel" that the button's builder fills.
inline constexpr const char* kSettingPrivacySlot = "PrivacyOptionsSlot";

// Adds the settings window, closed, as the last child of `canvas` (so it opens over everything else
// there): a backdrop that takes every tap behind it, and a panel that grows in with the sound switch
// "BtnSettingSound", the vibration switch "BtnSettingVibration", the privacy slot and the close button
// "BtnSettingClose".
SettingUIHandler& BuildSettingPopup(engine::Transform& canvas);
