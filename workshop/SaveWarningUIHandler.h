#pragma once

#include "workshop/SaveWarningPopup.h"

// The warning shown when the player leaves the painting scene with paint that was never saved: quit
// without saving, or save first; either way after an interstitial, and then the pending scene load,
// which replaces the scene (so the popup is not turned off here). A save the store refuses keeps the
// player in the scene with the paint.
class SaveWarningUIHandler : public SaveWarningPopup {
  public:
    void QuitBtnClick();
    void SaveBtnClick();
};
