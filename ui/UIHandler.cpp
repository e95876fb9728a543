/*
 * Fades a window's canvas group in or out around the activation of its object. Both directions end
 * the running fade first, and both still switch the object when it has no canvas group.
 */
#include "ui/UIHandler.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"

engine::ui::CanvasGroup* UIHandler::CanvasGroup() {
    if (!canvasGroup) canvasGroup = GetComponentHandle<engine::ui::CanvasGroup>();
    return canvasGroup.get();
}

void UIHandler::KillFade() {
    if (engine::ui::CanvasGroup* group = CanvasGroup()) engine::TweenEngine::KillTweensOf(group);
}

void UIHandler::TurnOn(Value value) {
    KillFade();
    engine::ui::CanvasGroup* group = CanvasGroup();
    // Goes to zero before the activation, so the window does not flash up at its old alpha.
    if (group) group->SetAlpha(0);
    gameObject().SetActive(true);
    if (group) engine::Tweens::Fade(*group, 1, fadeInDur).SetUpdate(engine::UpdateType::Unscaled);
    StartCoroutine(OnTurnOn(std::move(value)));
}

void UIHandler::TurnOff() {
    KillFade();
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) {
        gameObject().SetActive(false);
        return;
    }
    engine::Tweens::Fade(*group, 0, fadeOutDur)
        .SetUpdate(engine::UpdateType::Unscaled)
        .OnComplete([window = gameObject().handle()] {
            // The window can be destroyed before its fade ends, hence the handle.
            if (window) window->SetActive(false);
        });
}
