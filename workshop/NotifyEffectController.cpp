/*
 * Plays one of three notices by moving and fading its canvas. The public methods differ only in
 * the canvas they pass to Anim, which resets it completely before starting both tweens, so a
 * notice can be shown again at any moment.
 */
#include "workshop/NotifyEffectController.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"

namespace {

// The move ends 0.25 seconds before the fade, so the notice fades out standing still.
constexpr float kMoveSeconds = 0.5f;
constexpr float kFadeSeconds = 0.75f;

}  // namespace

void NotifyEffectController::Awake() {
    ApplySingletonConvention(*this);
}

void NotifyEffectController::ShowSuccessfulEffect() {
    Anim(successful.get());
}

void NotifyEffectController::ShowFailedEffect() {
    Anim(failed.get());
}

void NotifyEffectController::ShowDeletedEffect() {
    Anim(deleted.get());
}

void NotifyEffectController::Anim(engine::ui::CanvasGroup* canvas) {
    if (!canvas) return;
    // A notice still playing starts again from the beginning.
    engine::TweenEngine::KillTweensOf(canvas);
    // The move runs on the transform and the fade on the canvas, so each target is cleared
    // separately. An old fade left running would switch the restarted notice off early.
    engine::TweenEngine::KillTweensOf(&canvas->transform());
    if (const engine::GameObject* start = beginPos.get())
        canvas->transform().SetPosition(start->transform().position());
    canvas->SetAlpha(1);
    canvas->gameObject().SetActive(true);
    engine::Tweens::Move(canvas->transform(), transform().position(), kMoveSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::UpdateType::Unscaled);
    // InCirc starts slowly: halfway through, the alpha is still about 0.87.
    engine::Tweens::Fade(*canvas, 0, kFadeSeconds)
        .SetEase(engine::Ease::InCirc)
        .SetUpdate(engine::UpdateType::Unscaled)
        .OnComplete([notice = canvas->gameObject().handle()] {
            if (notice) notice->SetActive(false);
        });
}
