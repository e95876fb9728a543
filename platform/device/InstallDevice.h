#pragma once

namespace engine {

class World;

// Starts a world on a fresh phone: no haptic pulses kept, torch dark and present, Wi-Fi, "en-US".
// The device needs no per-frame work; this only clears what an earlier world left.
void InstallDevice(World& world);

}  // namespace engine
