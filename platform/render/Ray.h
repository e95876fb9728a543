#pragma once

#include "platform/engine/Math.h"

namespace engine {

// A half-line: an origin and a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
