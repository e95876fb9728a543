#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

// What the device reported, sampled once at the start of each frame (the EarlyUpdate hook that
// InstallInput adds). Every read during a frame sees the same sample, so Update, routines and
// LateUpdate agree.
//
// The primary pointer (mouse button 0) is the first finger (id 0), as on a phone. A finger that went
// down and up between two samples is reported in the next frame with both its down and up flags set
// and held clear; its touch shows only its last change (Ended). Screen coordinates are pixels with the
// origin at the lower left, as RectTransform uses them.
class Input {
  public:
    // Only button 0 exists; other buttons read as never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's last position; it stays where the finger lifted.
    static Vec3 mousePosition();
    static Vec2 pointerPosition();
    // The primary pointer moved since the previous frame.
    static Vec2 pointerDelta();

    // Touches on the screen this frame, ended ones included in the frame they ended, in the order
    // they began.
    static int touchCount();
    // Index 0 .. touchCount() - 1; out of range gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Gravity plus the device's motion, in g. A phone lying face up reads (0, 0, -1).
    static Vec3 acceleration();

    // Keys by name, case-insensitive: "left", "right", "up", "down", "space", "return", "escape",
    // "backspace", "tab", letters and digits: the names IsKeyName takes, the keys of a keyboard.
    static bool IsKeyName(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // The frame whose reads are current (the clock's frame count at the last sample).
    static std::int64_t SampledFrame();
    // Takes this frame's sample if it has not been taken yet; the frame hooks call it.
    static void SampleIfNeeded();
};

// Adds the per-frame sample to the world's EarlyUpdate phase and clears any state left by an earlier
// world.
void InstallInput(World& world);

}  // namespace engine
