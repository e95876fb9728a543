/*
 * Turns pointer down and up into scale tweens on the element's own rect, both through ScaleTo,
 * which does nothing while rect is empty.
 */
#include "simulator/PressDetector.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

void PressDetector::Start() {
    rect = GetComponentHandle<engine::ui::RectTransform>();
    // Overwrites whatever downScale held, so a change to the pressed size belongs in the two
    // per-type scales.
    downScale = scaleType == ScaleType::Sweet ? sweetDownScale : normalDownScale;
}

void PressDetector::OnPointerDown(engine::ui::PointerEventData&) {
    ScaleTo(downScale, timeScaleDown, engine::Ease::OutQuad);
}

void PressDetector::OnPointerUp(engine::ui::PointerEventData&) {
    // The resting scale is taken to be one, whatever the scale was before the press.
    ScaleTo(engine::Vec3::One(), timeScaleUp, scaleUpEase);
}

void PressDetector::ScaleTo(engine::Vec3 scale, float seconds, engine::Ease ease) {
    if (!rect) return;
    engine::Transform& t = rect->transform();
    // A tween still running jumps to its end first, without its callbacks.
    engine::TweenEngine::CompleteTweensOf(&t, false);
    engine::Tweens::Scale(t, scale, seconds).SetEase(ease).SetUpdate(engine::UpdateType::Unscaled);
}
