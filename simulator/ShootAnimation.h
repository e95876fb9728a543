#pragma once

#include <memory>

#include "foundation/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "simulator/GunSO.h"
#include "simulator/MagazinePart.h"
#include "simulator/MuzzleVfx.h"
#include "simulator/ShootMode.h"

// The firing component the simulator adds to the gun's visual: turns triggers into shots by the shoot
// mode, spends bullets, gives each shot its punch, sounds, vibration, muzzle effect and flashlight
// blink, and plays the reload animation.
class ShootAnimation : public engine::Component {
  public:
    engine::Vec3 originalPos;
    engine::Vec3 originalRotate;
    // Scaled time of the last shot, or of the last dry click in automatic mode.
    double lastShotTime = 0;
    engine::Handle<MuzzleVfx> muzzleVfx;
    engine::Handle<MagazinePart> magazinePart;
    std::shared_ptr<GunSO> source;

    static constexpr float gunDownTime = 0.35f;
    static constexpr float gunUpTime = 0.35f;
    static constexpr float magazineDownTime = 0.35f;
    static constexpr float magazineUpTime = 0.35f;
    static constexpr int kBurstShots = 5;

    // After every shot's feedback has started.
    static inline engine::Event<> OnShoot;

    // One trigger from the simulator; ignored while reloading.
    void ShootAnim(ShootingData shootingData);
    bool IsShooting() const { return isShooting; }
    bool IsReloading() const { return isReloading; }
    void SetSource(std::shared_ptr<GunSO> gunSO) { source = std::move(gunSO); }

    // The reload animation, run to its end by the simulator before it refills the magazine. It stops a
    // running burst first, and whatever ends it (its end, a stop, the gun going away) frees the gun.
    engine::Routine ReloadAnim_IE();

  protected:
    void Start() override;

  private:
    void SingerShoot(const ShootingData& data);
    void AutoShoot(const ShootingData& data);
    void BurstShoot(const ShootingData& data);
    void ShakeShoot(const ShootingData& data);
    // Fires when the gun gives a bullet; otherwise the dry click. True when it fired.
    bool TakeBullet(const ShootingData& data);
    void Shoot(const ShootingData& data);
    void PlayGunSound(const SoundPtr& sound) const;
    engine::Routine Burst_IE(ShootingData data);
    engine::Routine ShootSound_IE();

    bool isShooting = false;
    bool isReloading = false;
    engine::RoutineHandle soundCoroutine;
    engine::RoutineHandle burstCoroutine;
};
