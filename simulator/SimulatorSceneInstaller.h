#pragma once

#include "platform/inject/Container.h"
#include "simulator/ShootMode.h"

// The simulator scene's bindings: one shared, default-valued ShootingData. The simulator keeps its own
// record; this one is there for whoever asks the container.
class SimulatorSceneInstaller : public engine::inject::Installer {
  public:
    void InstallBindings(engine::inject::Container& container) override {
        container.BindInstance(shootingData);
    }

  private:
    ShootingData shootingData;
};
