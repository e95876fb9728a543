#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"
#include "workshop/SkinShopButton.h"

// A row of buttons, one per default skin of the gun on show. Each scene's shop follows the event that
// tells it which gun that is, while it is enabled.
class SkinShop : public engine::Component {
  public:
    using GunEvent = engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>>;

    // In display order.
    std::vector<engine::Handle<SkinShopButton>> skinShopButtons;

    // Fills one button per default skin of the gun and hides the rest.
    void OnShowGun(const std::shared_ptr<GunSO>& gunSO, const engine::Handle<GunVisualController>& visual);

  protected:
    explicit SkinShop(GunEvent& showEvent) : showEvent_(showEvent) {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    GunEvent& showEvent_;
    GunEvent::Subscription subscription_;
};
