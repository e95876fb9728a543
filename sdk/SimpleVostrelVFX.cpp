#include "sdk/SimpleVostrelVFX.h"

#include "foundation/GameUtility.h"

namespace Vostrel {

void SimpleVostrelVFX::PlayGotHitFX(const std::shared_ptr<engine::Material>& targetMaterial,
                                    engine::Color oldColor, float blinkIntensity, float blinkDuration) {
    ChangeMaterial(targetMaterial, oldColor, {1, 1, 1, 1}, blinkIntensity, blinkDuration);
}

void SimpleVostrelVFX::ChangeMaterial(const std::shared_ptr<engine::Material>& targetMaterial,
                                      engine::Color oldColor, engine::Color targetColor, float blinkIntensity,
                                      float blinkDuration) {
    // The same blink as the game's utility library's, which already waits a frame at the least per step.
    Ozmira::GameUtility::ChangeMaterial(targetMaterial, oldColor, targetColor, blinkIntensity, blinkDuration);
}

}  // namespace Vostrel
