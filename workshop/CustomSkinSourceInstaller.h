#pragma once

#include "platform/inject/Container.h"
#include "workshop/CustomSkinSource.h"

// Binds the authored colour and sticker record as one shared instance. The installer owns the record,
// so it lives as long as the context that holds the installer.
class CustomSkinSourceInstaller : public engine::inject::Installer {
  public:
    CustomSkinSource customSkinSource;

    void InstallBindings(engine::inject::Container& container) override {
        container.BindInstance(customSkinSource);
    }
};
