/*
 * Sorts each press into one on the gun or one beside it, and turns the object only for the latter.
 * The press frame records the start and switches the tools off if the gun was missed; the release
 * frame clears the flags and restores the tool of the current state.
 */
#include "workshop/CustomSkinCameraController.h"

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "simulator/InputManager.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/PaintableHitTest.h"

using Ozmira::GameUtility;

void CustomSkinCameraController::Start() {
    if (engine::Camera* camera = GameUtility::Camera()) mainCamera = camera->HandleAs<engine::Camera>();
}

void CustomSkinCameraController::Update() {
    const InputManager* input = DragInput();
    if (!input) return;
    if (input->leftMouseClick) {
        // Must come before the hit test, which casts from the press position stored here.
        BeginDrag();
        isClickWeapon = IsClickWeapon();
        if (!isClickWeapon) {
            if (auto manager = CustomSkinManager::Instance) manager->DisableAllTools();
        }
    }
    if (!isDrag) return;
    // Both flags were fixed at the press, so dragging onto the gun or UI later does not stop the
    // turn.
    if (!isClickWeapon && !isClickUi && input->leftMouse) TurnWithPointer();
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
