/*
 * Turns the taps raised by RateItem into a score and stores the player's answer as flags, which
 * are set here and not cleared. A score that is too low is treated like the later button, through
 * Refuse. Taps are heard only while the popup is enabled.
 */
#include "liveops/RatePopupController.h"

#include "foundation/GameConfig.h"
#include "liveops/InAppReview.h"
#include "liveops/RateItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

namespace {

bool Flag(const std::string& key) {
    return engine::SaveStore::Shared().Load<bool>(key, false);
}

void Store(const std::string& key) {
    engine::SaveStore::Shared().Save(key, true);
}

}  // namespace

void RatePopupController::Awake() {
    if (!Flag(GameConfig::WAS_SHOW_RATE)) Store(GameConfig::WAS_SHOW_RATE);
}

void RatePopupController::OnEnable() {
    clicks_ = RateItem::OnClickItem.SubscribeScoped([self = HandleAs<RatePopupController>()](int id) {
        if (self) self->OnClickItem(id);
    });
}

void RatePopupController::OnDisable() {
    clicks_.Reset();
}

void RatePopupController::OnClickItem(int id) {
    // Item ids start at 0: the fourth star sends 3 and gives 4, which just reaches the default
    // minimum.
    currentRate = id + 1;
}

void RatePopupController::Refuse() {
    // The earlier refusal must be read before this one is stored; the other way round, the first
    // refusal would already count as the second.
    if (Flag(disadvantageKey)) Store(GameConfig::NEVER_RATE);
    Store(disadvantageKey);
}

void RatePopupController::Rate() {
    if (currentRate < MINIMUM_RATE_SUBMIT) {
        Refuse();
    } else {
        Store(GameConfig::IS_RATED);
        if (const auto review = InAppReview::Instance)
            review->StartRequestReview();
        else
            engine::Log::Warning("RatePopupController: no InAppReview in the scene; no review is asked for");
    }
    engine::GameObject::Destroy(gameObject());
}

void RatePopupController::NeverBtn() {
    Store(GameConfig::NEVER_RATE);
    engine::GameObject::Destroy(gameObject());
}

void RatePopupController::LasterBtn() {
    Refuse();
    engine::GameObject::Destroy(gameObject());
}
