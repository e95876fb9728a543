#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// A two-state button of the simulator's HUD that switches one per-shot feature. Every state it takes,
// the first one included, is pushed into the simulator's shooting data.
class SimulatorFeatureButton : public engine::Component {
  public:
    enum class States : std::int32_t { Deactive = 0, Active = 1 };

    // Shown only while the state is Active.
    engine::Handle<engine::GameObject> activeImg;
    States defaultState = States::Deactive;
    States currentState = States::Deactive;

    void UpdateState(States state);
    // The other state, with no sound.
    void SwitchState();
    // Bound to the button: the other state, then the click sound.
    virtual void OnClick();

  protected:
    void Start() override;
    virtual void Active() = 0;
    virtual void Deactive() = 0;
};

// Auto-reload, unlocked for the rest of the scene by a rewarded ad.
class AutoReloadButton : public SimulatorFeatureButton {
  public:
    static constexpr const char* kPlacement = "Use auto reload in simulator";
    static constexpr const char* kEvent = "btn_simulation_autoreload";

    // The ad badge, hidden once the feature is unlocked.
    engine::Handle<engine::GameObject> adsIcon;
    bool isUnlock = false;

    void OnClick() override;
    // Run by the ads facade when the reward is earned.
    void OnRewardAdsSuccess();

  protected:
    void Active() override;
    void Deactive() override;
};

class FlashlightButton : public SimulatorFeatureButton {
  protected:
    void Active() override;
    void Deactive() override;
};

class MuzzleVfxButton : public SimulatorFeatureButton {
  protected:
    void Active() override;
    void Deactive() override;
};

// Mirrors the sound service's vibrate switch, which the settings window writes too.
class VibrationButton : public SimulatorFeatureButton {
  public:
    // Writes the opposite of the button into the sound service, then the click sound; the switch's
    // event brings the button along.
    void OnClick() override;
    void OnVibrationChange(bool isVibration);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;

  private:
    engine::Event<bool>::Subscription vibrationChange_;
};
