/*
 * Listens to the scene's show event between enable and disable, and deals the shown gun's default
 * skins out to the buttons by position.
 */
#include "workshop/SkinShop.h"

void SkinShop::OnEnable() {
    subscription_ = showEvent_.SubscribeScoped(
        [this](std::shared_ptr<GunSO> gun, engine::Handle<GunVisualController> visual) {
            OnShowGun(gun, visual);
        });
}

void SkinShop::OnDisable() {
    subscription_.Reset();
}

void SkinShop::OnShowGun(const std::shared_ptr<GunSO>& gunSO,
                         const engine::Handle<GunVisualController>& visual) {
    // No gun counts as zero skins, which hides the whole row. With five buttons and three skins,
    // buttons 0 to 2 are filled and 3 and 4 hidden.
    const size_t skins = gunSO ? gunSO->defaultSkinDatas.size() : 0;
    for (size_t i = 0; i < skinShopButtons.size(); ++i) {
        SkinShopButton* button = skinShopButtons[i].get();
        if (!button) continue;
        button->gameObject().SetActive(i < skins);
        if (i < skins) button->SetData(gunSO, visual, i);
    }
}
