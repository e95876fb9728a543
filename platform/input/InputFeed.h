#pragma once

#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// What a test or the host's scenario tells the device. Everything fed becomes visible at the start of
// the next frame, in the order it was fed: a down and an up fed before the same frame are both seen in
// that frame. Thread-safe.
class InputFeed {
  public:
    // The primary pointer is finger 0.
    static void PointerDown(Vec2 position) { TouchDown(0, position); }
    static void PointerMove(Vec2 position) { TouchMove(0, position); }
    static void PointerUp() { TouchUp(0); }

    // A finger that is already down ignores another down; a move or up of a finger that is not down
    // is ignored, except that a move of finger 0 still moves the pointer's position.
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);

    static void SetAcceleration(Vec3 reading);

    static void KeyDown(std::string_view name);
    static void KeyUp(std::string_view name);

    // Held state of the device as fed so far (not as sampled): what the host checks before a verb.
    static bool IsPointerHeld();
    static Vec2 PointerPosition();
    static Vec3 Acceleration();

    // Forgets everything: fingers, keys, the accelerometer and anything not yet sampled.
    static void Reset();
};

}  // namespace engine
