#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "simulator/ShootMode.h"

// The shake-sensitivity slider: shown and touchable only in shake mode; its right end makes shaking
// most sensitive.
class ShakeModeSlider : public engine::Component {
  public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Slider> slider;
    float maxValue = 1.3f;

    void OnChangeShootMode(ShootMode mode);
    // Bound to the slider's value change: the simulator's threshold becomes (maxValue - value) squared.
    void OnValueChange();

  protected:
    void Awake() override;

  private:
    engine::Event<ShootMode>::Subscription modeChanged_;
};
