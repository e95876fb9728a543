#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

// The rig's camera control, in a namespace of its own so its name cannot meet the test framework's.
namespace rig {

// Flips a camera's aspect ratio each call.
class Test : public engine::Component {
  public:
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::ui::Canvas> canvas;

    void FixAspectCam();
};

}  // namespace rig
