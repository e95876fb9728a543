#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "workshop/DragTurnController.h"

namespace engine {
class Camera;
}

// Turns its object about the vertical axis by the vertical drag of a press in the painting scene. A
// press that hits a paintable part of the gun is left to the painting tool and never rotates. Any other
// press switches the painting tools off until it ends, so a turn never leaves paint. A press that began
// over the UI never turns the gun, and the tools themselves never paint with it.
class CustomSkinCameraController : public DragTurnController {
  public:
    // Half-extent on every axis of the box the press hit test casts; the spray sound uses it too.
    static inline float offsetCast = 0.15f;

    bool isClickWeapon = false;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool IsClickWeapon();

    engine::Handle<engine::Camera> mainCamera;
};
