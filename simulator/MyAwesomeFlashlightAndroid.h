#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "simulator/FlashlightLibrary.h"

// A twin of FlashlightPlugin over the same torch library; no scene uses it.
class MyAwesomeFlashlightAndroid : public engine::Component {
  public:
    std::optional<FlashlightLibrary> javaObject;

    void TurnOn();
    void TurnOff();

  protected:
    void Start() override;

  private:
    const FlashlightLibrary& Library();
};
