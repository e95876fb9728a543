/*
 * Sends the game's analytics events and user properties, and keeps the play-time figures behind
 * some of them. The event methods build a name and text parameters and pass them through Send to
 * Guarded, where failures of the service are logged instead of reaching the game. While the
 * component is enabled, the Firebase init event triggers one pass that reads the stored dates and
 * counters, updates them and reports level, retention and days played. In that pass each old date
 * must be read before the new one is saved.
 */
#include "liveops/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "liveops/AnalyticsEvent.h"
#include "liveops/FirebaseManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

using engine::AnalyticsParameter;
using engine::AnalyticsService;

namespace {

// Runs one SDK call; whatever it throws ends up in the error log and nowhere else.
template <class Call>
void Guarded(Call&& call) {
    // A missing service is thrown as an error too, so it takes the same path to the log as a
    // failing call. Callers get no result and cannot tell that an event was lost.
    try {
        const auto sdk = AnalyticsService::Current();
        if (!sdk) throw engine::AnalyticsError("the analytics service is not installed");
        call(*sdk);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("unknown analytics failure");
    }
}

void Send(const std::string& name) {
    Guarded([&](AnalyticsService& sdk) { sdk.LogEvent(name); });
}

void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Guarded([&](AnalyticsService& sdk) { sdk.LogEvent(name, parameters); });
}

std::int32_t ToStoredInt(std::int64_t value) {
    // Clamps instead of wrapping: a stored count of 2147483647 plus 1 stays 2147483647 and does
    // not turn negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void AnalyticsManager::Awake() {
    Instance = HandleAs<AnalyticsManager>();
}

void AnalyticsManager::OnEnable() {
    // The subscription lasts until OnDisable resets it. The handle is tested inside the callback,
    // so a call arriving after the component is gone does nothing.
    initDone_ = FirebaseManager::OnInitDone.SubscribeScoped([self = HandleAs<AnalyticsManager>()] {
        if (self) self->FirebaseManager_OnInitDone();
    });
}

void AnalyticsManager::OnDisable() {
    initDone_.Reset();
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Send(eventName);
}

void AnalyticsManager::LogSelectGunEvent(const std::string& nameGun) {
    Send("btn_home_select_gun", {{"gunname", nameGun}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    // With a placement, both parameters are sent, even when the error text is empty.
    if (!placement.empty()) {
        Send(eventName, {{"placement", placement}, {"error", error}});
    } else if (error.empty()) {
        Send(eventName, {{"placement", ""}});
    } else {
        Send(eventName);
    }
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_START, {{"level", level}});
}

void AnalyticsManager::LogLevelStartNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_START);
}

void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}

void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_COMPLETE);
}

void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
    Send(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", failCount}});
}

void AnalyticsManager::LogLevelFailNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_FAIL);
}

void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                   const std::string& value, const std::string& source) {
    Send(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                    const std::string& value, const std::string& item_name) {
    Send(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}

void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) {
    // The checkpoint becomes part of the event name, not a parameter: "3" is sent as
    // "check_point3".
    Send("check_point" + checkPoint);
}

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    // Logged before the guarded call, so the line appears even when the service is missing or
    // fails.
    engine::Log::Info("SetUserproperties:" + nameP + "-" + valP);
    Guarded([&](AnalyticsService& sdk) { sdk.SetUserProperty(nameP, valP); });
}

void AnalyticsManager::FirebaseManager_OnInitDone() {
    auto& store = engine::SaveStore::Shared();
    const engine::LocalDateTime now = engine::LocalClock::Current()->NowLocal();
    const auto today = engine::StartOfDay(now);

    // Read before the save below overwrites it. Without a stored date, now stands in, so the first
    // start-up compares as the same day and reports the default count of 1.
    const engine::LocalDateTime last = store.Load<engine::LocalDateTime>(kLastTimePlay, now);
    store.Save(kLastTimePlay, now);
    const bool firstKnown = store.HasKey(kFirstTimePlay);
    const engine::LocalDateTime first = store.Load<engine::LocalDateTime>(kFirstTimePlay, now);
    // Written only when the key is absent, so later start-ups keep measuring from the same first
    // date.
    if (!firstKnown) store.Save(kFirstTimePlay, now);
    // Whole local dates are compared, so a start-up a month later on the same day of the month still
    // counts; on the same date the stored count is sent as it is.
    std::int64_t daysPlayed = store.Load<std::int32_t>(kDaysPlayed, 1);
    if (engine::StartOfDay(last) != today) {
        // Adds one per start-up on a new date, however long the gap: start-ups on 1, 2 and 10
        // March give 1, 2 and 3. The sum is made in 64 bits, so the largest stored count cannot
        // overflow before it is clamped.
        daysPlayed = ToStoredInt(daysPlayed + 1);
        store.Save(kDaysPlayed, static_cast<std::int32_t>(daysPlayed));
    }
    // Whole days since the first start-up; a clock set back counts as none.
    std::int64_t retention = 0;
    if (engine::StartOfDay(first) != today) {
        const float days = static_cast<float>(engine::DaysBetween(first, now));
        // Floor, then the lower bound: 1.5 days gives 1, while -0.5 becomes -1 and is raised to 0.
        retention = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(days)));
    }
    // Widened before adding 1, so the largest stored level cannot overflow; with nothing stored,
    // level 1 is reported.
    const std::int64_t level = std::int64_t{store.Load<std::int32_t>(kHighLevel, 0)} + 1;
    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retention));
    SetUserproperties("days_played", std::to_string(daysPlayed));
}
