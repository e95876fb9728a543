#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <variant>

#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/notifications/NotificationSimulator.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono;
using engine::NotificationPermission;
using engine::NotificationSimulator;

engine::UtcTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
    return engine::UtcTime(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi));
}

class NotificationSim : public testing::Test {
  protected:
    NotificationSim() {
        engine::MainThread::Clear();
        // Central Europe: clocks go forward on 31 March 2024 at 02:00.
        SetNow(Utc(2024, 3, 29, 12));
    }
    ~NotificationSim() override {
        engine::LocalClock::SetCurrent(nullptr);
        engine::MainThread::Clear();
    }
    void SetNow(engine::UtcTime now) {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
            std::make_shared<engine::ManualWallClock>(now),
            *engine::TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3")));
    }
    std::unique_ptr<NotificationSimulator> Make() {
        auto sim = std::make_unique<NotificationSimulator>(NotificationSimulator::Options{folder.path()});
        sim->RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
        return sim;
    }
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
    SetNow(Utc(2024, 4, 1, 13, 0));
    EXPECT_TRUE(sim->Scheduled().empty());
    ASSERT_EQ(sim->Displayed().size(), 1u);
    sim->CancelAllDisplayed();
    EXPECT_TRUE(sim->Displayed().empty());
}

TEST_F(NotificationSim, TheChangesOfAFrameAreWrittenOnceAtTheNextFrameAndOnTheWayOut) {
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
    sim->Send(At(engine::MakeLocal(2024, 3, 30, 14)), "channel_id");
    sim.reset();
    EXPECT_EQ(scheduledInFile(), 1) << "a change not yet written is written when the service goes";
    EXPECT_EQ(Make()->Scheduled().size(), 1u);
}

TEST_F(NotificationSim, ARepeatingNotificationIsScheduledAgainAnIntervalLater) {
    auto sim = Make();
    auto daily = At(engine::MakeLocal(2024, 3, 30, 10, 30));
    daily.repeatInterval = duration_cast<engine::WallTicks>(days(1));
    sim->Send(daily, "channel_id");
    SetNow(Utc(2024, 3, 31, 12));  // two showings have passed
    ASSERT_EQ(sim->Scheduled().size(), 1u);
    EXPECT_EQ(sim->Scheduled()[0].notification.fireTime, engine::MakeLocal(2024, 4, 1, 10, 30));
    EXPECT_EQ(sim->Displayed().size(), 1u);
}

TEST_F(NotificationSim, PermissionIsAnsweredAfterTheScriptedDelay) {
    auto sim = Make();
    sim->SetPermissionAnswer(NotificationPermission::DeniedAndDontAskAgain, 2);
    const auto request = sim->RequestPermission();
    EXPECT_EQ(request->Status(), NotificationPermission::RequestPending);
    world.RunFor(1.9);
    EXPECT_EQ(request->Status(), NotificationPermission::RequestPending);
    world.RunFor(0.2);
    EXPECT_EQ(request->Status(), NotificationPermission::DeniedAndDontAskAgain);
}

TEST_F(NotificationSim, ALaunchFromANotificationIsScripted) {
    auto sim = Make();
    EXPECT_FALSE(sim->LaunchFrom(0));
    auto n = At(engine::MakeLocal(2024, 3, 30, 9), "First");
    n.intentData = "payload";
    const int id = sim->Send(n, "channel_id");
    sim->Send(At(engine::MakeLocal(2024, 3, 30, 10), "Second"), "channel_id");
    ASSERT_TRUE(sim->LaunchFrom(0));
    EXPECT_EQ(sim->LastIntent()->id, id);
    EXPECT_EQ(sim->LastIntent()->notification.intentData, "payload");
    EXPECT_FALSE(sim->LaunchFrom(99));
}

TEST_F(NotificationSim, ADamagedFileIsKeptAsideAndTheRunStartsWithNone) {
    // Why, in a sentence.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"next_id\": 3, \"scheduled\": [{\"id\": \"x\"}], \"displayed\": []}",
         "it holds a notification of another form"},
        {"not json", "it is not valid JSON at byte 2"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "it is nested deeper than 8 levels at byte 8"},
        {"{\"next_id\": 1e999}", "it holds a number out of range"},
        {"[]", "it is not a notifications file"},
    };
    for (const auto& [text, why] : cases) {
        folder.Write(std::string(NotificationSimulator::kFileName), text);
        engine::LogCapture log;
        auto sim = Make();
        EXPECT_TRUE(sim->Scheduled().empty()) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("the kept notifications could not be read (") + why + ")"))
            << text;
        EXPECT_TRUE(
            std::filesystem::exists(folder.File(std::string(NotificationSimulator::kFileName) + ".damaged")));
    }
    const auto inspected = NotificationSimulator::Inspect(folder.path());
    EXPECT_TRUE(std::holds_alternative<std::string>(inspected));
}

}  // namespace
