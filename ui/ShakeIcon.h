#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace Ozmira {

// Shakes its icon: a rotation and a scale punch together, after a pause, optionally looped.
class ShakeIcon : public engine::Component {
  public:
    engine::Vec3 punchRotate{0, 0, 15};
    engine::Vec3 punchScale{0.1f, 0.1f, 0.1f};
    float punchDuration = 1;
    int vib = 5;
    float elastic = 1;
    // Starts the shake whenever the object is enabled.
    bool autoPlay = false;
    // Passes of the shake: -1 for ever; 0 and 1 play it once.
    int loop = 0;
    // The pause before the punches, in every pass.
    float delay = 2;
    // The pause after the punches, in every pass.
    float initialPlayDelay = 0;
    bool unscaleTime = false;
    // The sequence PunchIcon built last.
    engine::Sequence sequence;

    // Builds and starts the shake. A second call without StopShake leaves the earlier one running.
    void PunchIcon();
    // Puts the icon back at rest, then kills the shake without completing it.
    void StopShake();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Ozmira
