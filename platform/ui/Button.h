#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

// A pressable widget: its click listeners run when the pointer is released over it.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    // What a completed press does; ignored when not interactable. Returns whether it clicked.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
