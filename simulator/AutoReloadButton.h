#pragma once

#include "simulator/SimulatorModeButton.h"

// Auto-reload, unlocked for the rest of the scene by a rewarded ad.
class AutoReloadButton : public SimulatorModeButton<&SimulatorSceneManager::AutoReloadMode> {
  public:
    static constexpr const char* kPlacement = "Use auto reload in simulator";
    static constexpr const char* kEvent = "btn_simulation_autoreload";

    // The ad badge, hidden once the feature is unlocked.
    engine::Handle<engine::GameObject> adsIcon;
    bool isUnlock = false;

    void OnClick() override;
    // Run by the ads facade when the reward is earned.
    void OnRewardAdsSuccess();
};
