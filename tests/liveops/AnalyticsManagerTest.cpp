// The analytics entry point: every operation's event and parameters, the guard around every SDK call,
// and the user properties of a start-up on a fake clock and time zone.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LiveopsFixture.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/FirebaseManager.h"

using namespace liveops_test;
using engine::LocalDateTime;
using engine::LogLevel;
using engine::MakeLocal;
using engine::TimeZone;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the parameters in the order they were sent. std::get throws if a value is not held as
// text, so a parameter sent as a number fails the test even if its digits are right.
Pairs TextsOf(const engine::AnalyticsSimulator::Event& event) {
    Pairs out;
    for (const auto& p : event.parameters) out.emplace_back(p.name, std::get<std::string>(p.value));
    return out;
}

class AnalyticsEvents : public Liveops {
  protected:
    // Starts the services before each test body, so the tests deal with a manager that is already
    // running.
    AnalyticsEvents() {
        StartServices();
        world->RunFor(1);  // the start-up's own user properties are out of the way
        manager = AnalyticsManager::Instance.get();
    }
    // Valid only while the services started by the constructor live. A test that calls Restart()
    // has to go through AnalyticsManager::Instance again.
    AnalyticsManager* manager = nullptr;
};

struct AdsCase {
    std::string placement, error;
    Pairs parameters;
};

