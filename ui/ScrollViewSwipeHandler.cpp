/*
 * Snaps a dragged column of pages to a marker. The end of a drag picks the nearest page, raises
 * OnFocus with it and then slides the content. Both focus methods work by moving the content by
 * the gap between page and marker, since the page moves along with its parent.
 */
#include "ui/ScrollViewSwipeHandler.h"

#include "platform/tween/TransformTweens.h"

void ScrollViewSwipeHandler::OnDrag(engine::ui::PointerEventData&) {}

void ScrollViewSwipeHandler::OnEndDrag(engine::ui::PointerEventData&) {
    // With no page there is nothing to snap to.
    engine::Transform* nearest = GetNearestElement();
    if (!nearest) return;
    // Subscribers run before the slide below starts, with the content still where the drag left
    // it.
    OnFocus.Raise(*nearest);
    FocusTransform(*nearest);
}

engine::Transform* ScrollViewSwipeHandler::GetNearestElement() const {
    const engine::ui::RectTransform* content = contentRect.get();
    const engine::GameObject* marker = target.get();
    if (!content || !marker) return nullptr;
    const engine::Vec3 at = marker->transform().position();
    engine::Transform* nearest = nullptr;
    // Stands for "none yet": the first page closer than this replaces it.
    float best = 1e10f;
    for (engine::Transform* child : content->transform().children()) {
        const float distance = (child->position() - at).Magnitude();
        if (distance < best) {
            best = distance;
            nearest = child;
        }
    }
    return nearest;
}

void ScrollViewSwipeHandler::FocusTransform(engine::Transform& focusTransform) {
    engine::ui::RectTransform* content = contentRect.get();
    const engine::GameObject* marker = target.get();
    if (!content || !marker) return;
    // With the content at y 100, the marker at 300 and the page at 250, the target is 100 + 50 =
    // 150, which carries the page up to 300.
    const float to =
        content->transform().position().y + (marker->transform().position().y - focusTransform.position().y);
    engine::Tweens::MoveY(content->transform(), to, kFocusSeconds).SetUpdate(engine::UpdateType::Unscaled);
}

void ScrollViewSwipeHandler::FocusSetTransform(engine::Transform& focusTransform) {
    engine::ui::RectTransform* content = contentRect.get();
    const engine::GameObject* marker = target.get();
    if (!content || !marker) return;
    engine::Transform& moving = content->transform();
    const float dx = marker->transform().position().x - focusTransform.position().x;
    // The gap is measured along world x but applied along the content's own right axis; for
    // unrotated content the two are the same.
    moving.SetPosition(moving.position() + moving.right() * dx);
}
