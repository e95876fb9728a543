/*
 * Runs the loading flow as a chain of coroutines while the next scene loads with its activation
 * held. Start begins the pre-select texts; their end or ClosePopupSelectAge, whichever comes
 * first, goes through StartAfterSelect to the after-select texts, an interstitial request and the
 * closing texts, whose last step releases the scene. The status texts change on fixed waits, and
 * only the wait for the mediation SDK looks at real progress.
 */
#include "ui/MenuController.h"

#include <utility>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"

using engine::Routine;
using engine::WaitForSeconds;

void MenuController::Awake() {
    I = HandleAs<MenuController>();
}

void MenuController::Start() {
    operation = engine::SceneManager::LoadSceneAsync(GameConfig::SELECT_GUN_SCENE);
    // Held until the last step of IE_LoadingAfterShowInters; without this the scene could take
    // over as soon as it had loaded and cut the flow short.
    if (operation) operation->SetAllowSceneActivation(false);
    preSelect_ = StartCoroutine(IE_LoadingPreSelectAge());
}

void MenuController::SetTextTopBar(std::string text) {
    if (_tmpTopBar) _tmpTopBar->SetText(std::move(text));
}

// A null argument leaves its label as it is, so a step can change one text alone.
void MenuController::SetTexts(const char* status, const char* title, const char* tip) {
    if (status) SetTextTopBar(status);
    if (title && _tmpTitleLoading) _tmpTitleLoading->SetText(title);
    if (tip && _tmpDesLoading) _tmpDesLoading->SetText(tip);
}

void MenuController::BarRun(float seconds) {
    engine::ui::Image* bar = _imgLoadingFill.get();
    if (!bar) return;
    // A run still going from an earlier step would fight the new one.
    engine::TweenEngine::KillTweensOf(bar);
    bar->SetFillAmount(0);
    engine::Tweens::FillAmount(*bar, 1, seconds);
}

void MenuController::ClosePopupSelectAge() {
    if (const auto ads = AdsManager::Instance) ads->HideMRec();
    if (_popupAgeSelect) _popupAgeSelect->SetActive(false);
    if (_popupLoading) _popupLoading->SetActive(true);
    StartAfterSelect();
}

void MenuController::StartAfterSelect() {
    // The exchange sets the flag and returns its former value: the first caller gets false and
    // goes on, a later one gets true and leaves. This keeps the after-select flow from running
    // twice.
    if (std::exchange(afterSelectStarted_, true)) return;
    // The gate closed first: the pre-select texts would write over the flow that now runs.
    if (preSelect_) StopCoroutine(preSelect_);
    StartCoroutine(IE_LoadingAfterSelectAge());
}

Routine MenuController::IE_LoadingPreSelectAge() {
    SetTexts("Checking ATT", "Loading...", "Choose many different guns to feel!");
    // The bar fills over the four waits below, 4 x 2.5 s = 10 s, so it is full by about the time
    // the SDK wait begins.
    BarRun(10);
    co_await WaitForSeconds{2.5f};
    SetTextTopBar("Admob initialize ...");
    co_await WaitForSeconds{2.5f};
    SetTextTopBar("Firebase manager getting remote config...");
    co_await WaitForSeconds{2.5f};
    SetTextTopBar("Checking ... Resource data ...");
    co_await WaitForSeconds{2.5f};
    // Offline the SDK never starts: the flow goes on without it after its bound.
    const double giveUpAt = engine::Time::TimeSinceStart() + kSdkWaitSeconds;
    co_await engine::WaitUntil([giveUpAt] {
        // Looked up again on each check, so a manager that appears during the wait still counts.
        const auto ads = AdsManager::Instance;
        return (ads && ads->IsInit()) || engine::Time::TimeSinceStart() >= giveUpAt;
    });
    // Cleared first, or StartAfterSelect would stop the very routine that is calling it.
    preSelect_ = {};
    StartAfterSelect();
}

Routine MenuController::IE_ShowPopupSelectAge() {
    SetTextTopBar("Thanks for choosing our game!");
    co_await WaitForSeconds{1.5f};
    SetTextTopBar("Choosing your birth year!");
}

Routine MenuController::IE_LoadingAfterSelectAge() {
    SetTexts("Loading game scene...", "Tips & trick",
             "Paint different colors on the gun to see the magical change");
    BarRun(3);
    co_await WaitForSeconds{1.5f};
    SetTexts("Loading ... Please wait!", nullptr, "See the results of the gun skins I created");
    co_await WaitForSeconds{1.5f};
    if (const auto admob = AdmobManager::Instance) {
        admob->ShowInterstitial(
            [] {
                if (const auto ads = AdsManager::Instance)
                    ads->SetTimeCloseAds(static_cast<float>(engine::Time::UnscaledTime()));
            },
            [] {});
    }
    // The flow does not wait for the ad to close.
    StartCoroutine(IE_LoadingAfterShowInters());
}

Routine MenuController::IE_LoadingAfterShowInters() {
    SetTexts("Thanks for watching video ...!", "Tips & trick",
             "Paint different colors on the gun to see the magical change");
    BarRun(3);
    co_await WaitForSeconds{1.5f};
    SetTexts(nullptr, nullptr, "See the results of the gun skins I created");
    co_await WaitForSeconds{1.5f};
    SetTextTopBar("Time to show ads ... Please wait!");
    co_await WaitForSeconds{0.5f};
    if (const auto ads = AdsManager::Instance) ads->ShowAOA(false);
    co_await WaitForSeconds{0.25f};
    // Lets the held scene in, about 3.75 s after this routine began: 1.5 + 1.5 + 0.5 + 0.25.
    if (operation) operation->SetAllowSceneActivation(true);
}
