#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Toggle.h"
#include "simulator/ShootMode.h"

// One shoot-mode toggle of the HUD; it shows itself only when the current gun has its mode, and starts
// on for the gun's first mode.
class ShootModeButton : public engine::Component {
  public:
    ShootMode shootMode = ShootMode::Singer;
    engine::Handle<engine::GameObject> checkIcon;
    engine::Handle<engine::ui::Toggle> toggle;

    // Shows the check icon while the toggle is on (the toggle's own state, whatever `isOn` says).
    void SetupVisual(bool isOn);
    // Bound to the toggle's click, not its value change: the toggle that a group switches off must not
    // set its mode back.
    void OnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<bool>::Subscription valueChanged_;
};
