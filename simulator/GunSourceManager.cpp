/*
 * Keeps one index into the catalogue, moved by stepping, direct selection or focusing an asset.
 * Stepping skips empty entries and locked guns, so it relies on the unlock flags that Initialize
 * loads.
 */
#include "simulator/GunSourceManager.h"

void GunSourceManager::Awake() {
    ApplySingletonConvention(*this);
}

void GunSourceManager::Start() {
    Initialize();
    currentGunId = 0;
}

void GunSourceManager::SetCurrentGunId(int value) {
    // Signed, so a negative value compares correctly and count - 1 is -1 for an empty catalogue.
    const int count = static_cast<int>(gunSOs.size());
    if (value >= count)
        currentGunId = 0;
    else if (value < 0)
        currentGunId = count - 1;
    else
        currentGunId = value;
    // An empty catalogue has no last index.
    if (currentGunId < 0) currentGunId = 0;
}

std::shared_ptr<GunSO> GunSourceManager::CurrentGun() const {
    if (currentGunId < 0 || currentGunId >= static_cast<int>(gunSOs.size())) return nullptr;
    return gunSOs[static_cast<size_t>(currentGunId)];
}

void GunSourceManager::Initialize() {
    for (const auto& gun : gunSOs)
        if (gun) gun->Initialize();
}

std::shared_ptr<GunSO> GunSourceManager::NextGun() {
    return Step(+1);
}

std::shared_ptr<GunSO> GunSourceManager::PrevGun() {
    return Step(-1);
}

std::shared_ptr<GunSO> GunSourceManager::Step(int direction) {
    // At most one full turn: with no other unlocked gun it comes back to the start and stops there.
    const size_t count = gunSOs.size();
    // With three guns and only index 0 unlocked, a step forward from 0 tries 1 and 2, then wraps
    // to 0 and returns it.
    for (size_t tries = 0; tries < count; ++tries) {
        SetCurrentGunId(currentGunId + direction);
        const auto gun = CurrentGun();
        if (gun && gun->isUnlock) return gun;
    }
    // Reached when no gun is unlocked, so the result can be a locked gun.
    return CurrentGun();
}

void GunSourceManager::FocusGun(const GunSO& gunSO) {
    for (size_t i = 0; i < gunSOs.size(); ++i) {
        // Matches the same object, not an equal key name.
        if (gunSOs[i].get() == &gunSO) {
            currentGunId = static_cast<int>(i);
            return;
        }
    }
}
