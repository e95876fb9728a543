#include "app/Simulators.h"

#include "platform/settings/Settings.h"

void InstallSimulators(const HostOptions& options) {
    engine::Settings::SetCurrent(engine::Settings::LoadStandard(GUNSIM_CONTENT_DIR, options.dataDir));
}

void RemoveSimulators() { engine::Settings::SetCurrent(engine::Settings()); }
