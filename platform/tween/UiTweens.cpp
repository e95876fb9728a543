/*
 * Builds tweens on UI properties from a pair of small lambdas, one reading the property and one
 * writing it. The lambdas hold a raw pointer to the target, so the shared helper also passes on
 * the target's liveness token, which the engine checks before it steps a top-level tween.
 */
#include "platform/tween/UiTweens.h"

namespace engine::Tweens {
namespace {

// The target's address doubles as the id that TweenEngine::KillTweensOf and its siblings match. A
// setter here captures one pointer, so with 8-byte pointers a float tween needs 8 + 4 + 4 = 16
// bytes and fits in its state's values.
template <class T, class Target, class Getter, class Setter>
Tween Value(Target& target, Getter getter, Setter setter, T end, float seconds) {
    using Core = engine::detail::ValueTween<T, Getter, Setter>;
    return engine::detail::StartTween(std::make_unique<Core>(std::move(getter), std::move(setter), end),
                                      seconds, &target, target.LivenessToken());
}

}  // namespace

Tween Fade(ui::CanvasGroup& group, float toAlpha, float seconds) {
    ui::CanvasGroup* g = &group;
    return Value(
        group, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, toAlpha, seconds);
}

Tween Fade(ui::Graphic& graphic, float toAlpha, float seconds) {
    ui::Graphic* g = &graphic;
    // Reads the colour again on each write, so changes made to r, g and b during the fade are
    // kept.
    auto set = [g](float a) {
        engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
    };
    return Value(
        graphic, [g] { return g->color().a; }, set, toAlpha, seconds);
}

// Writes alpha too, so beside a Fade on the same graphic the tween stepped last in a frame decides
// it.
Tween Color(ui::Graphic& graphic, engine::Color to, float seconds) {
    ui::Graphic* g = &graphic;
    return Value(
        graphic, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, to, seconds);
}

Tween FillAmount(ui::Image& image, float to, float seconds) {
    ui::Image* i = &image;
    return Value(
        image, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to, seconds);
}

Tween AnchorPos(ui::RectTransform& rect, Vec2 to, float seconds) {
    ui::RectTransform* r = &rect;
    return Value(
        rect, [r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, to, seconds);
}

Tween AnchorPosX(ui::RectTransform& rect, float to, float seconds) {
    ui::RectTransform* r = &rect;
    // y is read at write time, which lets AnchorPosX and AnchorPosY run together on one rect.
    auto set = [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); };
    return Value(
        rect, [r] { return r->anchoredPosition().x; }, set, to, seconds);
}

Tween AnchorPosY(ui::RectTransform& rect, float to, float seconds) {
    ui::RectTransform* r = &rect;
    auto set = [r](float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); };
    return Value(
        rect, [r] { return r->anchoredPosition().y; }, set, to, seconds);
}

Tween SizeDelta(ui::RectTransform& rect, Vec2 to, float seconds) {
    ui::RectTransform* r = &rect;
    return Value(
        rect, [r] { return r->sizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, to, seconds);
}

}  // namespace engine::Tweens
