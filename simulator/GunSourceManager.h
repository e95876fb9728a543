#pragma once

#include <memory>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "simulator/GunSO.h"

// The gun catalogue: every gun asset in catalogue order and the index of the current gun.
class GunSourceManager : public engine::Component, public SceneSingleton<GunSourceManager> {
  public:
    // Authored: the order of the gun-selection list and of stepping.
    std::vector<std::shared_ptr<GunSO>> gunSOs;

    const std::vector<std::shared_ptr<GunSO>>& GunSOs() const { return gunSOs; }

    int CurrentGunId() const { return currentGunId; }
    // Out-of-range values go to an end, not round: at or past the count to 0, below 0 to the last.
    void SetCurrentGunId(int value);
    // None only when the catalogue is empty.
    std::shared_ptr<GunSO> CurrentGun() const;

    void Initialize();
    // Step to the next or previous unlocked gun. After one full turn without finding another unlocked
    // gun the step ends where it began; an empty catalogue gives none.
    std::shared_ptr<GunSO> NextGun();
    std::shared_ptr<GunSO> PrevGun();
    // Makes the asset current; unchanged when it is not in the catalogue.
    void FocusGun(const GunSO& gunSO);

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::shared_ptr<GunSO> Step(int direction);

    int currentGunId = 0;
};
