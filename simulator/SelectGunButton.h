#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "simulator/GunSO.h"

// A button bound to one gun: it shows the gun and, tapped, makes it current and goes home.
class SelectGunButton : public engine::Component {
  public:
    std::shared_ptr<GunSO> gunSO;
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Text> gunName;

    void SetIcon();
    // Bound to the button: the gun becomes current, the home scene loads, the click sound, then the
    // selection is logged. No interstitial.
    void OnClick();

  protected:
    void Start() override { SetIcon(); }
};
