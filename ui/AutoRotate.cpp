/*
 * Starts an endless rotation tween on enable and kills it on disable, so enabling again does not
 * stack a second one.
 */
#include "ui/AutoRotate.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

void AutoRotate::OnEnable() {
    // Makes each turn start from zero.
    transform().SetLocalEulerAngles({0, 0, 0});
    engine::Tweens::LocalRotate(transform(), {0, 0, 360}, 6, engine::Tweens::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(engine::UpdateType::Unscaled)
        .SetEase(engine::Ease::Linear);
}

void AutoRotate::OnDisable() {
    engine::TweenEngine::KillTweensOf(&transform());
}
