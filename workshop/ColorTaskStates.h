#pragma once

#include <cstdint>

// The colour panel's brush state: colour painting with the small (scale 1) or big (scale 2) brush, or
// colour replacement.
enum class ColorTaskStates : std::int32_t {
    SmallSize = 0,
    BigSize = 1,
    ReplaceColor = 2,
};
