#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class InputManager;

// What the two drag-to-turn controllers share: a press notes where it began, and while it lasts its
// object turns about the vertical axis by the finger's vertical travel since then.
class DragTurnController : public engine::Component {
  public:
    float rotateSpeed = 0.1f;  // degrees per screen pixel of vertical drag

    engine::Vec3 prevPosition;   // pointer position at the press, screen pixels
    engine::Vec3 currentRotate;  // local Euler angles at the press
    bool isClickUi = false;
    bool isDrag = false;

  protected:
    // The input of this frame, or none: without an input manager, or while two or more fingers are down
    // (a pinch, which ends the drag).
    const InputManager* DragInput();
    // A press begins a drag from the pointer's position and the object's angles now.
    void BeginDrag();
    // Always measured from the press, so the angle follows the finger's height without drift.
    void TurnWithPointer();
};
