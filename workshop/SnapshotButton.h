#pragma once

#include "platform/engine/Component.h"

// The painting scene's snapshot button: the shutter sound, a picture of the painted gun, and its event.
class SnapshotButton : public engine::Component {
  public:
    void OnClick();
};
