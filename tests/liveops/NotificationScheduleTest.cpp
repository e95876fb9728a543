// The game's thirty-day notification schedule over the simulated notification service.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>

#include "liveops/NotificationHelper.h"
#include "liveops/NotificationManager.h"
#include "liveops/OzmiraNotificationHandler.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/notifications/NotificationSimulator.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/ServiceSlots.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;
using engine::MakeLocal;

// Runs the notification manager for a chosen local time and compares the thirty fire times it
// schedules with dates worked out by hand or by a small formula. A test sets the clock with
// SetNow, calls Run to build the notification object and pass two frames, then reads the simulator
// through FireTimes. Clock, simulator and runtime are shared by all runs in a test, so a later Run
// also depends on the manager replacing the earlier schedule. The last tests cover the channel,
// the text list, the permission request and a separate reminder.
class NotificationSchedule : public testing::Test {
  protected:
    // The data path, the settings and the notification service are in place before the runtime is
    // made. The clock is left to each test, so SetNow has to come before Run.
    NotificationSchedule() {
        engine::MainThread::Clear();
        engine::Application::SetPersistentDataPath(data.path());
        UseAuthoredSettings();
        notifications =
            std::make_shared<engine::NotificationSimulator>(engine::NotificationSimulator::Options{});
        engine::NotificationService::SetCurrent(notifications);
        world = std::make_unique<engine::Runtime>();
    }
    ~NotificationSchedule() override {
        // The runtime goes first, so that its objects are destroyed while the service slots are
        // still filled.
        world.reset();
        engine::NotificationService::SetCurrent(nullptr);
        ClearServiceSlots();
    }

    // The device's clock reads this local time (in UTC, so readings and instants agree).
    void SetNow(LocalTime now) {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
            std::make_shared<engine::ManualWallClock>(engine::UtcTime(now.time_since_epoch())),
            engine::TimeZone::Utc()));
    }

    // One run: the notification object as the start scene builds it, through its first frame.
    void Run(std::vector<NotiContent> texts = {{"Title", "Text"}}) {
        // Run does not rebuild the runtime: a second call adds another notification object to the
        // same one, under whatever time SetNow last gave.
        auto& object = engine::GameObject::Create("Notifications");
        object.AddComponent<NotificationHelper>();
        // The texts are assigned after AddComponent has returned, so they are there only for work
        // done in the frames below. Scheduling while the component is being added would find no
        // texts.
        object.AddComponent<NotificationManager>()._data =
            std::make_shared<NotificationConfig>(std::move(texts));
        world->RunFrames(2);
    }

    std::vector<LocalTime> FireTimes() const {
        std::vector<LocalTime> times;
        // The order of Scheduled is kept, and the tests rely on it by taking entry i - 1 as day i.
        for (const auto& entry : notifications->Scheduled())
            times.push_back(floor<seconds>(entry.notification.fireTime));
        return times;
    }

    TempFolder data;
    std::shared_ptr<engine::NotificationSimulator> notifications;
    std::unique_ptr<engine::Runtime> world;
};

