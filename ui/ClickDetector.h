#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/physics/MouseEvents.h"

// Turns a short, still press on its object's collider into clickEvent: released within 0.1 s of
// game time, at the pixel where it began. A press that begins over the UI is not recorded.
class ClickDetector : public engine::Component, public engine::IMouseHandler {
  public:
    engine::Event<> clickEvent;
    // The pointer's screen position and the game time (scaled seconds) of the last recorded press.
    engine::Vec3 clickPos{};
    float clickTime = 0;

    void OnMouseDown() override;
    void OnMouseUp() override;
};
