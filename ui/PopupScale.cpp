/*
 * Starts the tweens for a popup panel's entrance and exit. They run on unscaled time, so they keep
 * moving while the game's time scale is 0. Shrinking changes only the scale and leaves the object
 * active.
 */
#include "ui/PopupScale.h"

#include "platform/tween/TransformTweens.h"

using engine::Ease;
using engine::UpdateType;
using engine::Vec3;

void PopupScale::ScaleOut() {
    transform().SetLocalScale(Vec3::Zero());
    engine::Tweens::Scale(transform(), Vec3::One(), scaleOutTime)
        .SetEase(Ease::OutBack)
        .SetUpdate(UpdateType::Unscaled);
}

void PopupScale::ScaleIn() {
    engine::Tweens::Scale(transform(), Vec3::Zero(), scaleInTime)
        .SetEase(Ease::InBack)
        .SetUpdate(UpdateType::Unscaled);
}

void PopupScale::SweetScaleOut() {
    // Starting at full size makes the squash the same whatever scale was left before. With the
    // default fields it reaches 1.08 wide by 0.95 high in 0.1 s, and its completion starts the
    // spring.
    transform().SetLocalScale(Vec3::One());
    engine::Tweens::Scale(transform(), scaleOutLower, scaleOutLowerTime)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([panel = HandleAs<PopupScale>()] {
            if (!panel) return;
            engine::Tweens::Scale(panel->transform(), Vec3::One(), panel->scaleOutHigherTime)
                .SetEase(Ease::OutElastic)
                .SetUpdate(UpdateType::Unscaled);
        });
}

void PopupScale::SweetScaleIn() {
    ScaleIn();
}

void PopupScale::OnEnable() {
    if (activeOnEnable) ScaleOut();
}
