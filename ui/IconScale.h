#pragma once

#include "platform/engine/Component.h"

// Pulses its icon from scale 1 to 1.2 and back, over and over, while enabled; each enable starts it
// again from 1, whatever scale the icon had.
class IconScale : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
