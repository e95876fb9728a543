#pragma once

#include "platform/engine/Component.h"

// The simulator's HUD window: it starts the banner rotation and leads back to the home scene.
class SimulatorSceneMainWindow : public engine::Component {
  public:
    static constexpr const char* kPlacement = "BackToHomeInSimulator";

    // Bound to the back button: the click sound, then an interstitial after which the home scene loads.
    void HomeSceneBtnClick();

  protected:
    void Start() override;
};
