/*
 * Two coroutines do the visible work: a star tap stores the 0-based choice in _rateCount and
 * starts the gold filling, which unlocks the rate button; that button then opens the feedback step
 * or asks for a review and closes. Awake wires the buttons, so Show only resets what is visible.
 * Once the rated flag is stored, the conditional shows return false.
 */
#include "liveops/PanelRating.h"

#include "foundation/ButtonClick.h"
#include "liveops/InAppReview.h"
#include "liveops/RateSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

using engine::Routine;
using engine::WaitForSeconds;

namespace {

void Listen(const engine::Handle<engine::ui::Button>& button, std::function<void()> action) {
    if (button) ButtonClick::AddListener(*button, std::move(action));
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool PanelRating::IsCallShowRate() {
    return engine::SaveStore::Shared().Load<bool>(kIsCallShowRate, false);
}
void PanelRating::SetIsCallShowRate(bool value) {
    engine::SaveStore::Shared().Save(kIsCallShowRate, value);
}
bool PanelRating::IsRated() const {
    return engine::SaveStore::Shared().Load<bool>(kIsRated, false);
}
void PanelRating::SetIsRated(bool value) {
    engine::SaveStore::Shared().Save(kIsRated, value);
}

void PanelRating::Awake() {
    const auto self = HandleAs<PanelRating>();
    // i is captured by value, so each star keeps its own index: the third button reports 2,
    // meaning three stars.
    for (size_t i = 0; i < _btnArray.size(); ++i)
        Listen(_btnArray[i], [self, i] {
            if (self) self->OnChooseStar(static_cast<int>(i));
        });
    Listen(_btnRate, [self] {
        if (!self) return;
        self->StartCoroutine(self->I_Rate(self->_rateCount));
        self->SetIsRated(true);
    });
    Listen(_btnLater, [self] {
        if (self) self->Hide();
    });
    // These three store the rated flag and so end the conditional prompts, while the later button
    // only hides the panel.
    for (const auto* button : {&_btnNever, &_btnNoThanks, &_btnGiveFeedback})
        Listen(*button, [self] {
            if (!self) return;
            self->SetIsRated(true);
            self->Hide();
        });
}

bool PanelRating::ShowIfSatisfiedCondition(int level, bool isShowImmediate) {
    if (RateSupport::LevelShowRate() > level) return false;
    return ShowIfSatisfiedCondition(isShowImmediate);
}

// True means the prompt is due, not that it is visible: with isShowImmediate false the caller
// still has to call Show.
bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    if (!isShowImmediate) return true;
    Show();
    return true;
}

void PanelRating::Show() {
    gameObject().SetActive(true);
    SetAllStars(_silverStar);
    if (_btnRate) _btnRate->interactable = false;
    SetShown(_step1, true);
    SetShown(_step2, false);
}

void PanelRating::Hide() {
    gameObject().SetActive(false);
}

void PanelRating::OnChooseStar(int star) {
    _rateCount = star;
    StartCoroutine(I_Choose());
}

void PanelRating::RateForUs(int rateCount) {
    _rateCount = rateCount;
    StartCoroutine(I_Rate(rateCount));
}

void PanelRating::SetStar(size_t index, const engine::ui::SpritePtr& sprite) {
    if (index >= _btnArray.size() || !_btnArray[index]) return;
    if (auto* image = _btnArray[index]->gameObject().GetComponent<engine::ui::Image>())
        image->SetSprite(sprite);
}

void PanelRating::SetAllStars(const engine::ui::SpritePtr& sprite) {
    for (size_t i = 0; i < _btnArray.size(); ++i) SetStar(i, sprite);
}

Routine PanelRating::I_Choose() {
    SetAllStars(_silverStar);
    // The bound is inclusive because the choice is 0-based: 2 turns stars 0, 1 and 2 gold, 0.1 s
    // apart, so the button unlocks after about 0.3 s.
    for (int i = 0; i <= _rateCount; ++i) {
        SetStar(static_cast<size_t>(i), _goldStar);
        co_await WaitForSeconds{0.1f};
    }
    if (_btnRate) _btnRate->interactable = true;
    if (_isForceRateWhenSelect5Star && _rateCount == 4) {
        StartCoroutine(I_Rate(4));
        SetIsRated(true);
    }
}

Routine PanelRating::I_Rate(int rateCount) {
    if (rateCount <= 3) {
        SetShown(_step1, false);
        SetShown(_step2, true);
        co_return;
    }
    if (const auto review = InAppReview::Instance)
        review->StartCoroutine(review->RequestReview());
    else
        engine::Log::Warning("PanelRating: no InAppReview in the scene; no review is asked for");
    // The review is not awaited; for five stars the panel closes after 4 * 0.1 + 0.5 = 0.9 s,
    // whatever the review does.
    co_await WaitForSeconds{static_cast<float>(rateCount) * 0.1f + 0.5f};
    Hide();
}
