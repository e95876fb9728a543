#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Swipes its icon from its rest height to the mirrored height, over and over from the start, while
// enabled. An icon resting at a local y of 0 stays still.
class IconSwipe : public engine::Component {
  public:
    // The local position taken when the object wakes.
    engine::Vec3 defaultPos{};

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
