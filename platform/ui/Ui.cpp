/*
 * Turns rectangles described by anchors, pivot and size delta into pixels on the screen, and
 * decides whether a widget can be pressed and how it is tinted. Layout is worked out on demand: a
 * query walks up the parent rectangles, then comes back down, writing Transform positions on the
 * way. The same walk takes a move made directly on a Transform back into the anchored position.
 * The screen size is shared state that the walk reads afresh. Widget state combines the widget's
 * own flags, the canvas groups above it and the pointer's current press.
 */
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneChanges.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetResolution(int width, int height) {
    g_width = width;
    g_height = height;
}

}  // namespace engine

namespace engine::ui {

namespace {

Vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The cast is unchecked, so T must be the class that carries this kind of tag.
template <class T>
T* Tagged(const GameObject& object, detail::UiKind kind) {
    return static_cast<T*>(detail::UiTag::First(object, kind));
}

}  // namespace

// ---- tags -------------------------------------------------------------------------------------

namespace detail {

Component* UiTag::First(const GameObject& object, UiKind kind, bool passDestroying) {
    UiKind k;
    // Find writes k only when it returns true, so the test on k has to come after it.
    for (const auto& c : object.components())
        if (Find(c.get(), k) && k == kind && !(passDestroying && c->IsDestroying())) return c.get();
    return nullptr;
}

}  // namespace detail

// ---- canvas -----------------------------------------------------------------------------------

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself. Canvases are found at any depth
    // above, whether enabled or not.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Tagged<Canvas>(t->gameObject(), detail::UiKind::Canvas)) return false;
    return true;
}

// ---- rect transform ---------------------------------------------------------------------------

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = Tagged<Canvas>(gameObject(), detail::UiKind::Canvas);
    return canvas && canvas->isRootCanvas();
}

// Looks one level up only: a plain object in between cuts this rectangle off from the ones above
// it.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? Tagged<RectTransform>(parent->gameObject(), detail::UiKind::RectTransform) : nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (min != anchorMin_ || max != anchorMax_) SceneChanges::Note();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Sync();
    if (pivot != pivot_) SceneChanges::Note();
    pivot_ = pivot;
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Takes in a pending Transform move before p is stored. Without it, a Transform moved from 150
    // to 170 with reference 100 would make the closing Sync set the anchored position to 70 and
    // lose p.
    Sync();
    if (p != anchoredPosition_) SceneChanges::Note();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    if (s != sizeDelta_) SceneChanges::Note();
    sizeDelta_ = s;
    Sync();
}

void RectTransform::Place(Vec2 anchoredPosition, Vec2 size, Vec2 anchor) {
    Sync();
    // With both anchors on one point the parent's share of the size is zero, so the size delta is
    // the full size.
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = size;
    SceneChanges::Note();
    Sync();
}

void RectTransform::Stretch() {
    Sync();
    // Anchors on the parent's corners with a zero delta cover the parent exactly, whatever the
    // pivot: the reference point and the rectangle's own offset both shift with it and cancel out.
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    SceneChanges::Note();
    Sync();
}

