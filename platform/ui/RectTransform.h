#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

// The rectangle of a UI object, placed inside its parent's rectangle by anchors, pivot, an anchored
// position and a size delta, as the usual engine does. Screen coordinates: pixels, origin lower left.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Centred anchor with a fixed size: the common case for authored widgets.
    void Place(Vec2 anchoredPosition, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        anchorMin_ = anchorMax_ = anchor;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = size;
    }
    // Stretches over the whole parent.
    void Stretch() {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        anchoredPosition_ = {};
        sizeDelta_ = {};
    }

    // The rectangle relative to the pivot (x, y is its lower-left corner), as `rect` in the usual engine.
    Rect rect() const;
    // The rectangle on the screen.
    Rect ScreenRect() const;

private:
    Rect ParentScreenRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
