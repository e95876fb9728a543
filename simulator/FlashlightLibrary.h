#pragma once

#include "platform/device/Flashlight.h"

// The device's torch library as the flashlight bridges reach it: "on" and "off". Harmless when the
// torch is already in that state; a device without a torch ignores both.
struct FlashlightLibrary {
    void On() const { engine::Flashlight::TurnOn(); }
    void Off() const { engine::Flashlight::TurnOff(); }
};