Rect ScreenFrame::ScreenRect() const {
    Rect r{pivot.x + rect.x * scale.x, pivot.y + rect.y * scale.y, rect.width * scale.x,
           rect.height * scale.y};
    // A mirrored object still covers a rectangle.
    if (r.width < 0) {
        // The corner must move before the width changes sign. With x 600 and width -200 the result
        // is x 400 and width 200.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

ScreenFrame ScreenFrame::Screen() {
    return {{0, 0}, {1, 1}, {0, 0, ScreenSize().x, ScreenSize().y}};
}

// Computes the frame and also moves the Transform to match, although the method is const. The
// parent frame passed in must be up to date, because the local position is derived from it.
ScreenFrame RectTransform::FrameIn(const ScreenFrame& parent) const {
    Transform& t = transform();
    if (IsRootCanvas()) {
        const Vec2 screen = ScreenSize();
        // A root canvas ignores its anchors and size delta and always fills the screen. With pivot
        // (0.5, 0.5) on 1080 by 1920 its position becomes (540, 960), and z is kept.
        const Vec3 want{screen.x * pivot_.x, screen.y * pivot_.y, t.position().z};
        if (!t.parent()) {
            if (t.localPosition() != want) t.SetLocalPosition(want);
        } else if (t.position() != want) {
            t.SetPosition(want);
        }
        // A canvas scaler lays the canvas out in its own units: the screen divided by its scale.
        const float scale = CanvasScaler::ScaleFactorOf(gameObject());
        const Vec2 size{screen.x / scale, screen.y / scale};
        // At scale 1.5 and a centred pivot, 1080 by 1920 pixels become 720 by 1280 units starting
        // at (-360, -640). Multiplying by the scale gives the full screen back.
        return {{want.x, want.y}, {scale, scale}, {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}};
    }
    // Size from the anchors' share of the parent plus the size delta; the pivot sits at the anchors'
    // reference point plus the anchored position.
    const Rect& p = parent.rect;
    // A parent 800 wide with anchors at 0.25 and 0.75 and a size delta of -20 gives 400 - 20 =
    // 380.
    const float w = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    const Vec2 reference{p.x + p.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                         p.y + p.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    const Vec3 local = t.localPosition();
    // A local position other than the one last written here means that someone moved the
    // Transform. It is measured from the reference of that time, so a parent resized since then is
    // not mistaken for part of the move.
    if (synced_ && (local.x != writtenLocal_.x || local.y != writtenLocal_.y))
        anchoredPosition_ = Vec2{local.x, local.y} - writtenReference_;
    const Vec2 want = reference + anchoredPosition_;
    // On the first pass the stored anchored position wins over whatever the Transform held. Later
    // passes write only on a difference.
    if (!synced_ || want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
    writtenLocal_ = want;
    writtenReference_ = reference;
    synced_ = true;

    const Vec3 own = t.localScale();
    ScreenFrame frame;
    frame.rect = {-pivot_.x * w, -pivot_.y * h, w, h};
    if (ParentRect()) {
        // The object's own scale does not move its own pivot; it applies only to what lies inside.
        frame.pivot = {parent.pivot.x + want.x * parent.scale.x, parent.pivot.y + want.y * parent.scale.y};
        frame.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
    } else {
        // Under a plain object the Transform places it.
        const Vec3 world = t.position();
        frame.pivot = {world.x, world.y};
        frame.scale = {own.x, own.y};
    }
    return frame;
}

// Recurses to the top before laying out this rectangle, so ancestors are settled first. A root
// canvas ends the climb.
ScreenFrame RectTransform::Frame() const {
    if (IsRootCanvas()) return FrameIn(ScreenFrame::Screen());
    const RectTransform* parent = ParentRect();
    return FrameIn(parent ? parent->Frame() : ScreenFrame::Screen());
}

// Run for its effects on the Transform and the anchored position; the frame itself is dropped.
void RectTransform::Sync() const {
    Frame();
}

Rect RectTransform::rect() const {
    return Frame().rect;
}
Vec2 RectTransform::ScreenScale() const {
    return Frame().scale;
}
Vec2 RectTransform::ScreenPivot() const {
    return Frame().pivot;
}
Rect RectTransform::ScreenRect() const {
    if (IsRootCanvas()) return {0, 0, ScreenSize().x, ScreenSize().y};
    return Frame().ScreenRect();
}

// ---- canvas group -----------------------------------------------------------------------------

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // Begins with the object itself. One enabled group that is not interactable blocks everything
    // beneath it, and an inner group cannot lift that.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

// ---- widgets ----------------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Tested before the press, so a widget switched off while held shows as disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    const GameObject* pressed = EventSystem::Current().pointer().pointerPress.get();
    return pressed == &gameObject() ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::TintTarget() const {
    // An explicit target wins over the object's own graphic.
    if (targetGraphic) return targetGraphic.get();
    return static_cast<Graphic*>(detail::UiTag::First(gameObject(), detail::UiKind::Graphic));
}

Color Selectable::CurrentTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too, and nothing is clamped here: 200/255 with a multiplier of 2
    // gives about 1.57.
    return {tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier, tint.b * colors.colorMultiplier,
            tint.a * colors.colorMultiplier};
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // The sprite's size is the final size only when the anchors coincide; spread anchors add their
    // share of the parent.
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->SetSizeDelta({sprite_->GetRect().width, sprite_->GetRect().height});
}

}  // namespace engine::ui
