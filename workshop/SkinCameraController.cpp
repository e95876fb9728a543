/*
 * Handles press, hold and release in that order each frame; the release clears both flags, so a
 * press over the UI does not block the next drag.
 */
#include "workshop/SkinCameraController.h"

#include "simulator/InputManager.h"

void SkinCameraController::Update() {
    const InputManager* input = DragInput();
    if (!input) return;
    if (input->leftMouseClick) BeginDrag();
    if (isDrag && !isClickUi && input->leftMouse) TurnWithPointer();
    if (input->leftMouseUp) {
        isClickUi = false;
        isDrag = false;
    }
}
