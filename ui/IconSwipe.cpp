/*
 * Runs an endless one-second move that starts at the rest position and lasts until disabling kills
 * it.
 */
#include "ui/IconSwipe.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

void IconSwipe::Awake() {
    defaultPos = transform().localPosition();
}

void IconSwipe::OnEnable() {
    transform().SetLocalPosition(defaultPos);
    // The target is read after the reset above: a rest height of -40 gives 40.
    engine::Tweens::LocalMoveY(transform(), -transform().localPosition().y, 1)
        .SetLoops(-1, engine::LoopType::Restart);
}

void IconSwipe::OnDisable() {
    engine::TweenEngine::KillTweensOf(&transform());
}
