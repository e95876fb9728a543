#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "simulator/DefaultSkinData.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"

// A button of a skin shop, one per default skin of the gun on show: a tap applies the skin, after a
// rewarded ad while it is locked.
class SkinShopButton : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> skinIcon;
    // Shown while this skin is the gun's current skin.
    engine::Handle<engine::GameObject> tick;
    // Shown while the skin is locked.
    engine::Handle<engine::GameObject> adsIcon;
    std::shared_ptr<GunSO> gunSO;
    engine::Handle<GunVisualController> gunVisualController;
    // The place of this button's skin among gunSO's default skins: the list may grow and move, a place
    // in it stays.
    std::size_t defaultSkinIndex = 0;

    // Raised after any button applied its default skin to the gun's visual; lives for the whole run.
    static inline engine::Event<> OnSelectSkin;

    void SetData(std::shared_ptr<GunSO> gun, engine::Handle<GunVisualController> visual, std::size_t skin);
    // The skin this button stands for; none without a gun or once the gun has fewer skins.
    DefaultSkinData* defaultSkinData() const;
    void UpdateVisual();
    // Bound to the button.
    void OnClick();
    void ClickButtonAction();
    void SelectDefaultSkin();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<>::Subscription selectSkinSubscription;
};
