/*
 * Both methods pass a fixed on or off value to the simulator, and do nothing without an instance.
 */
#include "simulator/MuzzleVfxButton.h"

#include "simulator/SimulatorSceneManager.h"

void MuzzleVfxButton::Active() {
    if (auto* simulator = SimulatorSceneManager::Instance.get()) simulator->MuzzleVfxMode(true);
}

void MuzzleVfxButton::Deactive() {
    if (auto* simulator = SimulatorSceneManager::Instance.get()) simulator->MuzzleVfxMode(false);
}
