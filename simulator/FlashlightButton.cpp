/*
 * Forwards the button's on and off states to the simulator's flashlight mode, doing nothing when
 * no simulator exists.
 */
#include "simulator/FlashlightButton.h"

#include "simulator/SimulatorSceneManager.h"

void FlashlightButton::Active() {
    if (auto* simulator = SimulatorSceneManager::Instance.get()) simulator->FlashlightMode(true);
}

void FlashlightButton::Deactive() {
    if (auto* simulator = SimulatorSceneManager::Instance.get()) simulator->FlashlightMode(false);
}
