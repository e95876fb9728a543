#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

// A two-finger pinch moves the main camera along its depth: spreading the fingers moves it forward,
// up to 5 units beyond where it started; pinching moves it back, never behind its start.
class CameraController : public engine::Component {
  public:
    static constexpr float kMaxForward = 5;

    float speedModifyDistance = 0.01f;  // camera units per pixel of pinch
    engine::Handle<engine::Camera> cam;
    engine::Touch touch1;
    engine::Touch touch2;
    float beginDis = 0;
    engine::Vec3 defaultCamPos;
    engine::Vec3 currentCamPos;
    bool isDoubleTouch = false;

  protected:
    void Start() override;
    void Update() override;
};
