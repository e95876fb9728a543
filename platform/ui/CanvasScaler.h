#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Scales a root canvas with the screen: the canvas is laid out at a reference resolution and scaled to
// the screen, matching its width (0), its height (1) or a blend of both in logarithmic steps. At the
// reference size the scale is 1 and nothing moves.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for the screen as it is now.
    float ScaleFactor() const;
    // The scale factor of the scaler on `canvas`'s object, or 1 without one.
    static float ScaleFactorOf(const GameObject& canvas);

  private:
    detail::UiTag uiTag_{this, detail::UiKind::CanvasScaler};
};

}  // namespace engine::ui
