#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Turns its object about the vertical axis by the vertical drag of a press, in the skin scene; a press
// that began over the UI does not turn it.
class SkinCameraController : public engine::Component {
  public:
    float rotateSpeed = 0.1f;  // degrees per screen pixel of vertical drag

    engine::Vec3 prevPosition;
    engine::Vec3 currentRotate;
    bool isClickUi = false;
    bool isDrag = false;

  protected:
    void Update() override;
};
