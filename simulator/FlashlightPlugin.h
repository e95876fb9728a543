#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "simulator/FlashlightLibrary.h"

// The bridge to the device's torch for the simulator's muzzle flash.
class FlashlightPlugin : public engine::Component {
  public:
    // Opened on the first frame and kept for the component's life.
    std::optional<FlashlightLibrary> javaObject;

    void TurnOn();
    void TurnOff();

  protected:
    void Start() override;

  private:
    const FlashlightLibrary& Library();
};
