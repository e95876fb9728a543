#include "ui/ShakeIcon.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Ozmira {

void ShakeIcon::OnEnable() {
    if (autoPlay) PunchIcon();
}

void ShakeIcon::OnDisable() {
    StopShake();
}

void ShakeIcon::PunchIcon() {
    // Each pass: the delay, the two punches together, the closing pause. The delay is prepended after
    // the loops are set and still belongs to every pass.
    sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::PunchRotation(transform(), punchRotate, punchDuration, vib, elastic))
        .Join(engine::Tweens::PunchScale(transform(), punchScale, punchDuration, vib, elastic))
        .AppendInterval(initialPlayDelay)
        .SetUpdate(unscaleTime ? engine::UpdateType::Unscaled : engine::UpdateType::Scaled)
        .SetLoops(loop)
        .PrependInterval(delay);
    sequence.SetLink(LivenessToken());
}

void ShakeIcon::StopShake() {
    transform().SetLocalEulerAngles({0, 0, 0});
    transform().SetLocalScale(engine::Vec3::One());
    sequence.Kill(false);
}

}  // namespace Ozmira