TEST_F(NotificationSchedule, HoursMoveAroundTheHourOfTheRun) {
    struct Case {
        LocalTime run;
        std::vector<std::pair<int, LocalTime>> days;  // day i, its fire time
    };
    // Minutes and seconds are dropped and the hour is moved by day. A run at 14:37:12 gives 14 + 1
    // = 15:00 on day 1, 13:00 on day 2, 16:00 on day 3 and 12:00 on day 4, and day 5 starts the
    // cycle again at 15:00.
    const Case cases[] = {
        {MakeLocal(2026, 3, 10, 14, 37, 12),
         {{1, MakeLocal(2026, 3, 11, 15)},
          {2, MakeLocal(2026, 3, 12, 13)},
          {3, MakeLocal(2026, 3, 13, 16)},
          {4, MakeLocal(2026, 3, 14, 12)},
          {5, MakeLocal(2026, 3, 15, 15)},
          {30, MakeLocal(2026, 4, 9, 13)}}},
        // An hour of 24 or more falls on the next day.
        {MakeLocal(2026, 3, 10, 23, 30),
         {{1, MakeLocal(2026, 3, 12, 0)}, {2, MakeLocal(2026, 3, 12, 22)}, {3, MakeLocal(2026, 3, 14, 1)}}},
        // A day of the next month: 1 February at 09:00, by way of 1 January plus one month.
        {MakeLocal(2026, 1, 30, 10, 20), {{2, MakeLocal(2026, 2, 1, 9)}}},
        // A negative hour on the first of a month falls on the last day of the month before.
        {MakeLocal(2026, 3, 30, 0, 30), {{2, MakeLocal(2026, 3, 31, 23)}}},
    };
    for (const auto& c : cases) {
        SetNow(c.run);
        Run();
        const auto times = FireTimes();
        // The count must hold before any indexing, as the table reaches up to day 30.
        ASSERT_EQ(times.size(), 30u);
        for (const auto& [i, expected] : c.days)
            EXPECT_EQ(times[static_cast<std::size_t>(i - 1)], expected)
                << "day " << i << " of a run at " << engine::FormatLocalReading(c.run);
    }
}

TEST_F(NotificationSchedule, ARunOnThirtyOrThirtyOneJanuaryFiresEachDayOnItsOwnDate) {
    for (const LocalTime run :
         {MakeLocal(2026, 1, 31, 10, 20), MakeLocal(2026, 1, 30, 8), MakeLocal(2028, 1, 31, 12)}) {
        SetNow(run);
        Run();
        const auto times = FireTimes();
        ASSERT_EQ(times.size(), 30u);
        for (std::size_t i = 0; i < times.size(); ++i) {
            // The index starts at 0 while the schedule starts the day after the run, so entry 0
            // belongs to the run's date plus one.
            const auto expectedDay = floor<days>(run) + days(i + 1);
            // The hour may roll into a neighbouring day, never further.
            EXPECT_LE(abs(floor<days>(times[i]) - expectedDay), days(1))
                << "day " << i + 1 << " fires on " << engine::FormatLocalReading(times[i]);
        }
        // The tolerance of a day above would let two neighbouring days share one fire time, so the
        // times must also all differ.
        std::set<LocalTime> distinct(times.begin(), times.end());
        EXPECT_EQ(distinct.size(), 30u);
    }
}

// Day i fires on the run's date plus i days, at the run's hour moved by +1, -1, +2, -2 for i mod 4 = 1,
// 2, 3, 0 (an hour past 23 on the next day).
LocalTime DayOfTheSchedule(LocalTime run, int i) {
    // The table is indexed by the remainder, so day 4, with remainder 0, takes the first entry,
    // -2.
    static constexpr int kOffsets[] = {-2, 1, -1, 2};
    // Adding hours to midnight carries over the date in both directions. A run on 31 December at
    // 23:30 has 30 mod 4 = 2 for day 30, so 23 - 1 = 22:00 on 30 January. For a run at 00:30, day
    // 4 gets hour -2, which is 22:00 on the day before.
    return floor<days>(run) + days(i) + hours(engine::Fields(run).hour + kOffsets[i % 4]);
}

