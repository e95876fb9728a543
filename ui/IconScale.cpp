/*
 * Runs an endless tween, half a second each way, from enable to disable, which has to kill it
 * because it never ends by itself.
 */
#include "ui/IconScale.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

void IconScale::OnEnable() {
    transform().SetLocalScale(engine::Vec3::One());
    engine::Tweens::Scale(transform(), engine::Vec3{1.2f, 1.2f, 1.2f}, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void IconScale::OnDisable() {
    engine::TweenEngine::KillTweensOf(&transform());
}
