#include "platform/tween/Punch.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 PunchOffset(Vec3 punch, float t, int vibrato, float elasticity, Ease ease) {
    if (!(t > 0.0f) || t >= 1.0f) return {};
    // The ease moves the punch along its swings; overshooting eases run past either end of the path,
    // where it rests at the start, so a punch never exceeds its own size.
    const float along = EvaluateEase(ease, t);
    if (!(along > 0.0f) || along >= 1.0f) return {};
    const int swings = std::clamp(vibrato, 1, 100);
    const float back = elasticity >= 0.0f ? std::min(elasticity, 1.0f) : 0.0f;  // NaN too
    // Key i (1..swings) is the far end of swing i; key 0 and key swings + 1 are the start. A swing
    // back is as large as the swing out before it (times the elasticity); each pair is smaller.
    auto key = [swings, back](int i) {
        if (i <= 0 || i > swings) return 0.0f;
        const int pair = (i - 1) / 2;
        const float size = static_cast<float>(swings - 2 * pair) / static_cast<float>(swings);
        return (i % 2 == 1) ? size : -back * size;
    };
    const int segments = swings + 1;
    const float s = along * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(s), segments - 1);
    // Smooth at every turn: each swing slows into its far end.
    const float w = (1.0f - std::cos((s - static_cast<float>(segment)) * kPi)) * 0.5f;
    const float factor = key(segment) * (1.0f - w) + key(segment + 1) * w;
    return punch * factor;
}

}  // namespace engine
