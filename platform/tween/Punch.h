#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace engine {

// The offset of a punch at linear progress t in [0, 1]: a swing out to `punch`, then `vibrato` - 1
// further swings alternating back and forth, then home. Each swing back passes the start as far as
// the swing out before it times the elasticity (0..1); the pairs shrink linearly. `ease` moves it along that
// path; whatever the ease, the offset stays within the swings. Exactly zero at t <= 0 and t >= 1.
Vec3 PunchOffset(Vec3 punch, float t, int vibrato, float elasticity, Ease ease);

}  // namespace engine
