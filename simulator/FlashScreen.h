#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

// A white flash over the whole screen on every shot of the simulator.
class FlashScreen : public engine::Component {
  public:
    static constexpr float kDelay = 0.05f;
    static constexpr float kFade = 0.1f;

    engine::Handle<engine::ui::Image> image;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Flash();

    engine::Event<>::Subscription shoot_;
};
