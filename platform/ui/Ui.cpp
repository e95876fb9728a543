#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetResolution(int width, int height) {
    g_width = width;
    g_height = height;
}

}  // namespace engine

namespace engine::ui {

Rect RectTransform::ParentScreenRect() const {
    const Transform* parent = gameObject().transform().parent();
    if (parent && !gameObject().GetComponent<Canvas>()) {
        if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->ScreenRect();
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::rect() const {
    const Rect parent = ParentScreenRect();
    const float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::ScreenRect() const {
    if (gameObject().GetComponent<Canvas>())
        return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Rect parent = ParentScreenRect();
    const Rect local = rect();
    // The pivot sits at the anchors' reference point plus the anchored position.
    const float refX = parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
    const float refY = parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    const Vec3 scale = gameObject().transform().localScale();
    const float pivotX = refX + anchoredPosition_.x;
    const float pivotY = refY + anchoredPosition_.y;
    return {pivotX + local.x * scale.x, pivotY + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>()) alpha *= g->alpha();
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace engine::ui
