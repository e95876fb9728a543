#pragma once

#include "platform/inject/Container.h"

// The project-wide installer. It binds nothing: the simulator's and the painting scene's installers
// do the real binding.
class ProjectInstaller : public engine::inject::Installer {
  public:
    void InstallBindings(engine::inject::Container&) override {}
};
