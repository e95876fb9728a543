#include "workshop/CustomSkinCameraController.h"

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "simulator/InputManager.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/PaintableHitTest.h"

using Ozmira::GameUtility;

void CustomSkinCameraController::Start() {
    if (engine::Camera* camera = GameUtility::Camera()) mainCamera = camera->HandleAs<engine::Camera>();
}

void CustomSkinCameraController::Update() {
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
        isClickWeapon = IsClickWeapon();
        isClickUi = GameUtility::IsPointerOverUIElement();
        if (!isClickWeapon) {
            if (auto manager = CustomSkinManager::Instance) manager->DisableAllTools();
        }
    }
    if (!isDrag) return;
    // Always measured from the press, so the angle follows the finger's height without drift.
    if (!isClickWeapon && !isClickUi && input->leftMouse) {
        const float travel = (prevPosition.y - engine::Input::mousePosition().y) * rotateSpeed;
        transform().SetLocalEulerAngles(currentRotate + engine::Vec3{0, 1, 0} * travel);
    }
    if (input->leftMouseUp) {
        isDrag = false;
        isClickWeapon = false;
        isClickUi = false;
        if (auto manager = CustomSkinManager::Instance) manager->SetupToolWithState();
    }
}

bool CustomSkinCameraController::IsClickWeapon() {
    // The cached camera may have gone with its scene; look again rather than test against nothing.
    if (!mainCamera) {
        if (engine::Camera* camera = GameUtility::Camera()) mainCamera = camera->HandleAs<engine::Camera>();
    }
    const engine::Camera* camera = mainCamera.get();
    return camera && BoxCastHitsPaintable(*camera, {prevPosition.x, prevPosition.y}, offsetCast);
}
