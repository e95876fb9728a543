#pragma once

#include "simulator/SimulatorFeatureButton.h"
#include "simulator/SimulatorSceneManager.h"

// A feature button whose two states are one switch of the simulator's shooting data: Active and Deactive
// set it on and off through `Mode`, one of the simulator scene's switch setters.
template <void (SimulatorSceneManager::*Mode)(bool)>
class SimulatorModeButton : public SimulatorFeatureButton {
  protected:
    void Active() override { Switch(true); }
    void Deactive() override { Switch(false); }

  private:
    static void Switch(bool on) {
        if (SimulatorSceneManager* simulator = SimulatorSceneManager::Instance.get()) (simulator->*Mode)(on);
    }
};
