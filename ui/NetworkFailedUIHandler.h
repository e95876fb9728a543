#pragma once

#include "platform/engine/Component.h"

// A retry button's handler: loads the active scene again straight through the engine, without the
// loading overlay.
class NetworkFailedUIHandler : public engine::Component {
  public:
    void CheckBtnClick();
};
