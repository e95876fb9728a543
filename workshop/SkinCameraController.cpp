#include "workshop/SkinCameraController.h"

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "simulator/InputManager.h"

void SkinCameraController::Update() {
    if (engine::Input::touchCount() >= 2) {
        isDrag = false;
        return;
    }
    const auto input = InputManager::Instance;
    if (!input) return;
    if (input->leftMouseClick) {
        isDrag = true;
        prevPosition = engine::Input::mousePosition();
        currentRotate = transform().localEulerAngles();
        isClickUi = Ozmira::GameUtility::IsPointerOverUIElement();
    }
    if (isDrag && !isClickUi && input->leftMouse) {
        const float travel = (prevPosition.y - engine::Input::mousePosition().y) * rotateSpeed;
        transform().SetLocalEulerAngles(currentRotate + engine::Vec3{0, 1, 0} * travel);
    }
    if (input->leftMouseUp) {
        isClickUi = false;
        isDrag = false;
    }
}
