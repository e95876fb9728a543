#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

// Tweens of a transform. Each targets the transform (KillTweensOf(&transform)) and dies silently with
// its object.
namespace engine::Tweens {

enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles themselves, so (0, 0, 360) turns a full circle
};

Tween Move(Transform& transform, Vec3 to, float seconds);
Tween MoveX(Transform& transform, float to, float seconds);
Tween MoveY(Transform& transform, float to, float seconds);
Tween MoveZ(Transform& transform, float to, float seconds);
Tween LocalMove(Transform& transform, Vec3 to, float seconds);
Tween LocalMoveX(Transform& transform, float to, float seconds);
Tween LocalMoveY(Transform& transform, float to, float seconds);
Tween LocalMoveZ(Transform& transform, float to, float seconds);

// To Euler angles in degrees.
Tween Rotate(Transform& transform, Vec3 toEuler, float seconds, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, Vec3 toEuler, float seconds, RotateMode mode = RotateMode::Fast);

Tween Scale(Transform& transform, Vec3 to, float seconds);
Tween Scale(Transform& transform, float uniform, float seconds);

// Punches of the local position, local Euler angles (degrees) and local scale: out toward start +
// punch, back with `vibrato` decaying swings, and exactly at the start when done. Elasticity 0..1
// is how far the swings back pass the start.
Tween PunchPosition(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

}  // namespace engine::Tweens
