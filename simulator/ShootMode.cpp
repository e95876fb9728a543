/*
 * Maps shoot modes to names and back; parsing compares against ToString, so the names are written
 * only once.
 */
#include "simulator/ShootMode.h"

std::string_view ToString(ShootMode mode) {
    switch (mode) {
        case ShootMode::Singer:
            return "single";
        case ShootMode::Auto:
            return "auto";
        case ShootMode::Burst:
            return "burst";
        case ShootMode::Shake:
            return "shake";
    }
    // Reached by a stored number outside the four modes, such as 7.
    return "unknown";
}

std::optional<ShootMode> ShootModeFromString(std::string_view name) {
    // A mode left out of this list would not parse, and "unknown" gives no mode.
    for (ShootMode mode : {ShootMode::Singer, ShootMode::Auto, ShootMode::Burst, ShootMode::Shake})
        if (ToString(mode) == name) return mode;
    return std::nullopt;
}
