#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

// Lays out the active children of its object in a row (left to right) or a column (top to bottom), in
// sibling order, each keeping its own size and centred across the axis; children without a rectangle
// are left alone. With content sizing the object's own rectangle takes the length of what it holds
// along the axis, so a scroll row made of buttons built at run time scrolls exactly over them.
//
// The layout follows the children every frame, after the per-frame calls, so a child made or turned on
// during a frame is in its place when the frame ends; code that needs the places at once calls
// SetLayout.
class LayoutGroup : public Component {
  public:
    enum class Axis { Horizontal, Vertical };
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    Axis axis = Axis::Horizontal;
    Padding padding;
    float spacing = 0;
    // Resize the object's rectangle along the axis to hold the children and the padding.
    bool contentSizing = true;

    void SetLayout();

  protected:
    void LateUpdate() override { SetLayout(); }
};

}  // namespace engine::ui
