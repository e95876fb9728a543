#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// A pressable widget: its click listeners run when the pointer is released over it.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // True when a press would be accepted now: active, enabled, interactable, not gated by a group.
    bool IsInteractable() const;
    // What a completed press does; ignored when not interactable. Returns whether it clicked.
    bool Press();
};

}  // namespace engine::ui
