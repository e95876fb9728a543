#pragma once

#include "ui/UIHandler.h"

// The home scene's picture library window.
class LibraryUIHandler : public UIHandler {
  public:
    static constexpr const char* kClosePlacement = "LibraryBackToHome";

    LibraryUIHandler() {
        fadeInDur = 0.3f;
        fadeOutDur = 0.3f;
    }

    // Bound to the close button: an interstitial (nothing waits for it), and the window closes at once.
    void CloseBtnClick();

  protected:
    engine::Routine OnTurnOn(Value value) override;
};
