#pragma once

#include "platform/engine/Component.h"

// Pulses its icon between its rest scale and 1.2 times it, back and forth, while enabled.
class IconScale : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
