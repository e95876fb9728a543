#pragma once

#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"

// Shows the current gun in the middle of the home scene and slides to the next or previous unlocked
// gun: the shown gun leaves by one screen height while the new one comes in from the other side.
// Stepping changes the catalogue's current gun.
class HomeSceneGunHandler : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 1;

    float screenHight = 0;  // world units: the main camera's visible height
    float screenWidth = 0;  // not read by the game
    std::shared_ptr<GunSO> currentGun;
    bool isScrolling = false;
    // Every visual made so far in this scene, one per gun.
    std::map<const GunSO*, engine::Handle<GunVisualController>> guns;

    // Raised each time a gun is placed in view, before it slides in.
    static inline engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>> OnShowGun;

    // Puts the gun's visual at a world position (made on first use, reused after) and announces it.
    engine::Transform* SpawnGun(const std::shared_ptr<GunSO>& gunSO, engine::Vec3 pos);
    void SpawnNextGun();
    void SpawnPrevGun();

  protected:
    void Start() override;

  private:
    // direction +1: the shown gun leaves upward and the next one rises from below; -1 the mirror.
    void Step(int direction);
};