// A placement that is not empty sends both parameters, even with an empty error. With an empty
// placement, an empty error sends the placement alone, and a real error sends no parameters at
// all.
TEST_F(AnalyticsEvents, LogAdsEventChoosesItsParametersByPlacementAndError) {
    const std::vector<AdsCase> cases = {
        {"home", "", {{"placement", "home"}, {"error", ""}}},
        {"home", "no fill", {{"placement", "home"}, {"error", "no fill"}}},
        {"", "", {{"placement", ""}}},
        {"", "no fill", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("placement '" + c.placement + "', error '" + c.error + "'");
        const std::size_t before = analytics->Events().size();
        manager->LogAdsEvent("ad_inter_show", c.placement, c.error);
        // Exactly one event must be added. The check is fatal because back() below would otherwise
        // read an older event or an empty list.
        ASSERT_EQ(analytics->Events().size(), before + 1);
        EXPECT_EQ(analytics->Events().back().name, "ad_inter_show");
        EXPECT_EQ(TextsOf(analytics->Events().back()), c.parameters);
    }
}

struct OperationCase {
    const char* what;
    std::function<void(AnalyticsManager&)> call;
    std::string event;
    Pairs parameters;
};

// Three tests run through this table, so an operation added here is checked for its event and
// parameters, for a failing SDK and for a missing one. The variants without parameters share the
// event name of their counterparts, and the check point operation appends its argument directly to
// \"check_point\".
std::vector<OperationCase> Operations() {
    return {
        {"LogEvent", [](AnalyticsManager& m) { m.LogEvent("btn_home_library"); }, "btn_home_library", {}},
        {"LogSelectGunEvent",
         [](AnalyticsManager& m) { m.LogSelectGunEvent("ak47"); },
         "btn_home_select_gun",
         {{"gunname", "ak47"}}},
        {"LogAdsEvent",
         [](AnalyticsManager& m) { m.LogAdsEvent("ad_reward_show", "unlock_gun", ""); },
         "ad_reward_show",
         {{"placement", "unlock_gun"}, {"error", ""}}},
        {"LogLevelStartEvent",
         [](AnalyticsManager& m) { m.LogLevelStartEvent("3"); },
         "level_start",
         {{"level", "3"}}},
        {"LogLevelStartNoParamEvent",
         [](AnalyticsManager& m) { m.LogLevelStartNoParamEvent(); },
         "level_start",
         {}},
        {"LogLevelCompleteEvent",
         [](AnalyticsManager& m) { m.LogLevelCompleteEvent("4"); },
         "level_complete",
         {{"level", "4"}}},
        {"LogLevelCompleteNoParamEvent",
         [](AnalyticsManager& m) { m.LogLevelCompleteNoParamEvent(); },
         "level_complete",
         {}},
        {"LogLevelFailEvent",
         [](AnalyticsManager& m) { m.LogLevelFailEvent("5", "2"); },
         "level_fail",
         {{"level", "5"}, {"failcount", "2"}}},
        {"LogLevelFailNoParamEvent",
         [](AnalyticsManager& m) { m.LogLevelFailNoParamEvent(); },
         "level_fail",
         {}},
        {"LogEarnVirtualCurrencyEvent",
         [](AnalyticsManager& m) { m.LogEarnVirtualCurrencyEvent("gold", "100", "daily_reward"); },
         "earn_virtual_currency",
         {{"virtualCurrencyName", "gold"}, {"value", "100"}, {"source", "daily_reward"}}},
        {"LogSpendVirtualCurrencyEvent",
         [](AnalyticsManager& m) { m.LogSpendVirtualCurrencyEvent("gems", "5", "skin_red"); },
         "spend_virtual_currency",
         {{"virtualCurrencyName", "gems"}, {"value", "5"}, {"item_name", "skin_red"}}},
        {"LogEventCheckPoint",
         [](AnalyticsManager& m) { m.LogEventCheckPoint("_tutorial_2"); },
         "check_point_tutorial_2",
         {}},
    };
}

TEST_F(AnalyticsEvents, EveryOperationSendsItsEventWithItsParametersInOrder) {
    for (const auto& c : Operations()) {
        SCOPED_TRACE(c.what);
        const std::size_t before = analytics->Events().size();
        c.call(*manager);
        ASSERT_EQ(analytics->Events().size(), before + 1);
        EXPECT_EQ(analytics->Events().back().name, c.event);
        EXPECT_EQ(TextsOf(analytics->Events().back()), c.parameters);
    }
}

// Each operation must catch what the SDK throws and turn it into one error line holding the
// exception's text, so that analytics can never interrupt the game.
TEST_F(AnalyticsEvents, AFailingSdkCallNeverThrowsAndLogsTheExceptionText) {
    analytics->FailCalls("analytics backend exploded");
    // A copy of the table, extended by the call that sets a user property. That call has to stay
    // last: the log is cleared before each case, and the checks after the loop read the lines it
    // leaves behind.
    auto operations = Operations();
    operations.push_back(
        {"SetUserproperties", [](AnalyticsManager& m) { m.SetUserproperties("level", "9"); }, "", {}});
    for (const auto& c : operations) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_NO_THROW(c.call(*manager));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics backend exploded"));
    }
    // A failed call leaves no event behind.
    EXPECT_TRUE(analytics->EventsNamed("btn_home_library").empty());
    // The information line is written before the guarded call, so it is there although the call failed.
    const auto info = LinesWith(log, "SetUserproperties:level-9");
    const auto error = LinesWith(log, "analytics backend exploded");
    ASSERT_EQ(info.size(), 1u);
    ASSERT_EQ(error.size(), 1u);
    // LinesWith gives positions in the log, so the smaller one was written first.
    EXPECT_LT(info[0], error[0]);
    EXPECT_EQ(log.Lines()[info[0]].level, LogLevel::Info);
}

