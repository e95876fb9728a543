/*
 * Ties the counter text to the current gun while the component is enabled. OnEnable picks the gun,
 * fills it and subscribes to its bullet event; each raise then redraws the text and may open the
 * warning, until OnDisable drops the subscription.
 */
#include "simulator/ReloadBulletButton.h"

#include <string>

#include "ads/AdsManager.h"
#include "simulator/GunSourceManager.h"
#include "simulator/SimulatorSceneManager.h"

void ReloadBulletButton::OnEnable() {
    const GunSourceManager* catalogue = GunSourceManager::Instance.get();
    source = catalogue ? catalogue->CurrentGun() : nullptr;
    if (!source) return;
    source->currentBulletAmount = source->bulletAmount;
    // Raised before this button subscribes: other listeners hear of the refill here, while this
    // counter redraws through the direct call below.
    source->OnCurrentBulletChange.Raise();
    UpdateBulletAmount();
    bulletChanged_ = source->OnCurrentBulletChange.SubscribeScoped([this] { UpdateBulletAmount(); });
}

void ReloadBulletButton::OnDisable() {
    bulletChanged_ = {};
}

void ReloadBulletButton::UpdateBulletAmount() {
    if (!source) return;
    if (bulletAmountState)
        bulletAmountState->SetText(std::to_string(source->currentBulletAmount) + "/" +
                                   std::to_string(source->bulletAmount));
    if (source->currentBulletAmount == 0 && reloadWarningUIHandler) reloadWarningUIHandler->TurnOn();
}

void ReloadBulletButton::OnClick() {
    if (!source || source->currentBulletAmount >= source->bulletAmount) return;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(nullptr, kPlacement, false);
    if (SimulatorSceneManager* simulator = SimulatorSceneManager::Instance.get()) simulator->ReloadBullet();
}
