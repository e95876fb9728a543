#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Camera.h"

// Keeps an orthographic camera's horizontal extent that of a 1080 x 1920 screen, once, when it wakes.
class FixCamSize : public engine::Component {
  public:
    static constexpr float DefaultWidth = 1080;
    static constexpr float DefaultHeight = 1920;

    engine::Handle<engine::Camera> cam;
    float defaultSize = 0;

    void UpdateCamSize();

  protected:
    void Awake() override;
};
