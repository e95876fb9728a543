/*
 * Supplies the drag steps a derived controller calls in turn: get input, begin at the press, then
 * turn.
 */
#include "workshop/DragTurnController.h"

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "simulator/InputManager.h"

const InputManager* DragTurnController::DragInput() {
    if (engine::Input::touchCount() >= 2) {
        // A second finger ends the drag, and null tells the caller to skip the frame.
        isDrag = false;
        return nullptr;
    }
    return InputManager::Instance.get();
}

void DragTurnController::BeginDrag() {
    isDrag = true;
    prevPosition = engine::Input::mousePosition();
    currentRotate = transform().localEulerAngles();
    isClickUi = Ozmira::GameUtility::IsPointerOverUIElement();
}

void DragTurnController::TurnWithPointer() {
    // Measured from the press, so frames do not add up: from y 300 to 200 at speed 0.5 gives 50
    // degrees.
    const float travel = (prevPosition.y - engine::Input::mousePosition().y) * rotateSpeed;
    transform().SetLocalEulerAngles(currentRotate + engine::Vec3{0, 1, 0} * travel);
}
