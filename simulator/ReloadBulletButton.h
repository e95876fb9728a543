#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"
#include "simulator/GunSO.h"
#include "simulator/ReloadWarningUIHandler.h"

// The bullet counter, which is also the reload button. It fills the current gun's magazine each time
// it is enabled, that is on every entry into the simulator, and opens the warning at 0 bullets.
class ReloadBulletButton : public engine::Component {
  public:
    static constexpr const char* EndTutKey = "End_Reload_Tut_Key";
    static constexpr const char* kPlacement = "Reload bullet";

    engine::Handle<engine::ui::Text> bulletAmountState;
    engine::Handle<ReloadWarningUIHandler> reloadWarningUIHandler;
    std::shared_ptr<GunSO> source;

    void UpdateBulletAmount();
    // Bound to the counter: with bullets missing, an interstitial and at once a reload; a full
    // magazine makes the tap do nothing, not even a sound.
    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<>::Subscription bulletChanged_;
};
