#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

// Drags a content rectangle inside a viewport. Positions are normalised: (0, 0) shows the content's
// lower-left end, (1, 1) its upper-right end. onValueChanged is raised with the normalised position
// whenever the content moves.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    // The scroll rect's own rectangle when empty.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  private:
    Rect ViewRect() const;
    // How far the content must move so that it covers the viewport, after moving it by `delta`.
    Vec2 ClampOffset(Vec2 delta) const;
    void MoveContent(Vec2 anchoredPosition);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
};

}  // namespace engine::ui
