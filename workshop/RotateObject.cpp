/*
 * Scales the turn by the frame time: at 30 degrees per second, a 0.02 s frame adds 0.6 degrees.
 */
#include "workshop/RotateObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void RotateObject::Update() {
    const engine::Quaternion turn =
        engine::Quaternion::Euler({0, degreesPerSecond * engine::Time::DeltaTime(), 0});
    transform().SetRotation(turn * transform().rotation());
}
