#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Camera.h"

// The prototype's pen: while the mouse button is held, the texel of the main texture under the mouse
// turns opaque black on the mesh it points at.
class LabelSpawner : public engine::Component {
  public:
    engine::Handle<engine::Camera> cam;

  protected:
    void Start() override;
    void Update() override;
};
