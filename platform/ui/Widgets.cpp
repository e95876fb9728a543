/*
 * Gives toggles, sliders, dropdowns and scroll rects their behaviour. For toggles and sliders,
 * pointer input and calls from code meet in one private Set, which stores the value and refreshes
 * the visuals before it raises the event, so a listener sees the new state. A toggle and its group
 * call each other, and the toggle's early return on an unchanged value ends the exchange. A
 * dropdown builds its open list as temporary objects under the root canvas. A scroll rect reasons
 * in screen pixels and divides by the parent's scale to move its content.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace engine::ui {

// ---- toggle group -----------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::Members() const {
    // A fresh list, so a toggle that joins or leaves during a caller's loop does not disturb that
    // loop. The order is that of registration, and a toggle that was disabled and enabled again
    // goes to the end.
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto active = ActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool oldAllow = allowSwitchOff;
    // Without this the last toggle would turn itself back on in Toggle::Set. The old setting
    // returns after the loop, so listeners called meanwhile see true.
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, sendCallback);
    allowSwitchOff = oldAllow;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Both SetGroup and OnEnable register, so a repeated call must not add a second entry. Handles
    // of destroyed toggles are dropped on the way.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    for (const auto& h : toggles_)
        if (h.get() == &toggle) return;
    toggles_.push_back(toggle.HandleAs<Toggle>());
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; });
}

// The toggle must already be on and registered. Each other one, on being switched off, asks
// whether any toggle is still on; finding this one, it stays off.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : Members())
        if (t != &toggle && t->isOn()) t->Set(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
    const auto members = Members();
    // Picks the earliest registered member, with notice, when an empty choice is not allowed.
    if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) members.front()->Set(true, true);
    // Read again because the call above may have changed who is on. The loop starts at 1 to keep
    // the first, and it runs even when allowSwitchOff is set.
    const auto active = ActiveToggles();
    for (size_t i = 1; i < active.size(); ++i) active[i]->Set(false, true);
}

// ---- toggle -----------------------------------------------------------------------------------

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before joining the new one, so that two groups never both list this
    // toggle.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group ? group->HandleAs<ToggleGroup>() : Handle<ToggleGroup>();
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    // A toggle that arrives switched on wins: the others in the group go off.
    if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    ShowGraphic();
    ToggleGroup* g = group_.get();
    if (!g) return;
    // Registering comes first so that the others find this toggle among the members when they
    // check whether any is on.
    g->RegisterToggle(*this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
}

void Toggle::OnDisable() {
    // Only the membership ends. The group handle and the on state stay for the next OnEnable.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Kept because the group may undo the change below, and then no event is due.
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Switching off the only toggle that is on lands here: no other is on and
            // allowSwitchOff is false, so it goes back on. The value then equals the one before
            // and onValueChanged stays silent.
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // Raised after the group has settled, so the toggles switched off report before the one
    // switched on.
    if (notify && isOn_ != before) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get()) {
        Color c = g->color();
        c.a = isOn_ ? 1.0f : 0.0f;
        g->SetColor(c);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // A listener of onValueChanged may destroy this toggle. The handle is then empty and onClick
    // is not touched.
    const auto self = HandleAs<Toggle>();
    Set(!isOn_, true);
    if (self) onClick.Raise();
}

// ---- slider -----------------------------------------------------------------------------------

float Slider::Clamp(float v) const {
    // Rounds before clamping, so a bound that is not whole can still be the result: 3 in a range
    // up to 2.5 gives 2.5.
    if (wholeNumbers_) v = std::nearbyint(v);
    // std::clamp needs its lower bound first, and min_ may exceed max_ while a range is being set
    // one end at a time.
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float clamped = Clamp(v);
    if (clamped == value_) {
        // The value can stay while the range changes: 5 in 0 to 10 is halfway, but after the
        // maximum becomes 20 it is a quarter, so the visuals must still move.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float min) {
    if (std::isnan(min) || min == min_) return;
    // Takes effect at once, so setting two ends can raise two events. Going from 0..1 to 5..10
    // with value 0, the new minimum gives 1 (clamped between 1 and 5), then the new maximum gives
    // 5.
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max) || max == max_) return;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Also holds for a reversed range: with minimum 10, maximum 0 and value 2.5 this is -7.5 / -10
    // = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    Set(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f), true);
}

// Maps a screen position to a share of the slider's screen rectangle. With x 100 and width 400, a
// pointer at 200 gives 0.25, or 0.75 from right to left. Positions past the ends are clamped by
// SetNormalizedValue.
void Slider::SetFromPointer(Vec2 p) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
        case Direction::RightToLeft:
            // A rectangle without width cannot be divided by; the value stays as it is.
            if (r.width <= 0) return;
            t = (p.x - r.x) / r.width;
            if (direction == Direction::RightToLeft) t = 1 - t;
            break;
        case Direction::BottomToTop:
        case Direction::TopToBottom:
            if (r.height <= 0) return;
            t = (p.y - r.y) / r.height;
            if (direction == Direction::TopToBottom) t = 1 - t;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() const {
    const float n = normalizedValue();
    const bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Replaces only the coordinate on the slider's axis, so the anchors across it keep their
    // layout.
    auto along = [&](Vec2 v, float value) {
        if (horizontalAxis)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, and the handle sits at 0.3 or
        // 0.7.
        Vec2 min = along(fill->anchorMin(), reversed ? 1 - n : 0);
        Vec2 max = along(fill->anchorMax(), reversed ? 1 : n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // Asks for dragging without the usual threshold, so that small movements count too.
    eventData.useDragThreshold = false;
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked again on each drag event, since the slider may be switched off while held.
    if (!IsInteractable()) return;
    SetFromPointer(eventData.position);
}

// ---- dropdown ---------------------------------------------------------------------------------

void Dropdown::Set(int value, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return;
    const int clamped = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    // The first options added to an empty list give value_ something to show, so the caption must
    // be refreshed though the value stays.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // False for an empty list, where value_ is 0 but has no option; caption and image are then
    // cleared.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* caption = captionText.get())
        caption->SetText(has ? options[static_cast<size_t>(value_)].text : "");
    if (Image* image = captionImage.get())
        image->SetSprite(has ? options[static_cast<size_t>(value_)].image : nullptr);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Show();
}

namespace {

// Each object gets a canvas with its own sorting order. The list uses 30000 and the blocker 29999,
// so the list ranks just above it.
GameObject& ListObject(const std::string& name, Transform& parent, int sortingOrder) {
    GameObject& object = GameObject::Create(name, &parent);
    object.SetLayer(Layers::UI);
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = sortingOrder;
    return object;
}

}  // namespace

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) root = c;
    const auto* ownRect = gameObject().GetComponent<RectTransform>();
    if (!root || !ownRect) return;
    // The buttons hang under the root canvas, not under the dropdown, so they may outlive it.
    // Their callbacks hold this handle and check it.
    const auto self = HandleAs<Dropdown>();

    // The blocker takes every click outside the list and closes it, as on a phone.
    GameObject& blocker = ListObject("Blocker", root->transform(), 29999);
    blocker.GetComponent<RectTransform>()->Stretch();
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<Button>().onClick.Subscribe([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker.handle();

    // Below the dropdown, or above it when it would leave the screen.
    const Rect own = ownRect->ScreenRect();
    const float height = itemHeight * static_cast<float>(options.size());
    GameObject& list = ListObject("Dropdown List", root->transform(), 30000);
    auto* listRect = list.GetComponent<RectTransform>();
    listRect->SetAnchors({0, 0}, {0, 0});
    const bool below = own.y - height >= 0;
    // Pivot y 1 makes the anchored position name the list's top edge, and 0 its bottom edge, so
    // this choice and the y set below must switch together.
    listRect->SetPivot({0, below ? 1.0f : 0.0f});
    listRect->SetSizeDelta({own.width, height});
    listRect->SetAnchoredPosition({own.x, below ? own.y : own.y + own.height});
    list.AddComponent<Image>();
    list_ = list.handle();

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &list.transform());
        item.SetLayer(Layers::UI);
        auto& rt = item.AddComponent<RectTransform>();
        // Items span the list's width and hang from its top edge: with an item height of 40, item
        // 2 starts at -80.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, itemHeight});
        rt.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item.AddComponent<Image>().SetSprite(options[i].image);
        item.AddComponent<Text>().SetText(options[i].text);
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.Subscribe([self, index] {
            if (!self) return;
            self->SetValue(index);
            // Checked a second time, because a listener reached through SetValue may have
            // destroyed the dropdown.
            if (self) self->Hide();
        });
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) GameObject::Destroy(*list);
    if (GameObject* blocker = blocker_.get()) GameObject::Destroy(*blocker);
    // Cleared at once, so a second Hide finds nothing to destroy.
    list_.Reset();
    blocker_.Reset();
}

// ---- scroll rect ------------------------------------------------------------------------------

namespace {

// Pixels per unit of the parent, which turns screen distances into anchored ones. Without a parent
// rectangle it is 1, and a zero scale becomes 1 because callers divide by it.
Vec2 ParentScale(const RectTransform& rect) {
    const Transform* parent = rect.transform().parent();
    const RectTransform* p = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    Vec2 s = p ? p->ScreenScale() : Vec2{1, 1};
    if (s.x == 0) s.x = 1;
    if (s.y == 0) s.y = 1;
    return s;
}

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.get()) return v->ScreenRect();
    const auto* own = gameObject().GetComponent<RectTransform>();
    return own ? own->ScreenRect() : Rect{};
}

Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    const RectTransform* c = content.get();
    if (!c || movementType == MovementType::Unrestricted) return {};
    const Rect view = ViewRect();
    Rect bounds = c->ScreenRect();
    bounds.x += delta.x;
    bounds.y += delta.y;
    // Content smaller than the view counts as view-sized around its pivot, so it stays inside.
    const Vec2 pivot = c->pivot();
    if (bounds.width < view.width) {
        // Content 60 wide in a view of 100 with pivot 0.5 grows by 20 on both sides, so a zero
        // offset means centred.
        bounds.x -= (view.width - bounds.width) * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        bounds.y -= (view.height - bounds.height) * pivot.y;
        bounds.height = view.height;
    }
    Vec2 offset{};
    // A gap at the low end gives a negative offset, one at the high end a positive one. In a view
    // of 0 to 100, content at 10 to 210 returns -10 and content at -150 to 50 returns 50. The
    // small tolerance ignores rounding noise.
    auto axisOffset = [](float viewMin, float viewMax, float min, float max) {
        const float minOffset = viewMin - min;
        const float maxOffset = viewMax - max;
        if (minOffset < -0.001f) return minOffset;
        if (maxOffset > 0.001f) return maxOffset;
        return 0.0f;
    };
    if (horizontal) offset.x = axisOffset(view.x, view.x + view.width, bounds.x, bounds.x + bounds.width);
    if (vertical) offset.y = axisOffset(view.y, view.y + view.height, bounds.y, bounds.y + bounds.height);
    return offset;
}

void ScrollRect::MoveContent(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    // No movement, no event.
    if (p == current) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From where the finger went down, so the drag threshold's first pixels are not lost.
    pointerStart_ = eventData.pressPosition;
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    const Vec2 scale = ParentScale(*c);
    const Vec2 moved = eventData.position - pointerStart_;
    // Measured from the start of the drag, not added up per event. A finger 50 pixels past the end
    // must come back those 50 before the content follows again.
    Vec2 target{contentStart_.x + moved.x / scale.x, contentStart_.y + moved.y / scale.y};
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    // ClampOffset works from the content's present place in pixels, hence the difference times the
    // scale. At scale 2, a step of 30 units is 60 pixels; if only 40 fit, the offset of -20 takes
    // 10 units off.
    const Vec2 offset = ClampOffset({(target.x - current.x) * scale.x, (target.y - current.y) * scale.y});
    target = {target.x + offset.x / scale.x, target.y + offset.y / scale.y};
    MoveContent(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    const Rect view = ViewRect();
    const Rect bounds = c->ScreenRect();
    const float hidden = Size(bounds, axis) - Size(view, axis);
    // Content that fits has no scroll range, so the answer is one end or the other.
    if (hidden <= 0) return Min(view, axis) > Min(bounds, axis) ? 1.0f : 0.0f;
    // View 0 to 100 and content -75 to 225 hide 200, which gives 75 / 200 = 0.375. Unrestricted
    // content can give values outside 0 to 1.
    return (Min(view, axis) - Min(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || std::isnan(value)) return;
    const Rect view = ViewRect();
    const Rect bounds = c->ScreenRect();
    const float hidden = Size(bounds, axis) - Size(view, axis);
    // The inverse of NormalizedOnAxis: 0.375 with 200 hidden puts the content's low edge 75 below
    // the view's. The value is used as given, not limited to 0 to 1.
    const float wantedMin = Min(view, axis) - value * hidden;
    const float screenDelta = wantedMin - Min(bounds, axis);
    const Vec2 scale = ParentScale(*c);
    Vec2 p = c->anchoredPosition();
    if (axis == 0)
        p.x += screenDelta / scale.x;
    else
        p.y += screenDelta / scale.y;
    // Setting a position moves the content on that axis even when dragging there is switched off.
    if (p == c->anchoredPosition()) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Raise(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Each axis raises its own event, so a change on both raises two, the first still with the old
    // y.
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedOnAxis(0, x);
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedOnAxis(1, y);
}

}  // namespace engine::ui
