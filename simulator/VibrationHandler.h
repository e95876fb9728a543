#pragma once

#include "platform/engine/Component.h"

// An empty component kept beside the flashlight bridge; vibration goes through the sound service.
class VibrationHandler : public engine::Component {
  protected:
    void Start() override {}
    void Update() override {}
};
