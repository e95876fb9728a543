/*
 * Registers a channel and schedules one reminder on it. NotificationInitialize leads to
 * Setup_Notifications, which runs Initialize before Schedule_Daily_Reminder because the reminder
 * names the channel registered there. The class keeps no record of earlier calls, so each one
 * sends a reminder again. Without a service both steps do nothing.
 */
#include "liveops/OzmiraNotificationHandler.h"

#include <chrono>

#include "platform/clock/LocalClock.h"
#include "platform/notifications/NotificationService.h"
#include "platform/settings/Settings.h"

namespace Ozmira {

std::string NotificationHandler::_Channel_Id() {
    // An app.id of "demo.app" gives "demo.app_notify_spin_already".
    return engine::Settings::Current()->GetString("app.id") + "_notify_spin_already";
}

void NotificationHandler::NotificationInitialize() {
    Setup_Notifications();
}

void NotificationHandler::Setup_Notifications() {
    Initialize();
    Schedule_Daily_Reminder();
}

void NotificationHandler::Initialize() {
    if (const auto service = engine::NotificationService::Current())
        service->RegisterChannel({_Channel_Id(), _Channel_Title, _Channel_Description});
}

void NotificationHandler::Schedule_Daily_Reminder() {
    const auto service = engine::NotificationService::Current();
    if (!service) return;
    engine::LocalNotification notification;
    notification.title = m_Title;
    notification.text = m_Desc;
    notification.smallIcon = _Icon_Small;
    notification.largeIcon = _Icon_Large;
    // A call at 15:30 sets the reminder for 15:30 on the next day.
    notification.fireTime = engine::LocalClock::Current()->NowLocal() + std::chrono::days(1);
    service->Send(notification, _Channel_Id());
}

}  // namespace Ozmira
