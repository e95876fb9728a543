#include "app/Simulators.h"

#include "app/LiveopsSimulators.h"
#include "app/SdkSimulators.h"

#include "platform/settings/Settings.h"

void InstallSimulators(const HostOptions& options) {
    engine::Settings::SetCurrent(engine::Settings::LoadStandard(GUNSIM_CONTENT_DIR, options.dataDir));
    InstallLiveopsSimulators(options);
    InstallSdkSimulators(options);
}

void RemoveSimulators() {
    RemoveSdkSimulators();
    RemoveLiveopsSimulators();
    engine::Settings::SetCurrent(engine::Settings());
}
