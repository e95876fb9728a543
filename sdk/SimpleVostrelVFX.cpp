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
    // The game's utility library's blink, which waits a frame at the least per step, with the intensity
    // outside the bound.
    Ozmira::GameUtility::ChangeMaterial(targetMaterial, oldColor, targetColor, blinkIntensity, blinkDuration,
                                        {}, Ozmira::GameUtility::BlinkBound::TimerShare);
}

}  // namespace Vostrel
