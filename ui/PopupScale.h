#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Grows a popup's panel in and shrinks it away, on unscaled time.
class PopupScale : public engine::Component {
  public:
    engine::Vec3 scaleOutLower{1.08f, 0.95f, 1};
    float scaleOutLowerTime = 0.1f;
    float scaleOutHigherTime = 1;
    float scaleInTime = 0.3f;
    float scaleOutTime = 0.3f;
    // Grow in each time the panel is enabled.
    bool activeOnEnable = false;

    // From nothing to full size with an overshoot.
    void ScaleOut();
    // From the present size to nothing.
    void ScaleIn();
    // A squash, then an elastic spring back to full size.
    void SweetScaleOut();
    void SweetScaleIn();

  protected:
    void OnEnable() override;
};
