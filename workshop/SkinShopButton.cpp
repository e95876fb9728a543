/*
 * Binds a button to a gun, its visual and a skin position, then looks the skin up again at each
 * use instead of keeping a pointer. A tap selects an unlocked skin directly, or passes the
 * selection to a rewarded ad as its callback. Selecting raises a static event, which makes each
 * enabled button redraw its tick and ad mark.
 */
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
                             std::size_t skin) {
    gunSO = std::move(gun);
    gunVisualController = std::move(visual);
    defaultSkinIndex = skin;
    UpdateVisual();
}

DefaultSkinData* SkinShopButton::defaultSkinData() const {
    if (!gunSO || defaultSkinIndex >= gunSO->defaultSkinDatas.size()) return nullptr;
    return &gunSO->defaultSkinDatas[defaultSkinIndex];
}

void SkinShopButton::UpdateVisual() {
    const DefaultSkinData* skin = defaultSkinData();
    if (!skin) return;
    // The image gets its own copy of the sprite, so it doesn't point into the gun's skin list.
    if (skinIcon)
        skinIcon->SetSprite(skin->skinIcon ? std::make_shared<const engine::Sprite>(*skin->skinIcon)
                                           : nullptr);
    if (tick) tick->SetActive(skin->skinName == gunSO->currentSkin);
    if (adsIcon) adsIcon->SetActive(!skin->isUnlocked);
}

void SkinShopButton::OnClick() {
    ButtonClick::PlayClickSound();
    ClickButtonAction();
}

void SkinShopButton::ClickButtonAction() {
    const DefaultSkinData* skin = defaultSkinData();
    if (!skin) return;
    if (skin->isUnlocked) {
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
    DefaultSkinData* skin = defaultSkinData();
    if (!skin || !visual) return;
    gunSO->UnlockDefaultSkin(*skin, *visual);
    // Raised last, so that the listening buttons redraw from the gun's state after the unlock.
    OnSelectSkin.Raise();
}
