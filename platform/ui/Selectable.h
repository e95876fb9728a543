#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// Base of the widgets a player operates: they can be switched off, alone or by a canvas group.
class Selectable : public Component {
  public:
    bool interactable = true;

    // True when a press would be accepted now: active, enabled, interactable, not gated by a group.
    bool IsInteractable() const;
};

}  // namespace engine::ui
