#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Graphic;

// The tints a selectable lays over its target graphic, one for each state it can be in.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
};

// Base of the widgets a player operates: they can be switched off, alone or by a canvas group.
class Selectable : public Component {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    // How the state shows: a tint of the target graphic (its drawn colour times the state's colour).
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint falls on; none set means the graphic on the selectable's own object.
    Handle<Graphic> targetGraphic;

    // True when a press would be accepted now: active, enabled, interactable, not gated by a group.
    bool IsInteractable() const;
    // Disabled when not interactable, pressed while the pointer's press is on this object, normal
    // otherwise (a phone has no hover).
    SelectionState currentSelectionState() const;
    // The graphic the tint falls on now, or null.
    Graphic* TintTarget() const;
    // The tint of the current state: white without a colour-tint transition.
    Color CurrentTint() const;
};

}  // namespace engine::ui
