/*
 * Checks the daily reminder that NotificationInitialize schedules: its fire time, its texts, the
 * launch from a notification and the player's switch. The tests move the fixture's fixed clock,
 * call the initializer and look at what the notification simulator holds as scheduled or
 * displayed. State carries over between calls within a test, so the loops reset what they count.
 */
#include <gtest/gtest.h>

#include "sdk/GameUtils.h"
#include "sdk/NotificationHandler.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using engine::MakeLocal;
using Vostrel::NotificationHandler;

class SdkReminder : public sdk_test::Sdk {
  protected:
    // Filters by channel, so a notification scheduled on another channel would not be counted.
    std::vector<engine::NotificationSimulator::Entry> Reminders() const {
        std::vector<engine::NotificationSimulator::Entry> reminders;
        for (const auto& entry : notifications->Scheduled())
            if (entry.channel == "notify_daily_reminder") reminders.push_back(entry);
        return reminders;
    }
};

// The boundary belongs to tomorrow: at 9:00 the reminder fires the same day, while at exactly
// 10:30 it moves to March 11. The last case carries the day over the month and the year.
TEST_F(SdkReminder, FiresAtHalfPastTenTodayOrTomorrow) {
    struct Case {
        engine::LocalTime now;
        engine::LocalTime fire;
        const char* logged;
    };
    const Case cases[] = {
        {MakeLocal(2026, 3, 10, 9), MakeLocal(2026, 3, 10, 10, 30), "Delivery Time: 3/10/2026 10:30:00 AM"},
        {MakeLocal(2026, 3, 10, 10, 30), MakeLocal(2026, 3, 11, 10, 30),
         "Delivery Time: 3/11/2026 10:30:00 AM"},
        {MakeLocal(2026, 12, 31, 22), MakeLocal(2027, 1, 1, 10, 30), "Delivery Time: 1/1/2027 10:30:00 AM"},
    };
    // The passes share one notification simulator and cancel nothing in between, so the count of
    // one also shows that repeated calls do not pile up reminders.
    for (const auto& c : cases) {
        SetNow(c.now);
        NotificationHandler::NotificationInitialize();
        const auto reminders = Reminders();
        ASSERT_EQ(reminders.size(), 1u) << "one pending at most";
        EXPECT_EQ(reminders[0].notification.fireTime, c.fire);
        EXPECT_EQ(reminders[0].notification.smallIcon, "notify_icon_small");
        EXPECT_EQ(reminders[0].notification.largeIcon, "notify_icon_large");
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(notifications->Channels().at("notify_daily_reminder").name, "Daily Reminders");
}

TEST_F(SdkReminder, TakesItsTextsFromTheSettings) {
    NotificationHandler::NotificationInitialize();
    EXPECT_EQ(Reminders().at(0).notification.title, "We miss you, hero");
    // The config is read again on the next call, so writing the file is enough and no reload is
    // needed.
    resources.Write("VostrelGameConfig.json",
                    R"({"notificationTitle": "We miss you!", "notificationDesc": "Hi"})");
    NotificationHandler::NotificationInitialize();
    EXPECT_EQ(Reminders().at(0).notification.title, "We miss you!");
    EXPECT_EQ(Reminders().at(0).notification.text, "Hi");
}

TEST_F(SdkReminder, ALaunchFromANotificationSchedulesNothingButClearsTheDisplay) {
    NotificationHandler::NotificationInitialize();
    const int id = Reminders().at(0).id;
    // Marks the app as opened from this reminder, which the next initialize call picks up.
    ASSERT_TRUE(notifications->LaunchFrom(id));
    SetNow(MakeLocal(2026, 3, 10, 11));  // the reminder is now on display
    ASSERT_EQ(notifications->Displayed().size(), 1u);
    NotificationHandler::NotificationInitialize();
    EXPECT_TRUE(notifications->Displayed().empty());
    EXPECT_TRUE(Reminders().empty());
    EXPECT_TRUE(log.Contains("notification_intent_data.Id: " + std::to_string(id)));
    EXPECT_TRUE(log.Contains("notification_intent_data.Channel: notify_daily_reminder"));
    // Handled once: the next call in the run schedules again.
    NotificationHandler::NotificationInitialize();
    // The clock stands at 11:00, past 10:30, so the pending reminder is the next day's.
    EXPECT_EQ(Reminders().size(), 1u);
    EXPECT_TRUE(log.Contains("notification_intent_data is null or already handled"));
}

TEST_F(SdkReminder, ThePreferenceSwitchesItOff) {
    struct Case {
        const char* value;  // null: absent
        bool scheduled;
    };
    // Only the word "false", in upper or lower case, switches the reminder off here; an absent key
    // and the value "no" both leave it on.
    const Case cases[] = {{nullptr, true}, {"false", false}, {"FaLsE", false}, {"true", true}, {"no", true}};
    for (const auto& c : cases) {
        // Without this a reminder left by the case before would be counted for a case that
        // schedules none.
        notifications->CancelAllScheduled();
        if (c.value)
            engine::PreferenceStore::Shared().SetString("notifications", c.value);
        else
            engine::PreferenceStore::Shared().DeleteKey("notifications");
        // The "Notifications Disabled" line of an earlier case would otherwise satisfy this one.
        log.Clear();
        NotificationHandler::NotificationInitialize();
        EXPECT_EQ(Reminders().size(), c.scheduled ? 1u : 0u) << (c.value ? c.value : "absent");
        EXPECT_EQ(log.Contains("Notifications Disabled"), !c.scheduled) << (c.value ? c.value : "absent");
    }
}

}  // namespace
