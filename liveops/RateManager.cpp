/*
 * ShowPopup resets the popup and slides it in, a star tap leads to the feedback step or the
 * review, and HidePopup slides it out and hands over to the ad or the banners. Start requests the
 * review info ahead of time, so LaunchReview can use it at once or ask again if it is not there.
 * sequence1 is shared by opening and closing, so either one cuts the other short; sequence2
 * belongs to the feedback step.
 */
#include "liveops/RateManager.h"

#include <cstdint>

#include "ads/AdsManager.h"
#include "foundation/GameManager.h"
#include "liveops/RateSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace Quivra::Rate {

namespace {

bool Flag(const char* key) {
    return engine::SaveStore::Shared().Load<std::int32_t>(key, 0) != 0;
}

void SetFlag(const char* key, bool value) {
    engine::SaveStore::Shared().Save(key, static_cast<std::int32_t>(value ? 1 : 0));
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool RateManager::IsCallShowRate() {
    return Flag(kIsCallShowRate);
}
void RateManager::SetIsCallShowRate(bool value) {
    SetFlag(kIsCallShowRate, value);
}
bool RateManager::IsRated() {
    return Flag(kIsRated);
}
void RateManager::SetIsRated(bool value) {
    SetFlag(kIsRated, value);
}

void RateManager::Start() {
    prefetch_ = StartCoroutine(InitReview(false));
}

void RateManager::OnDestroy() {
    sequence1.Kill();
    sequence2.Kill();
}

// Without force a failure stays silent and leaves _playReviewInfo empty for a later try; with
// force the player has already asked to rate, so a failure opens the web page instead.
engine::Routine RateManager::InitReview(bool force) {
    if (!_reviewManager) _reviewManager.emplace();
    const auto request = _reviewManager->RequestReviewFlow();
    co_await request;
    if (!request->Error())
        _playReviewInfo = request->GetResult();
    else if (force)
        DirectlyOpen();
}

// Joins whatever sequence1 holds, so the caller must have put a new sequence there first.
void RateManager::AlphaTo(float from, float to) {
    sequence1.Join(engine::Tweens::Value(
        from, to,
        [group = canvasGroup](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        effectTime));
}

void RateManager::ShowPopup() {
    Show(objSubmitGray, true);
    Show(objSubmitGreen, false);
    for (const auto& star : starsOn) Show(star, false);
    showFB = false;
    if (canvas) canvas->SetEnabled(true);
    if (container) container->SetAnchoredPosition({0, -panelHeight});

    sequence1.Kill();
    sequence1 = engine::Tweens::NewSequence();
    AlphaTo(0, 1);
    if (container)
        sequence1.Join(engine::Tweens::AnchorPosY(*container, 0, effectTime).SetEase(engine::Ease::Linear));
    // The backdrop closes the popup only once it is in.
    sequence1.OnComplete([self = HandleAs<RateManager>()] {
        if (self && self->btnBackdrop)
            self->btnBackdrop->onClick.Subscribe([self] {
                if (self) self->HidePopup();
            });
    });
    SetIsCallShowRate(true);
}

void RateManager::OnStarClick(int value) {
    Show(objSubmitGray, false);
    Show(objSubmitGreen, true);
    // Stars above the tapped one are switched off too, so tapping index 1 after index 3 leaves
    // only 0 and 1 lit.
    for (size_t j = 0; j < starsOn.size(); ++j) Show(starsOn[j], value >= static_cast<int>(j));
    if (value < 4) {
        ShowFeedback();
    } else {
        RateAndReview();
        SetIsRated(true);
    }
}

void RateManager::ShowFeedback() {
    // A further low tap returns here, so the motion plays once per opening; ShowPopup resets the
    // guard.
    if (showFB) return;
    showFB = true;
    if (feedbackObj) feedbackObj->transform().SetLocalScale(engine::Vec3::Zero());
    Show(titleObject, false);
    sequence2.Kill();
    sequence2 = engine::Tweens::NewSequence();
    if (starRow && topPoint)
        sequence2.Append(
            engine::Tweens::Move(starRow->transform(), topPoint->transform().position(), effectTime)
                .SetEase(engine::Ease::Linear));
    if (feedbackObj)
        sequence2.Join(
            engine::Tweens::Scale(feedbackObj->transform(), 1.0f, effectTime).SetEase(engine::Ease::Linear));
}

void RateManager::RateAndReview() {
    StartCoroutine(LaunchReview());
    HidePopup();
}

engine::Routine RateManager::LaunchReview() {
    if (!_playReviewInfo) {
        // A prefetch still under way is stopped first, so that its late answer cannot replace the
        // info from the forced request.
        if (prefetch_) StopCoroutine(prefetch_);
        co_await InitReview(true);
        // The forced request failed and has opened the store's web page.
        if (!_playReviewInfo) co_return;
    }
    const auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await launch;
    // Review info serves once.
    _playReviewInfo = nullptr;
    if (launch->Error()) DirectlyOpen();
}

void RateManager::HidePopup() {
    // Cleared before the slide starts, so another backdrop click meanwhile cannot restart the
    // closing; the next opening subscribes again.
    if (btnBackdrop) btnBackdrop->onClick.Clear();
    sequence1.Kill();
    sequence1 = engine::Tweens::NewSequence();
    if (container)
        sequence1.Join(
            engine::Tweens::AnchorPosY(*container, -panelHeight, effectTime).SetEase(engine::Ease::Linear));
    AlphaTo(1, 0);
    // The banners restart through the interstitial's callback; with no ads manager the same
    // callback is run directly, so they still come back.
    sequence1.OnComplete([self = HandleAs<RateManager>()] {
        if (!self) return;
        if (self->canvas) self->canvas->SetEnabled(false);
        const auto ads = AdsManager::Instance;
        const auto restartBanners = [] {
            if (const auto game = GameManager::Instance) game->BeginShowBannerByQuivraScript();
        };
        if (ads)
            ads->ShowInterstitial(restartBanners, "Rate_Close", false);
        else
            restartBanners();
    });
}

bool RateManager::ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow) {
    const std::int64_t levelShowRate = RateSupport::LevelShowRate();
    if (IsRated()) return false;
    // With a first level of 5 and an interval of 3 the popup is due at levels such as 5, 8 and 11;
    // an interval of 0 means level 5 alone and is tested first to keep zero out of the remainder.
    // The 64-bit subtraction leaves a remote level beyond the int range intact.
    const std::int64_t difference = static_cast<std::int64_t>(curLevel) - levelShowRate;
    const bool due = intervalLevelShow == 0 ? difference == 0 : difference % intervalLevelShow == 0;
    if (!due) return false;
    ShowPopup();
    return true;
}

void RateManager::DirectlyOpen() {
    if (const std::string page = RateSupport::WebStorePage(); !page.empty())
        engine::Application::OpenURL(page);
}

}  // namespace Quivra::Rate