// The days that lie past the end of February, and past the end of a year.
TEST_F(NotificationSchedule, EveryDayFiresOnItsOwnDatePastTheEndOfFebruaryAndOfTheYear) {
    struct Case {
        LocalTime run;
        std::vector<std::pair<int, LocalTime>> days;  // day i, its fire time
    };
    // These dates are written out by hand, so they also test the formula in DayOfTheSchedule. From
    // 10 February 2026, day 18 is 28 February at 14 - 1 = 13:00, and day 19 is 1 March at 14 + 2 =
    // 16:00.
    const Case cases[] = {
        {MakeLocal(2026, 2, 10, 14, 37, 12),
         {{18, MakeLocal(2026, 2, 28, 13)},
          {19, MakeLocal(2026, 3, 1, 16)},
          {29, MakeLocal(2026, 3, 11, 15)},
          {30, MakeLocal(2026, 3, 12, 13)}}},
        {MakeLocal(2026, 2, 28, 10, 20),
         {{1, MakeLocal(2026, 3, 1, 11)}, {29, MakeLocal(2026, 3, 29, 11)}, {30, MakeLocal(2026, 3, 30, 9)}}},
        // A leap year: 29 February is a day of its own.
        {MakeLocal(2028, 2, 10, 14), {{19, MakeLocal(2028, 2, 29, 16)}, {30, MakeLocal(2028, 3, 11, 13)}}},
        {MakeLocal(2028, 2, 29, 8, 5),
         {{1, MakeLocal(2028, 3, 1, 9)}, {29, MakeLocal(2028, 3, 29, 9)}, {30, MakeLocal(2028, 3, 30, 7)}}},
        {MakeLocal(2026, 12, 31, 23, 30),
         {{1, MakeLocal(2027, 1, 2, 0)}, {2, MakeLocal(2027, 1, 2, 22)}, {30, MakeLocal(2027, 1, 30, 22)}}},
    };
    for (const auto& c : cases) {
        SetNow(c.run);
        Run();
        const auto times = FireTimes();
        ASSERT_EQ(times.size(), 30u);
        // Times are compared as formatted text so that a failure prints readable dates.
        const auto reading = [&](int i) {
            return engine::FormatLocalReading(times[static_cast<std::size_t>(i - 1)]);
        };
        for (const auto& [i, expected] : c.days)
            EXPECT_EQ(reading(i), engine::FormatLocalReading(expected))
                << "day " << i << " of a run at " << engine::FormatLocalReading(c.run);
        // The table names only a few days, so the formula then covers all thirty.
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ(reading(i), engine::FormatLocalReading(DayOfTheSchedule(c.run, i)))
                << "day " << i << " of a run at " << engine::FormatLocalReading(c.run);
    }
}