TEST_F(AnalyticsEvents, WithoutAnInstalledSdkEveryOperationLogsAnError) {
    // Takes the SDK away while the manager keeps running, so each operation has to cope with its
    // absence when called and not just at start-up.
    engine::AnalyticsService::SetCurrent(nullptr);
    for (const auto& c : Operations()) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_NO_THROW(c.call(*manager));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(AnalyticsEvents, EventsBeforeTheSdkIsReadyAreSentAllTheSame) {
    // Ends what the constructor started. The delay has to be set before StartServices, so that the
    // new start-up meets an SDK that is not ready.
    Restart();
    analytics->SetUnavailableFor(1000);
    StartServices();
    world->RunFrames(2);
    AnalyticsManager::Instance->LogEvent("btn_home_simulation");
    // Shows that the event went out while initialization was still pending; without this check the
    // test could pass on an SDK that was ready early.
    EXPECT_FALSE(FirebaseManager::Instance->IsInitialized());
    EXPECT_EQ(analytics->EventsNamed("btn_home_simulation").size(), 1u);
}

// ---- user properties of a start-up -------------------------------------------------------------------

struct StartUpCase {
    const char* what;
    const char* zone;
    engine::UtcTime now;
    std::optional<LocalDateTime> first, last;
    std::optional<int> storedDays, highLevel;
    std::string level, retention, days;
    std::optional<int> daysStoredAfter;  // nothing: no value stored
};

TimeZone Zone(const char* name) {
    auto zone = TimeZone::Load(name);
    // A fatal check cannot be used in a function that returns a value, so the failure is recorded
    // and UTC lets the test run on to its end.
    if (!zone) ADD_FAILURE() << "no zone " << name;
    return zone.value_or(TimeZone::Utc());
}

// A local reading of `zone` as the instant it is.
engine::UtcTime At(const char* zone, int y, unsigned mo, unsigned d, int h, int mi = 0) {
    // The offset follows the date: 10:00 in Berlin on 5 March 2024 is 09:00 UTC, while 09:00 on 5
    // April, in summer time, is 07:00 UTC.
    return Zone(zone).ToUtc(MakeLocal(y, mo, d, h, mi));
}

// Unlike AnalyticsEvents it starts nothing itself, because each case must first fill the store and
// set the clock.
class UserProperties : public Liveops {};

// The level sent is the stored highest level plus one, or 1 without one. Retention counts whole
// days elapsed since the first start-up, not calendar dates: from 3 March 10:00 to 5 April 09:00
// is 32 days and 23 hours, which gives 32. A first start-up that lies in the future gives 0.
TEST_F(UserProperties, StartUpsAcrossDaysMonthsAndZones) {
    const char* berlin = "Europe/Berlin";
    // The day count rises by one whenever the local date differs from that of the last start-up,
    // even if the clock went back: 10 March followed by 5 March turns 2 into 3. Whole dates are
    // compared, so 5 March and 5 April differ although the day number is equal. On the same date
    // the stored count is sent unchanged. Without a stored count 1 is sent and nothing is written.
    const std::vector<StartUpCase> cases = {
        {"first start-up ever", berlin, At(berlin, 2024, 3, 5, 10), {}, {}, {}, {}, "1", "0", "1", {}},
        // The stored count is what the player has: a second start-up that day sends it unchanged.
        {"second start-up the same day",
         berlin,
         At(berlin, 2024, 3, 5, 21),
         MakeLocal(2024, 2, 1, 8),
         MakeLocal(2024, 3, 5, 8),
         7,
         {},
         "1",
         "33",
         "7",
         7},
        {"same day, no count stored yet",
         berlin,
         At(berlin, 2024, 3, 5, 21),
         MakeLocal(2024, 3, 5, 8),
         MakeLocal(2024, 3, 5, 8),
         {},
         {},
         "1",
         "0",
         "1",
         {}},
        {"next day, across a month end",
         berlin,
         At(berlin, 2024, 4, 1, 1),
         MakeLocal(2024, 3, 31, 23),
         MakeLocal(2024, 3, 31, 23),
         2,
         {},
         "1",
         "0",
         "3",
         3},
        {"across a year end",
         berlin,
         At(berlin, 2024, 1, 1, 0, 1),
         MakeLocal(2023, 12, 20, 12),
         MakeLocal(2023, 12, 31, 23, 59),
         4,
         {},
         "1",
         "11",
         "5",
         5},
        {"a month later on the same day of the month",
         berlin,
         At(berlin, 2024, 4, 5, 9),
         MakeLocal(2024, 3, 3, 10),
         MakeLocal(2024, 3, 5, 9),
         3,
         {},
         "1",
         "32",
         "4",
         4},
        {"first start-up a month ago to the day",
         berlin,
         At(berlin, 2024, 4, 5, 11),
         MakeLocal(2024, 3, 5, 10),
         MakeLocal(2024, 4, 4, 9),
         3,
         {},
         "1",
         "31",
         "4",
         4},
        {"level follows the highest level",
         berlin,
         At(berlin, 2024, 3, 5, 10),
         {},
         {},
         {},
         4,
         "5",
         "0",
         "1",
         {}},
        {"clock set back before the first start-up",
         berlin,
         At(berlin, 2024, 3, 5, 10),
         MakeLocal(2024, 3, 10, 10),
         MakeLocal(2024, 3, 10, 10),
         2,
         {},
         "1",
         "0",
         "3",
         3},
        // The zone decides the date: 15:30 UTC is already the next day in Tokyo ...
        {"past midnight in Tokyo",
         "Asia/Tokyo",
         Utc(2024, 3, 5, 15, 30),
         MakeLocal(2024, 3, 5, 20),
         MakeLocal(2024, 3, 5, 20),
         1,
         {},
         "1",
         "0",
         "2",
         2},
        // ... and 03:00 UTC on the 6th is still the evening of the 5th in New York.
        {"before midnight in New York",
         "America/New_York",
         Utc(2024, 3, 6, 3),
         MakeLocal(2024, 3, 5, 8),
         MakeLocal(2024, 3, 5, 8),
         1,
         {},
         "1",
         "0",
         "1",
         1},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // A folder for each case keeps the times and counts saved by one start-up from being read
        // by the next.
        UseDataFolder("case" + std::to_string(index++));
        SetClock(c.now, Zone(c.zone));
        InstallSimulators();
        auto& store = engine::SaveStore::Shared();
        // Values are written only where the case has them, and before StartServices, since the
        // start-up reads them to work out its properties.
        if (c.first) store.Save(AnalyticsManager::kFirstTimePlay, *c.first);
        if (c.last) store.Save(AnalyticsManager::kLastTimePlay, *c.last);
        if (c.storedDays) store.Save(AnalyticsManager::kDaysPlayed, std::int32_t{*c.storedDays});
        if (c.highLevel) store.Save(AnalyticsManager::kHighLevel, std::int32_t{*c.highLevel});

        StartServices();
        ASSERT_TRUE(world->RunUntil([&] { return analytics->UserPropertyLog().size() >= 3; }, 5));
        // Runs on after the third property, so that a fourth or a repeated one would appear in the
        // log and break the comparison below.
        world->RunFor(1);

        // The order is part of the check: level, then retention, then days played.
        const Pairs expected = {{"level", c.level}, {"retent_type", c.retention}, {"days_played", c.days}};
        EXPECT_EQ(analytics->UserPropertyLog(), expected);
        const LocalDateTime now = engine::LocalClock::Current()->NowLocal();
        // The last play time is overwritten at each start-up, while the first is written only when
        // none was stored. Equality with the current reading holds because the fake clock stands
        // still while the world runs.
        EXPECT_EQ(store.Load<LocalDateTime>(AnalyticsManager::kLastTimePlay), now);
        EXPECT_EQ(store.Load<LocalDateTime>(AnalyticsManager::kFirstTimePlay), c.first.value_or(now));
        if (c.daysStoredAfter)
            EXPECT_EQ(store.Load<std::int32_t>(AnalyticsManager::kDaysPlayed), *c.daysStoredAfter);
        else
            EXPECT_FALSE(store.HasKey(AnalyticsManager::kDaysPlayed));
        EXPECT_EQ(LinesWith(log, "SetUserproperties:level-" + c.level).size(), 1u);
        // Empties the log so that the next case, which may send the same level, counts only its
        // own line.
        log.Clear();
    }
}

}  // namespace
