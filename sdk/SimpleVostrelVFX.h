#pragma once

#include <memory>

#include "platform/engine/Math.h"

namespace engine {
class Material;
}

namespace Vostrel {

// The SDK's material blink; nothing in the game uses it.
class SimpleVostrelVFX {
  public:
    // A flash to opaque white.
    static void PlayGotHitFX(const std::shared_ptr<engine::Material>& targetMaterial, engine::Color oldColor,
                             float blinkIntensity, float blinkDuration);
    // Fades targetColor x blinkIntensity once a frame while the colour's alpha stays at 1 or more, then
    // restores oldColor. Each step waits at least a frame, so a time scale of 0 holds the blink.
    static void ChangeMaterial(const std::shared_ptr<engine::Material>& targetMaterial,
                               engine::Color oldColor, engine::Color targetColor, float blinkIntensity,
                               float blinkDuration);
};

}  // namespace Vostrel
