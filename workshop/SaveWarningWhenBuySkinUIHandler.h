#pragma once

#include "workshop/SaveWarningPopup.h"

// A second save warning, with save-and-continue and dismiss, shown without an interstitial; a refused
// save does not continue. The game holds it ready but has no occasion that opens it.
class SaveWarningWhenBuySkinUIHandler : public SaveWarningPopup {
  public:
    void QuitBtnClick();
    void SaveBtnClick();
};
