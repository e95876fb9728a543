#pragma once

#include "platform/engine/Component.h"

// Turns its object about the world's vertical axis while enabled: the entered gun on show.
class RotateObject : public engine::Component {
  public:
    float degreesPerSecond = 30;

  protected:
    void Update() override;
};
