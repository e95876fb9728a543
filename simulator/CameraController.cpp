/*
 * Turns a two-finger pinch into a camera depth measured from the pinch's start. The first
 * two-touch frame records finger distance and camera position, later frames compute from those,
 * and any other touch count ends the gesture.
 */
#include "simulator/CameraController.h"

#include <algorithm>

#include "foundation/GameUtility.h"
#include "platform/engine/Transform.h"

void CameraController::Start() {
    if (engine::Camera* main = Ozmira::GameUtility::Camera()) cam = main->HandleAs<engine::Camera>();
    if (cam) defaultCamPos = cam->transform().localPosition();
}

void CameraController::Update() {
    if (engine::Input::touchCount() != 2) {
        isDoubleTouch = false;
        return;
    }
    if (!cam) return;
    touch1 = engine::Input::GetTouch(0);
    touch2 = engine::Input::GetTouch(1);
    if (!isDoubleTouch) {
        beginDis = (touch1.position - touch2.position).Length();
        currentCamPos = cam->transform().localPosition();
    }
    isDoubleTouch = true;
    if (touch1.phase != engine::TouchPhase::Moved && touch2.phase != engine::TouchPhase::Moved) return;
    // Fingers 200 pixels apart that spread to 500 give d = -3, so z grows by 3 before the clamp.
    const float d = (beginDis - (touch1.position - touch2.position).Length()) * speedModifyDistance;
    const float z = std::clamp(currentCamPos.z - d, defaultCamPos.z, defaultCamPos.z + kMaxForward);
    cam->transform().SetLocalPosition({currentCamPos.x, currentCamPos.y, z});
}