// A run on every day of a common year and of a leap year's February, early, mid-day and late.
TEST_F(NotificationSchedule, ARunOnAnyDayOfTheYearFiresEachDayOnItsOwnDate) {
    std::vector<LocalTime> runs;
    for (auto day = local_days{year{2026} / 1 / 1}; day < local_days{year{2027} / 1 / 1}; day += days(1))
        runs.push_back(day);
    // February 2028 adds 29 runs to the 365 of 2026, which makes 394 days and, with three times a
    // day, 1182 runs.
    for (auto day = local_days{year{2028} / 2 / 1}; day < local_days{year{2028} / 3 / 1}; day += days(1))
        runs.push_back(day);
    int wrong = 0;
    for (const LocalTime day : runs) {
        // 00:30 reaches negative hours, down to 0 - 2, and 23:50 reaches 23 + 2 = 25, while 12:05
        // stays within its own day.
        for (const auto time : {hours(0) + minutes(30), hours(12) + minutes(5), hours(23) + minutes(50)}) {
            const LocalTime run = day + time;
            SetNow(run);
            Run();
            const auto times = FireTimes();
            ASSERT_EQ(times.size(), 30u);
            for (int i = 1; i <= 30; ++i) {
                if (times[static_cast<std::size_t>(i - 1)] == DayOfTheSchedule(run, i)) continue;
                // Every mismatch is counted but only the first five are printed. One broken rule
                // could otherwise print thousands of lines, and the total still shows in the check
                // after the loops.
                if (++wrong <= 5)
                    ADD_FAILURE() << "day " << i << " of a run at " << engine::FormatLocalReading(run)
                                  << " fires at "
                                  << engine::FormatLocalReading(times[static_cast<std::size_t>(i - 1)]);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(NotificationSchedule, EachRunReplacesWhatWasScheduledBefore) {
    SetNow(MakeLocal(2026, 3, 10, 14));
    Run({{"Only", "One text"}});
    // The second run is the same as the first, so adding to the old schedule instead of replacing
    // it would leave 60 entries.
    Run({{"Only", "One text"}});
    const auto scheduled = notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 30u);
    for (const auto& entry : scheduled) {
        EXPECT_EQ(entry.channel, "channel_id");
        EXPECT_EQ(entry.notification.title, "Only");
        EXPECT_EQ(entry.notification.text, "One text");
        EXPECT_TRUE(entry.notification.smallIcon.empty());
        EXPECT_EQ(entry.notification.intentData, "");
    }
    // The count is asserted first because at throws when the key is absent.
    ASSERT_EQ(notifications->Channels().count("channel_id"), 1u);
    EXPECT_EQ(notifications->Channels().at("channel_id").importance, engine::NotificationImportance::High);
}

// The channel's texts are what the phone's notification settings show for the game.
TEST_F(NotificationSchedule, TheChannelIsRegisteredWithTheTextsThePhoneShows) {
    SetNow(MakeLocal(2026, 3, 10, 14));
    Run();
    ASSERT_EQ(notifications->Channels().count("channel_id"), 1u);
    const engine::NotificationChannel& channel = notifications->Channels().at("channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
}

TEST_F(NotificationSchedule, AMissingTextListLosesEachDayWithAnError) {
    SetNow(MakeLocal(2026, 3, 10, 14));
    // The capture has to exist before Run, since this fixture keeps none of its own.
    engine::LogCapture log;
    // The braces make an empty list here and do not fall back to the default argument.
    Run({});
    EXPECT_TRUE(notifications->Scheduled().empty());
    // One error for each day shows that a day without a text is skipped and the loop goes on to
    // the next.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 30u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the notification config has no texts"));
}

TEST_F(NotificationSchedule, ATextListThatCannotBeReadIsToldInASentence) {
    // The first text holds a number too large for a double. The second is 18 characters long and
    // stops after the colon, so the error lies at byte 19, just past its end. The third is valid
    // JSON without the expected list.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"notifications": [{"title": 1e999}]})",
         "NotificationConfig: texts.json holds a number out of range"},
        {R"({"notifications": )", "NotificationConfig: texts.json is not valid JSON at byte 19"},
        {R"({"texts": []})", "NotificationConfig: texts.json has no \"notifications\" list"},
    };
    for (const auto& [text, warning] : cases) {
        // A new capture for each case keeps an earlier warning from satisfying a later check.
        engine::LogCapture log;
        // Unreadable text still gives an object whose list is empty, so callers can go on to use
        // the result.
        EXPECT_TRUE(NotificationConfig::FromJson(text, "texts.json")->NotiContents().empty()) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << text;
    }
}

TEST_F(NotificationSchedule, ThePermissionIsAskedWithoutHoldingTheSchedule) {
    SetNow(MakeLocal(2026, 3, 10, 14));
    // The answer is set to arrive after a delay of 1, while Run passes only two frames. The thirty
    // entries must therefore be there before the player has answered.
    notifications->SetPermissionAnswer(engine::NotificationPermission::Denied, 1);
    Run();
    EXPECT_EQ(notifications->Scheduled().size(), 30u);
    const auto helper = NotificationHelper::Instance;
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->IsPermissionGranted());
    // It stays empty until the callback runs, and an empty optional never equals Denied, so a
    // callback that is never called fails the last check.
    std::optional<engine::NotificationPermission> answer;
    helper->RequestPermision([&](engine::NotificationPermission status) { answer = status; });
    // This runs a little past the delay set above, so that the answer can arrive.
    world->RunFor(1.2);
    EXPECT_EQ(answer, engine::NotificationPermission::Denied);
}

TEST_F(NotificationSchedule, TheUtilityLibrarysReminderFiresADayLaterOnItsOwnChannel) {
    SetNow(MakeLocal(2026, 3, 10, 14));
    // Run is not called here, so the single entry found below is the reminder's own.
    Ozmira::NotificationHandler::NotificationInitialize();
    const auto scheduled = notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].channel, "com.example.gunsim_notify_spin_already");
    EXPECT_EQ(scheduled[0].notification.title, "We Miss You!");
    EXPECT_EQ(scheduled[0].notification.smallIcon, "notify_icon_small");
    // The reminder keeps the hour of the call, 14:00 to 14:00 on the next day, with none of the
    // hour shifts of the thirty-day schedule.
    EXPECT_EQ(scheduled[0].notification.fireTime, MakeLocal(2026, 3, 11, 14));
}

}  // namespace
