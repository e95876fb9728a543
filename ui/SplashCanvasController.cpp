#include "ui/SplashCanvasController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"

using engine::Routine;
using engine::WaitForEndOfFrame;

void SplashCanvasController::Awake() {
    ApplySingletonConvention(*this);
}

Routine SplashCanvasController::StartLoading() {
    // The routine runs on the caller's object: check this overlay is still there after every wait.
    const auto self = HandleAs<SplashCanvasController>();
    ++loadingRun_;

    // Show the overlay and fade it in from wherever its alpha is now.
    if (loadingHolder) loadingHolder->SetActive(true);
    if (canvasGroup) {
        engine::TweenEngine::KillTweensOf(canvasGroup.get());
        engine::Tweens::Fade(*canvasGroup, 1, fadeInDur);
    }
    isCanvasLoadDone = false;
    currentProgress = 0;
    auto* fillRect =
        imgLoadingFill ? imgLoadingFill->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    fillWidth = fillRect ? fillRect->rect().width : 0;
    const float iconY = _iconRect ? _iconRect->anchoredPosition().y : 0;
    if (imgLoadingFill) imgLoadingFill->SetFillAmount(0);
    // One pass a frame.
    for (;;) {
        if (currentProgress >= 1) {
            isCanvasLoadDone = true;
            co_await WaitForEndOfFrame{};
            co_return;
        }
        if (currentProgress <= maxProgress) {
            currentProgress =
                std::clamp(currentProgress + engine::Time::DeltaTime() * loadingFakeSpeed, 0.0f, maxProgress);
            ShowProgress(currentProgress, iconY);
        }
        co_await WaitForEndOfFrame{};
        if (!self) co_return;
    }
}

void SplashCanvasController::ShowProgress(float progress, float iconY) {
    if (imgLoadingFill) imgLoadingFill->SetFillAmount(progress);
    if (_iconRect) _iconRect->SetAnchoredPosition({fillWidth * progress, iconY});
}

void SplashCanvasController::SetProgress(float value) {
    if (imgLoadingFill) imgLoadingFill->SetFillAmount(value);
}

void SplashCanvasController::TurnOff() {
    StartCoroutine(TurnOff_IE());
}

Routine SplashCanvasController::TurnOff_IE() {
    const auto self = HandleAs<SplashCanvasController>();
    const int run = loadingRun_;
    // Fade out and wait for the fade's end (a kill ends the wait too).
    if (canvasGroup) {
        engine::TweenEngine::KillTweensOf(canvasGroup.get());
        const auto fade = engine::Tweens::Fade(*canvasGroup, 0, fadeOutDur);
        co_await fade;
    }
    if (!self) co_return;
    // Hide, unless a new loading run has taken the overlay back up meanwhile.
    if (run == loadingRun_ && loadingHolder) loadingHolder->SetActive(false);
}
