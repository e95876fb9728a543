#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a trigger becomes shots. The values are stored in the gun catalogue, so they never change.
enum class ShootMode : std::int32_t {
    Singer = 0,  // one shot per tap
    Auto = 1,    // shots while held, at most one per shoot delay
    Burst = 2,   // one tap fires five shots a shoot delay apart
    Shake = 3,   // one shot per detected shake of the device
};

// The simulator's current settings; a value record, copied whenever it is passed.
struct ShootingData {
    ShootMode shootMode = ShootMode::Singer;
    bool autoReload = false;
    bool flashlight = false;
    bool vibration = false;
    bool muzzleVfx = false;
    bool isTest = false;  // not read by the game
};

// The names the catalogue and the host use: "single", "auto", "burst", "shake".
std::string_view ToString(ShootMode mode);
std::optional<ShootMode> ShootModeFromString(std::string_view name);
