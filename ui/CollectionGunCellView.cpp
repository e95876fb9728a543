/*
 * Fills a cell of the gun list from its record and, on a click, leads to the home scene with that
 * gun in focus, after asking for an interstitial if it is unlocked or a rewarded ad if it is
 * locked.
 */
#include "ui/CollectionGunCellView.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "simulator/GunSourceManager.h"

void CollectionGunCellView::SetData(std::shared_ptr<CollectionData> data) {
    CollectionCellView::SetData(data);
    // An ad slot's record casts to null, and the cell then keeps the widgets as they were.
    collectionGunData = std::dynamic_pointer_cast<CollectionGunData>(data);
    const GunSO* gun = collectionGunData ? collectionGunData->gunSO.get() : nullptr;
    if (!gun) return;
    const auto icon = gun->icon ? std::make_shared<const engine::Sprite>(*gun->icon) : nullptr;
    if (gunIcon) gunIcon->SetSprite(icon);
    if (gunIconUnlocked) gunIconUnlocked->SetSprite(icon);
    if (gunName) gunName->SetText(gun->visualName);
    if (locked) locked->SetActive(!gun->isUnlock);
}

void CollectionGunCellView::OnClick() {
    ButtonClick::PlayClickSound();
    if (!collectionGunData || !collectionGunData->gunSO) return;
    // The callbacks hold this copy, so a cell given another record meanwhile still acts on the gun
    // clicked.
    const std::shared_ptr<GunSO> gun = collectionGunData->gunSO;
    if (gun->isUnlock)
        AdRequests::Interstitial([gun] { ToHomeScene(gun); }, "Select gun to play");
    else
        AdRequests::Rewarded([gun] { UnlockGunAndToHomeScene(gun); }, "Unlock gun");
}

void CollectionGunCellView::UnlockGunAndToHomeScene(const std::shared_ptr<GunSO>& gun) {
    gun->UnlockGun();
    ToHomeScene(gun);
}

void CollectionGunCellView::ToHomeScene(const std::shared_ptr<GunSO>& gun) {
    // Focused before the load, so the home scene opens with this gun chosen.
    if (const auto catalogue = GunSourceManager::Instance) catalogue->FocusGun(*gun);
    if (const auto game = GameManager::Instance) game->LoadScene(GameConfig::HOME_SCENE, "");
    if (const auto analytics = AnalyticsManager::Instance) analytics->LogSelectGunEvent(gun->keyName);
}
