#include "workshop/SkinShopButton.h"

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"

void SkinShopButton::OnEnable() {
    selectSkinSubscription = OnSelectSkin.SubscribeScoped([this] { UpdateVisual(); });
}

void SkinShopButton::OnDisable() {
    selectSkinSubscription.Reset();
}

void SkinShopButton::SetData(std::shared_ptr<GunSO> gun, engine::Handle<GunVisualController> visual,
                             DefaultSkinData& skin) {
    gunSO = std::move(gun);
    gunVisualController = std::move(visual);
    defaultSkinData = &skin;
    UpdateVisual();
}

void SkinShopButton::UpdateVisual() {
    if (!gunSO || !defaultSkinData) return;
    if (skinIcon)
        skinIcon->SetSprite(defaultSkinData->skinIcon
                                ? std::make_shared<const engine::Sprite>(*defaultSkinData->skinIcon)
                                : nullptr);
    if (tick) tick->SetActive(defaultSkinData->skinName == gunSO->currentSkin);
    if (adsIcon) adsIcon->SetActive(!defaultSkinData->isUnlocked);
}

void SkinShopButton::OnClick() {
    ButtonClick::PlayClickSound();
    ClickButtonAction();
}

void SkinShopButton::ClickButtonAction() {
    if (!gunSO || !defaultSkinData) return;
    if (defaultSkinData->isUnlocked) {
        SelectDefaultSkin();
        return;
    }
    AdRequests::Rewarded(
        [self = HandleAs<SkinShopButton>()] {
            if (self) self->SelectDefaultSkin();
        },
        "On unlock skin");
}

void SkinShopButton::SelectDefaultSkin() {
    GunVisualController* visual = gunVisualController.get();
    if (!gunSO || !defaultSkinData || !visual) return;
    gunSO->UnlockDefaultSkin(*defaultSkinData, *visual);
    OnSelectSkin.Raise();
}
