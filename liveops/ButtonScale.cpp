/*
 * Turns pointer events into a scale tween on the target. Press and release set _isDown and start a
 * tween; enter and exit act only while _isDown holds, so dragging off shrinks the button and
 * dragging back grows it. One tween is kept, and ScaleTo kills it before starting the next.
 */
#include "liveops/ButtonScale.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace Quivra::Rate {

void ButtonScale::Awake() {
    if (!_tfTarget) _tfTarget = gameObject().handle();
    _tfTarget->transform().SetLocalScale(engine::Vec3::One() * _scaleValue.x);
}

void ButtonScale::OnDestroy() {
    // The target may be another object that outlives this one.
    _tween.Kill();
}

void ButtonScale::ScaleTo(float scale) {
    _tween.Kill();
    if (!_tfTarget) return;
    engine::Transform& target = _tfTarget->transform();
    // The time follows the distance left: from 1 to 1.1 at speed 1 takes 0.1 s, and a release at
    // 1.05 takes 0.05 s.
    const float seconds = std::abs(scale - target.localScale().x) / _scaleSpeed;
    _tween = engine::Tweens::Scale(target, scale, seconds).SetUpdate(engine::UpdateType::Unscaled);
}

void ButtonScale::OnPointerDown(engine::ui::PointerEventData&) {
    _isDown = true;
    ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerUp(engine::ui::PointerEventData&) {
    _isDown = false;
    ScaleTo(_scaleValue.x);
}

void ButtonScale::OnPointerEnter(engine::ui::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerExit(engine::ui::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.x);
}

}  // namespace Quivra::Rate
