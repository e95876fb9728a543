/*
 * Runs NotificationSimulator over a temporary folder with a clock set by hand, and checks what it
 * schedules, shows and keeps on disk. A notification goes in through Send, moves from Scheduled()
 * to Displayed() once its local fire time has come, and is written to one file on a later frame or
 * when the simulator is destroyed. Building another simulator on the same folder stands for the
 * next run of the game. The later tests put damaged, unreadable or extreme files in that folder
 * first and check what the start makes of them.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/notifications/NotificationSimulator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

namespace {

using namespace std::chrono;
using engine::NotificationPermission;
using engine::NotificationSimulator;

// A file that cannot be opened gives empty text, so comparing with a non-empty original also
// proves that the copy exists.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::UtcTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
    return engine::UtcTime(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi));
}

// The folder outlives the simulators a test makes, so what one writes the next one reads. World
// supplies the frames on which delayed work runs.
class NotificationSim : public testing::Test {
  protected:
    NotificationSim() {
        engine::MainThread::Clear();
        // Central Europe: clocks go forward on 31 March 2024 at 02:00.
        SetNow(Utc(2024, 3, 29, 12));
    }
    // The current clock and the main-thread queue are shared by the process, so both are reset for
    // the next test.
    ~NotificationSim() override {
        engine::LocalClock::SetCurrent(nullptr);
        engine::MainThread::Clear();
    }
    // Replaces the current clock instead of moving one forward, so it can also go back. It takes
    // effect on simulators that already exist, because they look up the current clock when they
    // are used.
    void SetNow(engine::UtcTime now) {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
            std::make_shared<engine::ManualWallClock>(now),
            *engine::TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3")));
    }
    // The channel is registered on every run, since Send drops a notification whose channel is
    // unknown. Callers that want to end a run have to destroy the result.
    std::unique_ptr<NotificationSimulator> Make() {
        auto sim = std::make_unique<NotificationSimulator>(NotificationSimulator::Options{folder.path()});
        sim->RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
        return sim;
    }
    // The time is a wall-clock reading, not an instant; the zone in force decides when it comes.
    static engine::LocalNotification At(engine::LocalTime fire, const char* title = "Come back") {
        engine::LocalNotification n;
        n.title = title;
        n.text = "text";
        n.fireTime = fire;
        return n;
    }

    TempFolder folder;
    engine::World world;
};

TEST_F(NotificationSim, ScheduledNotificationsOutliveTheRunAndFireAtTheirWallClockTime) {
    {
        auto sim = Make();
        sim->Send(At(engine::MakeLocal(2024, 4, 1, 15)), "channel_id");  // after the change to summer time
        sim->Send(At(engine::MakeLocal(2024, 3, 30, 15)), "unknown_channel");
        ASSERT_EQ(sim->Scheduled().size(), 1u) << "a notification on an unregistered channel is dropped";
    }
    auto sim = Make();
    ASSERT_EQ(sim->Scheduled().size(), 1u);
    // 15:00 summer time is 13:00 UTC: not yet at 13:59 UTC the day before, nor at 12:59 UTC on the day.
    SetNow(Utc(2024, 4, 1, 12, 59));
    EXPECT_EQ(sim->Scheduled().size(), 1u);
    // The notification is due at 13:00 itself, not just after it. No frame runs between setting
    // the clock and asking, so the query alone has to move it to the displayed ones.
    SetNow(Utc(2024, 4, 1, 13, 0));
    EXPECT_TRUE(sim->Scheduled().empty());
    ASSERT_EQ(sim->Displayed().size(), 1u);
    sim->CancelAllDisplayed();
    EXPECT_TRUE(sim->Displayed().empty());
}

TEST_F(NotificationSim, TheChangesOfAFrameAreWrittenOnceAtTheNextFrameAndOnTheWayOut) {
    // Reads the file through Inspect, without a second simulator that could change it. Gives -1
    // when Inspect returns its message instead of JSON, as it does before the first write.
    const auto scheduledInFile = [&]() -> int {
        const auto kept = NotificationSimulator::Inspect(folder.path());
        const auto* json = std::get_if<nlohmann::json>(&kept);
        return json ? static_cast<int>((*json)["scheduled"].size()) : -1;
    };
    auto sim = Make();
    for (int hour = 10; hour < 13; ++hour) sim->Send(At(engine::MakeLocal(2024, 3, 30, hour)), "channel_id");
    EXPECT_EQ(scheduledInFile(), -1) << "nothing is written inside the calls";
    world.RunFor(0.05);
    EXPECT_EQ(scheduledInFile(), 3);

    sim->CancelAllScheduled();
    // The file still lists three at this point. No frame follows, so only the destructor can bring
    // it down to the one sent here.
    sim->Send(At(engine::MakeLocal(2024, 3, 30, 14)), "channel_id");
    sim.reset();
    EXPECT_EQ(scheduledInFile(), 1) << "a change not yet written is written when the service goes";
    EXPECT_EQ(Make()->Scheduled().size(), 1u);
}

TEST_F(NotificationSim, ARepeatingNotificationIsScheduledAgainAnIntervalLater) {
    auto sim = Make();
    auto daily = At(engine::MakeLocal(2024, 3, 30, 10, 30));
    // The interval is added to the wall-clock reading. Showings at 10:30 on 30 and 31 March have
    // passed, so the next is 10:30 on 1 April, although the clocks changed in between and 48 real
    // hours would give 11:30.
    daily.repeatInterval = duration_cast<engine::WallTicks>(days(1));
    sim->Send(daily, "channel_id");
    SetNow(Utc(2024, 3, 31, 12));  // two showings have passed
    ASSERT_EQ(sim->Scheduled().size(), 1u);
    EXPECT_EQ(sim->Scheduled()[0].notification.fireTime, engine::MakeLocal(2024, 4, 1, 10, 30));
    // Two showings have passed, but they leave a single displayed entry.
    EXPECT_EQ(sim->Displayed().size(), 1u);
}

TEST_F(NotificationSim, PermissionIsAnsweredAfterTheScriptedDelay) {
    auto sim = Make();
    sim->SetPermissionAnswer(NotificationPermission::DeniedAndDontAskAgain, 2);
    const auto request = sim->RequestPermission();
    EXPECT_EQ(request->Status(), NotificationPermission::RequestPending);
    // The answer is due after 2 seconds: 1.9 is still too early, and the 0.2 that follows goes
    // past it.
    world.RunFor(1.9);
    EXPECT_EQ(request->Status(), NotificationPermission::RequestPending);
    world.RunFor(0.2);
    EXPECT_EQ(request->Status(), NotificationPermission::DeniedAndDontAskAgain);
}

TEST_F(NotificationSim, ALaunchFromANotificationIsScripted) {
    auto sim = Make();
    // With nothing scheduled even the first index is refused.
    EXPECT_FALSE(sim->LaunchFrom(0));
    auto n = At(engine::MakeLocal(2024, 3, 30, 9), "First");
    n.intentData = "payload";
    const int id = sim->Send(n, "channel_id");
    sim->Send(At(engine::MakeLocal(2024, 3, 30, 10), "Second"), "channel_id");
    // The clock stands at 29 March, so neither notification has been shown yet; the index picks
    // from those still waiting. Asserted, because LastIntent() is dereferenced next.
    ASSERT_TRUE(sim->LaunchFrom(0));
    EXPECT_EQ(sim->LastIntent()->id, id);
    EXPECT_EQ(sim->LastIntent()->notification.intentData, "payload");
    EXPECT_FALSE(sim->LaunchFrom(99));
}

TEST_F(NotificationSim, ADamagedFileIsKeptAsideNumberedAndTheRunStartsWithNone) {
    const std::string file = folder.File(std::string(NotificationSimulator::kFileName));
    // Why, in a sentence; each damage keeps its own copy, and the earlier ones stay.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"next_id\": 3, \"scheduled\": [{\"id\": \"x\"}], \"displayed\": []}",
         "it holds a notification of another form"},
        {"not json", "it is not valid JSON at byte 2"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "it is nested deeper than 8 levels at byte 8"},
        {"{\"next_id\": 1e999}", "it holds a number out of range"},
        {"[]", "it is not a notifications file"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [text, why] = cases[i];
        SCOPED_TRACE(text);
        // The damaged file of the turn before was moved aside, so this one takes its place and the
        // next free number is used: the first text ends in ".damaged-1", the second in
        // ".damaged-2".
        folder.Write(std::string(NotificationSimulator::kFileName), text);
        engine::LogCapture log;
        auto sim = Make();
        EXPECT_TRUE(sim->Scheduled().empty());
        const std::string kept = file + ".damaged-" + std::to_string(i + 1);
        EXPECT_TRUE(log.Contains(
            engine::LogLevel::Warning,
            std::string("the kept notifications could not be read (") + why + "); kept them as " + kept));
        // The copy must match byte for byte, since it is what is left for somebody to recover by
        // hand.
        EXPECT_EQ(ReadText(kept), text);
    }
    // Checked again after all turns, because a later copy could have overwritten an earlier one.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ReadText(file + ".damaged-" + std::to_string(i + 1)), cases[i].first);
    // The last damaged file was moved and nothing was sent since, so Inspect has no JSON to give,
    // only its message.
    const auto inspected = NotificationSimulator::Inspect(folder.path());
    EXPECT_TRUE(std::holds_alternative<std::string>(inspected));
}

// A FIFO or a folder in the file's place works as a read error would, for root too (whom chmod 000 does
// not stop): not damage, so nothing is moved, and nothing is written over it.
TEST_F(NotificationSim, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    const std::string file = folder.File(std::string(NotificationSimulator::kFileName));
    // make puts the obstacle in place of the file, and stillThere tells from its mode whether it
    // is still the same kind of thing.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool(const struct stat&)> stillThere;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         [](const struct stat& info) { return S_ISFIFO(info.st_mode); }},
        {"a folder", [&] { std::filesystem::create_directory(file); },
         [](const struct stat& info) { return S_ISDIR(info.st_mode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same path, so the FIFO has to go before the folder can be made.
        std::filesystem::remove_all(file);
        c.make();
        engine::LogCapture log;
        // The simulator lives inside the timed function, so its start, a frame and its destructor
        // are all covered: the read and both chances to write.
        FinishesWithin(seconds(10), std::string("a run over ") + c.what, [&] {
            auto sim = Make();
            EXPECT_EQ(sim->Send(At(engine::MakeLocal(2024, 3, 30, 10)), "channel_id"), 1);
            EXPECT_EQ(sim->Scheduled().size(), 1u) << "the run itself goes on";
            world.RunFor(0.05);
        });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read the kept notifications"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "kept them as"));
        struct stat info {};
        // lstat does not follow links, so a link put in the file's place would not pass for the
        // original.
        ASSERT_EQ(::lstat(file.c_str(), &info), 0);
        EXPECT_TRUE(c.stillThere(info)) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
    }
}

TEST_F(NotificationSim, WhatInterruptedWritesLeftIsRemovedAtTheStart) {
    const std::string leftover =
        "." + std::string("tmp-") + std::string(NotificationSimulator::kFileName) + "-4242-0";
    folder.Write(leftover, "half a file");
    folder.Write(".tmp-other.json-4242-0", "another file's");
    // The result is not kept: the simulator is built and destroyed in this statement, and its
    // start is what removes the leftover.
    Make();
    EXPECT_FALSE(std::filesystem::exists(folder.File(leftover)));
    EXPECT_TRUE(std::filesystem::exists(folder.File(".tmp-other.json-4242-0"))) << "only this file's are";
}

// Every stored number is range-checked before it drives arithmetic, and a repeat's next showing is
// computed: a file of hostile numbers neither hangs the start nor overflows (the sanitizer build
// checks the second).
TEST_F(NotificationSim, HostileStoredNumbersAreRefusedOrComputedWithoutALoop) {
    const engine::LocalTime nowLocal = engine::MakeLocal(2024, 3, 29, 13);  // the fixture's now, in CET
    // Gives a local time as the file stores it, a count of ticks since 1970. Ten million ticks
    // make a second, as the one-second repeat below shows.
    const auto ticks = [](engine::LocalTime t) { return std::to_string(t.time_since_epoch().count()); };
    const auto halfSecond = duration_cast<engine::WallTicks>(milliseconds(500));
    // The half second keeps the rhythm off the current moment, so the expected next showing is
    // exactly half a second from now. Stepping there one repeat at a time would take over 315
    // million steps.
    const std::string tenYearsAgo = ticks(engine::MakeLocal(2014, 3, 29, 13) + halfSecond);
    const std::string longestRepeat = std::to_string((engine::kLatestDate - engine::kEarliestDate).count());
    struct Case {
        const char* what;
        std::string members;                    // of the one scheduled entry
        std::optional<engine::LocalTime> next;  // its next showing; nothing: none (shown for good, or damage)
        bool damaged = false;
    };
    // The first cases are legal, if extreme, and must be computed: stepping from 1970 one tick at
    // a time would take about 1.7e16 steps. Those marked damaged are out of range or unusable,
    // such as a repeat of 0, which would never move forward, or an id of 2147483648, one more than
    // the largest int.
    const Case cases[] = {
        {"a showing every tick since 1970", R"("fire_ticks": 0, "repeat_ticks": 1)",
         nowLocal + engine::WallTicks(1)},
        {"a one-second repeat from ten years ago",
         R"("fire_ticks": )" + tenYearsAgo + R"(, "repeat_ticks": 10000000)", nowLocal + halfSecond},
        {"a repeat whose next showing is past the last date",
         R"("fire_ticks": 0, "repeat_ticks": )" + longestRepeat, std::nullopt},
        {"a fire time on the last date", R"("fire_ticks": )" + std::to_string(engine::kLatestDate.count()),
         engine::LocalTime(engine::kLatestDate)},
        {"a repeat of 2^63-1", R"("fire_ticks": 0, "repeat_ticks": 9223372036854775807)", std::nullopt, true},
        {"a repeat of 0", R"("fire_ticks": 0, "repeat_ticks": 0)", std::nullopt, true},
        {"a fire time of 2^63-1", R"("fire_ticks": 9223372036854775807)", std::nullopt, true},
        {"a fire time of -2^63", R"("fire_ticks": -9223372036854775808)", std::nullopt, true},
        {"a fire time beyond int64", R"("fire_ticks": 18446744073709551615)", std::nullopt, true},
        {"a fire time past the last date",
         R"("fire_ticks": )" + std::to_string(engine::kLatestDate.count() + 1), std::nullopt, true},
        {"an id beyond int", R"("fire_ticks": 0, "id": 2147483648)", std::nullopt, true},
        {"an id of 0", R"("fire_ticks": 0, "id": 0)", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the copy set aside by the case before; otherwise ".damaged-1" would be
        // found for a case that did no damage. The folder itself goes too, so it is made again.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        nlohmann::json entry = nlohmann::json::parse("{" + c.members + "}");
        const nlohmann::json others = {{"id", 1},     {"channel", "channel_id"}, {"title", "t"},
                                       {"text", "x"}, {"small_icon", ""},        {"large_icon", ""}};
        // Fills in only what the case left out, so a case that brings its own id keeps it. The
        // entry is then complete, and only the number under test can make it damaged.
        for (const auto& [key, value] : others.items())
            if (!entry.contains(key)) entry[key] = value;
        folder.Write(std::string(NotificationSimulator::kFileName),
                     R"({"next_id": 2, "displayed": [], "scheduled": [)" + entry.dump() + "]}");
        engine::LogCapture log;
        // Declared outside, because the simulator is gone when the timed function returns.
        std::vector<NotificationSimulator::Entry> scheduled, displayed;
        FinishesWithin(seconds(10), c.what, [&] {
            auto sim = Make();
            scheduled = sim->Scheduled();
            displayed = sim->Displayed();
        });
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "a notification of another form"), c.damaged);
        EXPECT_EQ(std::filesystem::exists(
                      folder.File(std::string(NotificationSimulator::kFileName) + ".damaged-1")),
                  c.damaged);
        if (c.damaged) {
            EXPECT_TRUE(scheduled.empty());
            EXPECT_TRUE(displayed.empty());
            continue;
        }
        ASSERT_EQ(scheduled.size(), c.next ? 1u : 0u);
        if (c.next) EXPECT_EQ(scheduled[0].notification.fireTime, *c.next);
        // Whatever was due before now has been shown once, however many repeats have passed. Only
        // the one set for the last date is still to come; an empty next never equals that date, so
        // those cases expect one displayed entry.
        EXPECT_EQ(displayed.size(), c.next == engine::LocalTime(engine::kLatestDate) ? 0u : 1u);
    }
}

TEST_F(NotificationSim, ANextIdOutOfRangeIsDamageAndIdsStartAgainFromOneAfterTheLargestInt) {
    // Just over the largest int, zero, negative, a text and null: an id must be a number from 1 to
    // 2147483647.
    for (const char* nextId : {"2147483648", "0", "-1", "\"2\"", "null"}) {
        SCOPED_TRACE(nextId);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        folder.Write(std::string(NotificationSimulator::kFileName),
                     std::string(R"({"scheduled": [], "displayed": [], "next_id": )") + nextId + "}");
        engine::LogCapture log;
        Make();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a notifications file")) << "out of range";
    }
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    folder.Write(std::string(NotificationSimulator::kFileName),
                 R"({"next_id": 2147483647, "scheduled": [], "displayed": []})");
    auto sim = Make();
    // The largest int is still handed out. The id after it is 1, because adding one to it would
    // overflow a signed int.
    EXPECT_EQ(sim->Send(At(engine::MakeLocal(2024, 3, 30, 9)), "channel_id"), 2147483647);
    EXPECT_EQ(sim->Send(At(engine::MakeLocal(2024, 3, 30, 10)), "channel_id"), 1);
    EXPECT_EQ(sim->Send(At(engine::MakeLocal(2024, 3, 30, 11)), "channel_id"), 2);
}

// Across a change of the clocks the next showing is the first one on the wall-clock rhythm whose instant
// is after now: where readings come twice (clocks set back) a reading stands for its first instant.
TEST_F(NotificationSim, ARepeatsNextShowingIsItsFirstAfterNowAcrossAClockChange) {
    struct Case {
        const char* what;
        engine::LocalTime fire;
        minutes repeat;
        engine::UtcTime now;
        engine::UtcTime shown;  // the instant of the next showing
    };
    const Case cases[] = {
        // 27 October 2024: 03:00 summer time becomes 02:00. Now is 02:10 of the second pass, so 02:30
        // has passed (at its first instant) and 03:00 is next.
        {"clocks set back", engine::MakeLocal(2024, 10, 27, 0), minutes(30), Utc(2024, 10, 27, 1, 10),
         Utc(2024, 10, 27, 2, 0)},
        // 31 March 2024: 02:00 becomes 03:00; now is 03:15 summer time.
        {"clocks set forward", engine::MakeLocal(2024, 3, 31, 0), minutes(20), Utc(2024, 3, 31, 1, 15),
         Utc(2024, 3, 31, 1, 20)},
        {"a day's rhythm", engine::MakeLocal(2024, 3, 20, 10), minutes(24 * 60), Utc(2024, 4, 2, 12),
         Utc(2024, 4, 3, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made without the fixture's folder, so no case loads what the one before it sent.
        auto sim = std::make_unique<NotificationSimulator>(NotificationSimulator::Options{});
        sim->RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
        auto n = At(c.fire);
        n.repeatInterval = duration_cast<engine::WallTicks>(c.repeat);
        sim->Send(n, "channel_id");
        // Set after Send on purpose. During the second case's Send the clock still shows the first
        // case's October; the next showing is worked out when Scheduled() asks, so nothing may ask
        // before this line.
        SetNow(c.now);
        const auto scheduled = sim->Scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        // Compared as instants, because one instant can have two readings: on 31 March both 02:20,
        // which is never shown, and 03:20 stand for 01:20 UTC. For the daily case, 10:00 summer
        // time on 3 April is 08:00 UTC.
        EXPECT_EQ(engine::LocalClock::Current()->ToUtc(scheduled[0].notification.fireTime), c.shown);
    }
}

}  // namespace
