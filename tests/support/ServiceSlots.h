#pragma once

#include <chrono>

#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/MainThread.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/settings/Settings.h"
#include "platform/social/SocialSdk.h"
#include "platform/store/SaveStore.h"
#include "tests/support/SourceDir.h"

// The authored settings of content/, as the game reads them.
inline void UseAuthoredSettings() {
    engine::Settings settings;
    settings.LoadFile(SourceDir() + "/content/settings.json");
    engine::Settings::SetCurrent(std::move(settings));
}

// Empties the process-wide slots a run of the game's services fills (SDK simulators, clock, settings,
// posted work, the shared save store), so the next test starts clean.
inline void ClearServiceSlots() {
    engine::MainThread::Clear();
    engine::SaveStore::Shared().Close();
    engine::SocialSdk::SetCurrent(nullptr);
    engine::AttributionSdk::SetCurrent(nullptr);
    engine::RemoteConfigService::SetCurrent(nullptr);
    engine::AnalyticsService::SetCurrent(nullptr);
    engine::LocalClock::SetCurrent(nullptr);
    engine::Settings::SetCurrent(engine::Settings());
}

inline engine::UtcTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
    using namespace std::chrono;
    return engine::UtcTime(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi));
}
