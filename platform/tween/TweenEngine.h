#pragma once

#include <cstddef>

namespace engine {

// The one tween engine of the process. The world calls Update once a frame; tests call it directly
// with fixed deltas. Main thread only.
class TweenEngine {
  public:
    // Scaled tweens move by scaledDelta, unscaled ones by unscaledDelta. Tweens created during this
    // call (by callbacks) first move on the next call.
    static void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween silently (no callbacks); every handle then reads inactive.
    static void Reset();

    // Tweens and sequences whose target id is `target` (the target object's address; null matches
    // nothing). Nested tweens are reached only through their sequence. Each returns how many tweens
    // it affected.
    static int KillTweensOf(const void* target, bool complete = false);
    static int CompleteTweensOf(const void* target, bool withCallbacks = true);
    static int PauseTweensOf(const void* target);
    static int PlayTweensOf(const void* target);
    static bool IsTweening(const void* target);
    static int KillAll(bool complete = false);

    // Live tweens and sequences that are not nested in a sequence.
    static std::size_t ActiveCount();
};

}  // namespace engine
