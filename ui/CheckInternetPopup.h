#pragma once

#include "platform/engine/Component.h"

// A popup that removes its own object in the first frame the device is online.
class CheckInternetPopup : public engine::Component {
  protected:
    void Update() override;
};
