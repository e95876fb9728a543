#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdRequests.h"
#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// What a colour button and a sticker button share: the button shows its asset, an ad badge while the
// asset is locked and a selection mark while it is the chosen one. A tap on an unlocked button selects
// it and configures the painting tool; a tap on a locked one asks for a rewarded ad, and the reward
// unlocks the asset for good and selects it.
//
// `Self` gives the rewarded placement (`kRewardPlacement`), `UnlockSource()` and `ConfigureTool()`.
// Each class keeps its own list of enabled buttons, so clearing the marks reaches only the open panel.
template <class Self, class Asset>
class PaintAssetButton : public engine::Component {
  public:
    // Authored: the selection mark and the ad badge.
    engine::Handle<engine::GameObject> activate;
    engine::Handle<engine::GameObject> ads;
    std::shared_ptr<Asset> source;

    static inline std::vector<engine::Handle<Self>> instances;

    bool IsActivation() const { return isActivation; }

    // Bound to the button; the swipe sound is heard also when the tap only asks for an ad.
    void OnClick() {
        TryActive();
        if (const auto sound = SoundManager::Instance)
            sound->PlaySFXByPublicSource(GameConfig::SWIPE_SCROLL, 1, true);
    }

    void TryActive() {
        if (!source) return;
        if (source->isUnlock) {
            DisActivateAll();
            ActiveButton();
            return;
        }
        AdRequests::Rewarded(
            [self = this->template HandleAs<Self>()] {
                if (self) self->OnRewardAdsSuccess();
            },
            Self::kRewardPlacement);
    }

    void DeactiveButton() {
        isActivation = false;
        if (activate) activate->SetActive(false);
    }

  protected:
    void OnEnable() override {
        const auto self = this->template HandleAs<Self>();
        if (std::find(instances.begin(), instances.end(), self) == instances.end()) instances.push_back(self);
        // Drawn from the unlock state each time the button is shown: the panel builds its buttons when
        // it wakes, before the unlock state of the assets has been loaded.
        DrawAdsBadge();
    }
    void OnDisable() override {
        const auto self = this->template HandleAs<Self>();
        instances.erase(std::remove_if(instances.begin(), instances.end(),
                                       [&](const engine::Handle<Self>& b) { return !b || b == self; }),
                        instances.end());
    }

    void DrawAdsBadge() {
        if (ads && source) ads->SetActive(!source->isUnlock);
    }

  private:
    void ActiveButton() {
        isActivation = true;
        if (activate) activate->SetActive(true);
        static_cast<Self*>(this)->ConfigureTool();
    }

    void DisActivateAll() {
        const auto buttons = instances;
        for (const auto& button : buttons)
            if (button) button->DeactiveButton();
    }

    void OnRewardAdsSuccess() {
        static_cast<Self*>(this)->UnlockSource();
        if (ads) ads->SetActive(false);
        DisActivateAll();
        ActiveButton();
    }

    bool isActivation = false;
};
