/*
 * Plays a gun's shot, reload and sounds with tweens and coroutines. Start records the rest pose
 * that Shoot returns to, so it has to run first; ReloadAnim keeps the handle of its coroutine and
 * refuses a second one while that runs.
 */
#include "simulator/rig/TestGunAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

using engine::Ease;
namespace Tweens = engine::Tweens;

constexpr int kPunchVibrato = 7;
constexpr float kPunchElasticity = 1;
constexpr engine::Vec3 kGunDownTilt{0, 0, -5};
constexpr float kGunDrop = 0.75f;
constexpr float kMagazineDrop = 2;
constexpr float kGunDownTime = 0.65f;
constexpr float kMagazineDownTime = 0.75f;
constexpr float kMagazineUpTime = 0.75f;
constexpr float kGunUpTime = 0.45f;

}  // namespace

void TestGunAnimation::Start() {
    originalPos = transform().position();
    originalRotate = transform().eulerAngles();
}

void TestGunAnimation::AnimationGun() {
    // `lastShotTime` starts at 0, so with the default delay the first shot also waits until 0.5 s
    // after the start.
    if (engine::Time::TimeSinceStart() - lastShotTime >= shootDelay) Shoot();
}

void TestGunAnimation::Shoot() {
    engine::Transform& gun = transform();
    lastShotTime = static_cast<float>(engine::Time::TimeSinceStart());
    // A punch cut off midway leaves the gun displaced. Without the reset, the next punch would
    // start from there and rapid shots would carry the gun away.
    engine::TweenEngine::KillTweensOf(&gun, false);
    gun.SetPosition(originalPos);
    gun.SetEulerAngles(originalRotate);
    Tweens::PunchPosition(gun, positionPunch, shootTime, kPunchVibrato, kPunchElasticity)
        .SetEase(Ease::OutElastic);
    Tweens::PunchRotation(gun, rotationPunch, shootTime, kPunchVibrato, kPunchElasticity)
        .SetEase(Ease::OutElastic);
}

void TestGunAnimation::ReloadAnim() {
    if (IsReloading()) return;
    reloading_ = StartCoroutine(Reload_IE());
}

// Start heights are read once and the moves aim at absolute values: a gun at 3 goes to 2.25 and
// back to 3. The awaited moves last 0.65 + 0.75 + 0.75 + 0.45 = 2.6 s, or 1.1 s with no magazine.
engine::Routine TestGunAnimation::Reload_IE() {
    engine::Transform& gun = transform();
    const float y0 = gun.position().y;
    const float m0 = magazine ? magazine->transform().localPosition().y : 0;
    // The gun tilts and drops while the magazine slides out and back in, then the gun comes back up.
    Tweens::LocalRotate(gun, kGunDownTilt, kGunDownTime);
    co_await Tweens::MoveY(gun, y0 - kGunDrop, kGunDownTime).SetEase(Ease::InOutBack);
    if (magazine) {
        co_await Tweens::LocalMoveY(magazine->transform(), m0 - kMagazineDrop, kMagazineDownTime)
            .SetEase(Ease::InSine);
    }
    if (magazine)
        co_await Tweens::LocalMoveY(magazine->transform(), m0, kMagazineUpTime).SetEase(Ease::OutCubic);
    Tweens::LocalRotate(gun, engine::Vec3{}, kGunUpTime);
    co_await Tweens::MoveY(gun, y0, kGunUpTime).SetEase(Ease::OutBack);
}

void TestGunAnimation::PlaySound() {
    StartCoroutine(PlaySound_IE());
}

engine::Routine TestGunAnimation::PlaySound_IE() {
    if (audioSource && shot) audioSource->PlayOneShot(shot);
    co_await engine::WaitForSeconds{interval};
    if (audioSource && distance) audioSource->PlayOneShot(distance);
}
