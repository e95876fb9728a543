/*
 * Gates the auto-reload mode behind a rewarded ad: until the reward arrives a tap only requests
 * the ad, and afterwards a tap switches the mode directly.
 */
#include "simulator/AutoReloadButton.h"

#include "ads/AdsManager.h"
#include "foundation/ButtonClick.h"
#include "liveops/AnalyticsManager.h"
#include "platform/engine/GameObject.h"

void AutoReloadButton::OnClick() {
    ButtonClick::PlayClickSound();
    if (isUnlock) {
        SwitchState();
    } else if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowRewarded(
            [self = HandleAs<AutoReloadButton>()] {
                // The ad may finish after the button is gone, hence the handle check.
                if (self) self->OnRewardAdsSuccess();
            },
            kPlacement);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->LogEvent(kEvent);
}

void AutoReloadButton::OnRewardAdsSuccess() {
    SwitchState();
    isUnlock = true;
    if (adsIcon) adsIcon->SetActive(false);
}
