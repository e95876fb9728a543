#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

// A rig for trying the gun's shot and reload motion and its shot sounds outside the simulator; its
// operations are meant to be bound to test controls.
class TestGunAnimation : public engine::Component {
  public:
    enum class ShotType : std::int32_t { Tap = 0, Auto = 1 };

    engine::Vec3 positionPunch{1, 0, 0};
    engine::Vec3 rotationPunch{1, 0, 0};
    engine::Vec3 originalPos;
    engine::Vec3 originalRotate;
    float lastShotTime = 0;
    float shootTime = 0.34f;
    float shootDelay = 0.5f;
    ShotType shotType = ShotType::Tap;
    // The magazine part, moved by its transform.
    engine::Handle<engine::GameObject> magazine;
    engine::AudioClipPtr shot;
    engine::AudioClipPtr distance;
    engine::Handle<engine::AudioSource> audioSource;
    float interval = 0;

    // Fires when shootDelay has passed since the last shot: suited to being called every frame.
    void AnimationGun();
    void Shoot();
    // Ignored while a reload runs: two would move the same parts at once.
    void ReloadAnim();
    void PlaySound();

    bool IsReloading() const { return reloading_.IsRunning(); }

  protected:
    void Start() override;

  private:
    engine::Routine Reload_IE();
    engine::Routine PlaySound_IE();

    engine::RoutineHandle reloading_;
};
