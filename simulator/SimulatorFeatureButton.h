#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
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
