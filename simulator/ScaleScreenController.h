#pragma once

#include "platform/engine/Component.h"

// Makes the canvas scaler of its object match the screen's width on screens taller than the
// reference, its height on wider ones, and both equally at the reference shape.
class ScaleScreenController : public engine::Component {
  public:
    static constexpr float WIDTH_DEFAULT = 1080;
    static constexpr float HEIGHT_DEFAULT = 1920;

  protected:
    void Awake() override;
};
