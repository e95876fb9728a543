#include "simulator/ShootAnimation.h"

#include "foundation/GameUtility.h"
#include "foundation/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/SimulatorSceneManager.h"

using engine::Ease;
using engine::Routine;
using Ozmira::GameUtility;
namespace Tweens = engine::Tweens;

namespace {

constexpr int kPunchVibrato = 7;
constexpr float kPunchElasticity = 1;
constexpr float kEchoDelay = 0.3f;
constexpr float kGunDrop = 0.75f;
constexpr float kMagazineDrop = 1;
constexpr engine::Vec3 kGunDownTilt{0, 0, -5};

// Clears the reloading flag when the reload sequence's frame goes, however it goes.
struct ReloadingGuard {
    engine::Handle<ShootAnimation> animation;
    bool* flag;
    ~ReloadingGuard() {
        if (animation) *flag = false;
    }
};

}  // namespace

void ShootAnimation::Start() {
    originalPos = transform().position();
    originalRotate = transform().eulerAngles();
    if (auto* vfx = gameObject().GetComponentInChildren<MuzzleVfx>()) muzzleVfx = vfx->HandleAs<MuzzleVfx>();
    if (auto* magazine = gameObject().GetComponentInChildren<MagazinePart>())
        magazinePart = magazine->HandleAs<MagazinePart>();
}

void ShootAnimation::ShootAnim(ShootingData shootingData) {
    if (isReloading) return;
    SingerShoot(shootingData);
    AutoShoot(shootingData);
    BurstShoot(shootingData);
    ShakeShoot(shootingData);
}

void ShootAnimation::SingerShoot(const ShootingData& data) {
    if (data.shootMode != ShootMode::Singer) return;
    TakeBullet(data);
}

void ShootAnimation::AutoShoot(const ShootingData& data) {
    if (data.shootMode != ShootMode::Auto || !source) return;
    const double now = engine::Time::TimeSinceStart();
    if (now - lastShotTime < source->shootDelay) return;
    // A held trigger on an empty magazine clicks once per shoot delay.
    if (!TakeBullet(data)) lastShotTime = now;
}

void ShootAnimation::BurstShoot(const ShootingData& data) {
    if (data.shootMode != ShootMode::Burst) return;
    // A new tap restarts the burst and silences the echo still pending.
    StopAllCoroutines();
    burstCoroutine = StartCoroutine(Burst_IE(data));
}

void ShootAnimation::ShakeShoot(const ShootingData& data) {
    if (data.shootMode != ShootMode::Shake) return;
    TakeBullet(data);
}

Routine ShootAnimation::Burst_IE(ShootingData data) {
    for (int shot = 0; shot < kBurstShots; ++shot) {
        TakeBullet(data);
        co_await GameUtility::GetWait(source ? source->shootDelay : 0);
    }
}

bool ShootAnimation::TakeBullet(const ShootingData& data) {
    if (!source) return false;
    if (source->Shoot(data.autoReload)) {
        Shoot(data);
        return true;
    }
    PlayGunSound(source->shootEmty);
    engine::Trace::Record("simulator", "dry-click",
                          {{"gun", source->keyName}, {"mode", ToString(data.shootMode)}});
    return false;
}

void ShootAnimation::Shoot(const ShootingData& data) {
    engine::Transform& gun = transform();
    lastShotTime = engine::Time::TimeSinceStart();
    isShooting = true;
    engine::Trace::Record("simulator", "shot",
                          {{"gun", source->keyName},
                           {"mode", ToString(data.shootMode)},
                           {"bullets", source->currentBulletAmount}});
    // Every shot starts from the remembered place, so rapid fire never drifts the gun.
    engine::TweenEngine::KillTweensOf(&gun, false);
    gun.SetPosition(originalPos);
    gun.SetEulerAngles(originalRotate);
    if (data.flashlight && SimulatorSceneManager::Instance)
        SimulatorSceneManager::Instance->TryTurnOnFlashlight();
    Tweens::PunchPosition(gun, source->positionPunch, source->shootTime, kPunchVibrato, kPunchElasticity)
        .SetEase(Ease::OutElastic);
    // A later shot kills this punch, so only the last punch of a series ends the shot.
    Tweens::PunchRotation(gun, source->rotationPunch, source->shootTime, kPunchVibrato, kPunchElasticity)
        .SetEase(Ease::OutElastic)
        .SetLink(LivenessToken())
        .OnComplete([this] {
            isShooting = false;
            if (auto manager = SimulatorSceneManager::Instance; manager && manager->flashlightPlugin)
                manager->flashlightPlugin->TurnOff();
        });
    if (soundCoroutine) StopCoroutine(soundCoroutine);
    soundCoroutine = StartCoroutine(ShootSound_IE());
    if (data.vibration && SoundManager::Instance) SoundManager::Instance->TransientHaptic(0.1f, 0.5f);
    if (data.muzzleVfx && muzzleVfx) muzzleVfx->PlayVfx();
    OnShoot.Raise();
}

Routine ShootAnimation::ShootSound_IE() {
    PlayGunSound(source->shoot);
    co_await GameUtility::GetWait(kEchoDelay);
    PlayGunSound(source->shootDis);
}

void ShootAnimation::PlayGunSound(const SoundPtr& sound) const {
    if (auto manager = SoundManager::Instance) manager->PlaySFX(manager->sortSource.get(), sound, 1, true);
}

Routine ShootAnimation::ReloadAnim_IE() {
    // This sequence runs on the simulator's object, so the gun can go away while it waits: every step
    // after a wait checks that it is still there.
    const auto alive = LivenessToken();
    isReloading = true;
    const ReloadingGuard guard{HandleAs<ShootAnimation>(), &isReloading};
    // A burst's later shots would restart the punch and kill this animation's tweens.
    StopCoroutine(burstCoroutine);
    if (!magazinePart) co_return;
    engine::Transform& gun = transform();
    const float y0 = gun.position().y;
    const float m0 = magazinePart->transform().localPosition().y;
    // The gun tilts and drops, the magazine slides out and back in, and the gun comes up again.
    Tweens::LocalRotate(gun, kGunDownTilt, gunDownTime);
    co_await Tweens::MoveY(gun, y0 - kGunDrop, gunDownTime).SetEase(Ease::InOutBack);
    if (alive.expired() || !magazinePart) co_return;
    PlayGunSound(source ? source->magazineClipout : nullptr);
    co_await Tweens::LocalMoveY(magazinePart->transform(), m0 - kMagazineDrop, magazineDownTime)
        .SetEase(Ease::InSine);
    if (alive.expired() || !magazinePart) co_return;
    co_await Tweens::LocalMoveY(magazinePart->transform(), m0, magazineUpTime).SetEase(Ease::OutCubic);
    if (alive.expired()) co_return;
    PlayGunSound(source ? source->magazineClipin : nullptr);
    Tweens::LocalRotate(gun, engine::Vec3{}, gunUpTime);
    co_await Tweens::MoveY(gun, y0, gunUpTime).SetEase(Ease::OutBack);
    if (alive.expired()) co_return;
    isReloading = false;
}
