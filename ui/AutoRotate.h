#pragma once

#include "platform/engine/Component.h"

// Spins its object a full turn about z every 6 s of real time while enabled, so it keeps turning
// while the game is paused (a loading spinner).
class AutoRotate : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
