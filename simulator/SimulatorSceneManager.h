#pragma once

#include <memory>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"
#include "simulator/ShootAnimation.h"
#include "simulator/ShootMode.h"

// Runs "GunSimulatorScene": on its first frame it spawns the current gun with a firing component, and
// every frame it turns the pointer or the accelerometer into shots by the shoot mode. It holds the
// simulator's settings, which the HUD changes through the setters, and blinks the flashlight.
class SimulatorSceneManager : public engine::Component, public SceneSingleton<SimulatorSceneManager> {
  public:
    engine::Handle<ShootAnimation> shootAnimation;
    std::shared_ptr<GunSO> gunSO;
    engine::Handle<FlashlightPlugin> flashlightPlugin;
    engine::RoutineHandle flashlightCorou;
    ShootingData shootingData;
    float minShakeInterval = 0.5f;  // unscaled seconds
    float sqrShakeDetectionThreshold = 0.5f;
    double timeSinceLastShake = 0;  // unscaled time of the last shake shot
    engine::Vec2 deltaAcceleration;
    engine::Vec3 lastAcceleration;

    // Raised by every ChangeShootMode, the first one included.
    static inline engine::Event<ShootMode> OnChangeShotMode;
    // Raised once the gun's visual is created and bound.
    static inline engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>> OnSpawnGun;

    void ChangeShootMode(ShootMode shootMode);
    void AutoReloadMode(bool isAutoReload) { shootingData.autoReload = isAutoReload; }
    void FlashlightMode(bool isFlashlight) { shootingData.flashlight = isFlashlight; }
    void VibrationMode(bool isVibration) { shootingData.vibration = isVibration; }
    void MuzzleVfxMode(bool isVfx) { shootingData.muzzleVfx = isVfx; }
    void ChangeShakeDetectionThreshold(float value) { sqrShakeDetectionThreshold = value * value; }
    // Starts a reload unless the gun is mid-shot or already reloading.
    void ReloadBullet();
    ShootingData GetShootingData() const { return shootingData; }
    // Restarts the flashlight blink of a shot.
    void TryTurnOnFlashlight();
    void TurnOffFlashlight();

    // The spawned gun's visual; none before the first frame.
    engine::Handle<GunVisualController> gunVisual() const { return visual; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void DetectShake();
    void SpawnGun();
    engine::Routine Reload_IE();
    engine::Routine Flashlight_IE();

    engine::Handle<GunVisualController> visual;
    // The first shake-mode frame has no earlier reading to compare with.
    bool hasLastAcceleration = false;
    engine::Event<>::Subscription bulletTrace;
};
