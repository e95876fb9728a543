/*
 * Fills four process-wide service slots (analytics, remote config, attribution, social) with
 * simulators and empties them again in the reverse order. Installing reads the current settings
 * for the remote-config options and the social app id, so the settings must be in place first.
 */
#include "app/LiveopsSimulators.h"

#include <memory>

#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/attribution/AttributionSimulator.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "platform/settings/Settings.h"
#include "platform/social/SocialSimulator.h"

void InstallLiveopsSimulators(const HostOptions& options) {
    const auto settings = engine::Settings::Current();
    engine::AnalyticsService::SetCurrent(std::make_shared<engine::AnalyticsSimulator>());

    auto remote = engine::RemoteConfigOptions::FromSettings(*settings, options.dataDir);
    // Only the source is replaced; the other remote-config options stay as the settings and the
    // data folder gave them.
    if (!options.remoteConfig.empty())
        remote.source = engine::RemoteConfigSource::FromText(options.remoteConfig);
    engine::RemoteConfigService::SetCurrent(
        std::make_shared<engine::RemoteConfigSimulator>(std::move(remote)));

    engine::AttributionSdk::SetCurrent(std::make_shared<engine::AttributionSimulator>());
    engine::SocialSimulator::Options social;
    social.appId = settings->GetString("social.app_id");
    engine::SocialSdk::SetCurrent(std::make_shared<engine::SocialSimulator>(std::move(social)));
}

void RemoveLiveopsSimulators() {
    engine::SocialSdk::SetCurrent(nullptr);
    engine::AttributionSdk::SetCurrent(nullptr);
    engine::RemoteConfigService::SetCurrent(nullptr);
    engine::AnalyticsService::SetCurrent(nullptr);
}
