/*
 * Installs and removes the whole set of simulators around a run. Settings are loaded first because
 * both groups read them while installing, and they are replaced by default-built ones last.
 */
#include "app/Simulators.h"

#include <memory>

#include "app/LiveopsSimulators.h"
#include "app/SdkSimulators.h"
#include "content/ContentFolder.h"

#include "platform/review/ReviewSimulator.h"
#include "platform/settings/Settings.h"

void InstallSimulators(const HostOptions& options) {
    engine::Settings::SetCurrent(
        engine::Settings::LoadStandard(content::ContentFolder().string(), options.dataDir));
    InstallLiveopsSimulators(options);
    InstallSdkSimulators(options);
    engine::review::ReviewService::SetCurrent(std::make_shared<engine::review::ReviewSimulator>());
}

void RemoveSimulators() {
    // Goes first, so HTTP transfers are cancelled while the live-ops services are still installed.
    RemoveSdkSimulators();
    engine::review::ReviewService::SetCurrent(nullptr);
    RemoveLiveopsSimulators();
    engine::Settings::SetCurrent(engine::Settings());
}
