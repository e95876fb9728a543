#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetLayout() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    const bool row = axis == Axis::Horizontal;
    std::vector<RectTransform*> items;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) items.push_back(rect);
    }

    float length = row ? padding.left + padding.right : padding.top + padding.bottom;
    for (size_t i = 0; i < items.size(); ++i)
        length += (row ? items[i]->sizeDelta().x : items[i]->sizeDelta().y) + (i > 0 ? spacing : 0);
    // Values already in place are not set again: each set syncs the rectangle and its parents twice,
    // and this runs every frame. A read syncs once, so what a set would bring into agreement still is.
    if (contentSizing) {
        Vec2 size = own->sizeDelta();
        (row ? size.x : size.y) = length;
        if (size != own->sizeDelta())
            own->SetSizeDelta(size);
        else
            own->Sync();
    }

    // Children are anchored at the start edge of the axis and at the middle across it, offset by half
    // the padding difference across the axis.
    float cursor = row ? padding.left : padding.top;
    for (RectTransform* item : items) {
        const Vec2 size = item->sizeDelta();
        const Vec2 pivot = item->pivot();
        const Vec2 anchor = row ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
        const Vec2 place = row ? Vec2{cursor + pivot.x * size.x,
                                      (padding.bottom - padding.top) / 2 + (pivot.y - 0.5f) * size.y}
                               : Vec2{(padding.left - padding.right) / 2 + (pivot.x - 0.5f) * size.x,
                                      -(cursor + (1 - pivot.y) * size.y)};
        if (item->anchorMin() != anchor || item->anchorMax() != anchor) item->SetAnchors(anchor, anchor);
        if (item->anchoredPosition() != place) item->SetAnchoredPosition(place);
        cursor += (row ? size.x : size.y) + spacing;
    }
}

}  // namespace engine::ui
