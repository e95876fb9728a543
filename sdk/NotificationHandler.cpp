/*
 * Decides at launch whether to schedule the daily reminder, and schedules it.
 * NotificationInitialize takes the texts from the SDK settings, clears displayed notifications,
 * then stops early if a new notification intent or the preference says so. Otherwise
 * Setup_Notifications registers the channel and sends the reminder to it. The state is static, so
 * handled ids and texts last as long as the process.
 */
#include "sdk/NotificationHandler.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/notifications/NotificationService.h"
#include "platform/store/PreferenceStore.h"
#include "sdk/GameUtils.h"

namespace Vostrel {

namespace {

// The date's default text form on the device: "3/11/2026 10:30:00 AM".
std::string DefaultText(engine::LocalTime time) {
    const engine::CalendarFields f = engine::Fields(time);
    // Twelve-hour clock: 0 and 12 both give 12, 13 gives 1.
    const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d:%02d %s", f.month, f.day, f.year, hour12, f.minute,
                  f.second, f.hour < 12 ? "AM" : "PM");
    return text;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void NotificationHandler::NotificationInitialize() {
    engine::Log::Info("NotificationManager: Start");
    // When the settings load as nothing, the title and text stay as they are.
    if (const auto settings = GameUtils::LoadSDKSettings()) {
        m_Title = settings->notificationTitle;
        m_Desc = settings->notificationDesc;
    }
    const auto service = engine::NotificationService::Current();
    if (!service) return;
    service->CancelAllDisplayed();
    if (const auto intent = service->LastIntent()) {
        engine::Log::Info("notification_intent_data.Id: " + std::to_string(intent->id));
        engine::Log::Info("notification_intent_data.Channel: " + intent->channel);
        engine::Log::Info("notification_intent_data.Notification: \"" + intent->notification.title + "\" \"" +
                          intent->notification.text + "\"");
        const std::string id = std::to_string(intent->id);
        // An id stops the scheduling once. If a later call in the same process sees id 7 again, it
        // is found in the list and the method goes on to the preference.
        if (std::find(Handled_Ids.begin(), Handled_Ids.end(), id) == Handled_Ids.end()) {
            // A launch from a notification schedules nothing.
            Handled_Ids.push_back(id);
            return;
        }
    }
    engine::Log::Info("notification_intent_data is null or already handled");
    // Letter case does not matter, so "False" disables too; any other text, such as "0", leaves
    // the reminder on.
    if (Lower(engine::PreferenceStore::Shared().GetString("notifications")) == "false") {
        engine::Log::Info("Notifications Disabled");
        return;
    }
    Setup_Notifications();
}

void NotificationHandler::Setup_Notifications() {
    engine::Log::Info("NotificationsManager: Setup_Notifications");
    // The channel comes first because the reminder is sent to it by id.
    Initialize();
    Schedule_Daily_Reminder();
}

void NotificationHandler::Initialize() {
    engine::Log::Info("NotificationManager: Initialize");
    if (const auto service = engine::NotificationService::Current())
        service->RegisterChannel({_Channel_Id, _Channel_Title, _Channel_Description});
}

void NotificationHandler::Schedule_Daily_Reminder() {
    using namespace std::chrono;
    engine::Log::Info("NotificationManager: Schedule_Daily_Reminder");
    const auto service = engine::NotificationService::Current();
    if (!service) return;
    // Clears what earlier launches scheduled, so reminders do not pile up.
    service->CancelAllScheduled();
    const engine::LocalTime now = engine::LocalClock::Current()->NowLocal();
    engine::LocalTime fire = engine::StartOfDay(now) + hours(10) + minutes(30);
    // At 09:00 the reminder stays today at 10:30; at 15:00, or at exactly 10:30, it moves to
    // tomorrow.
    if (fire <= now) fire += days(1);
    engine::Log::Info("Delivery Time: " + DefaultText(fire));
    engine::LocalNotification notification;
    notification.title = m_Title;
    notification.text = m_Desc;
    notification.smallIcon = _Icon_Small;
    notification.largeIcon = _Icon_Large;
    notification.fireTime = fire;
    service->Send(notification, _Channel_Id);
}

}  // namespace Vostrel
