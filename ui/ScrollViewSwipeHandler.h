#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

// Ends a drag of a column of pages by sliding the page nearest to a fixed marker onto it. The drag
// itself moves the content through a scroll rect beside this component.
class ScrollViewSwipeHandler : public engine::Component,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
  public:
    static constexpr float kFocusSeconds = 0.3f;

    // The moving content; its children are the pages.
    engine::Handle<engine::ui::RectTransform> contentRect;
    // The marker a focused page lines up with.
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::ui::RectTransform> focus;  // not read by the game
    int maxChapter = 0;                               // not read by the game
    // Raised with the page chosen at the end of a drag.
    engine::Event<engine::Transform&> OnFocus;

    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    // The page nearest to the marker (the first of equally near ones); none without pages.
    engine::Transform* GetNearestElement() const;
    // Slides the content so the page lines up vertically with the marker, on unscaled time.
    void FocusTransform(engine::Transform& focusTransform);
    // Moves the content at once so the page lines up horizontally with the marker.
    void FocusSetTransform(engine::Transform& focusTransform);
};
