#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Where a rectangle lies on the screen: its pivot's screen point, the scale from its units to pixels,
// and its rectangle relative to the pivot in its own units.
struct ScreenFrame {
    Vec2 pivot{};
    Vec2 scale{1, 1};
    Rect rect{};

    Rect ScreenRect() const;
    // The screen itself as a parent: origin at the lower-left corner.
    static ScreenFrame Screen();
};

// The rectangle of a UI object, placed inside its parent's rectangle by anchors, pivot, an anchored
// position and a size delta, as the usual engine does. Screen coordinates: pixels, origin lower left.
//
// The object's Transform follows the layout: its local position is the pivot's place in the parent's
// rectangle (the parent's pivot is the origin), and a root canvas sits at its pivot's screen point, so
// a UI object's world position is its pivot on the screen. Moving the Transform (a tween of the
// position, a move to another object's position) moves the rectangle, and scales multiply down the
// tree. Rotation is not applied to rectangles.
class RectTransform : public Component {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Centred anchor with a fixed size: the common case for authored widgets.
    void Place(Vec2 anchoredPosition, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
    // Stretches over the whole parent.
    void Stretch();

    // The rectangle relative to the pivot (x, y is its lower-left corner), as `rect` in the usual
    // engine: in the object's own units, before any scale.
    Rect rect() const;
    // The rectangle on the screen.
    Rect ScreenRect() const;
    // The pivot's point on the screen, and the scale from this object's units to screen pixels.
    Vec2 ScreenPivot() const;
    Vec2 ScreenScale() const;
    // A root canvas fills the screen whatever its own fields say.
    bool IsRootCanvas() const;

    // Brings the Transform and the layout into agreement; every read and write does this, so only
    // code that reads the Transform of a UI object directly may want to call it.
    void Sync() const;

    // This rectangle's frame given its parent rectangle's frame (ScreenFrame::Screen() without one),
    // syncing the Transform on the way: for code that walks a UI tree from the top.
    ScreenFrame FrameIn(const ScreenFrame& parent) const;
    ScreenFrame Frame() const;

  private:
    RectTransform* ParentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // What the last sync wrote to the Transform, to tell a move of the Transform from a layout change.
    mutable bool synced_ = false;
    mutable Vec2 writtenLocal_{};
    mutable Vec2 writtenReference_{};
    detail::UiTag uiTag_{this, detail::UiKind::RectTransform};
};

}  // namespace engine::ui
