#pragma once

#include <vector>

namespace engine {

// One vibration pulse as the haptics library plays it.
struct HapticPulse {
    float intensity = 0;  // 0..1
    float sharpness = 0;  // 0..1
    double time = 0;      // unscaled seconds
};

// The phone's vibration motor. Pulses are recorded (trace "haptics" "transient") and kept for tests.
class Haptics {
  public:
    // Values outside 0..1 are clamped, NaN counts as 0. A device without haptics plays nothing.
    static void Transient(float intensity, float sharpness);

    static const std::vector<HapticPulse>& Pulses();
    static bool Supported();
    static void SetSupported(bool supported);
    static void Reset();
};

}  // namespace engine
