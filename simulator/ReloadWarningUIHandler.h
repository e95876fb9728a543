#pragma once

#include "ui/UIHandler.h"

// The out-of-bullets popup, with a reload button.
class ReloadWarningUIHandler : public UIHandler {
  public:
    static constexpr const char* kPlacement = "Reload in reload warning";

    // Bound to the popup's reload button.
    void ReloadBtnClick();

  protected:
    engine::Routine OnTurnOn(Value value) override;
};
