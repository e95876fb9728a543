/*
 * Wraps the local-notification service: it registers the channel, asks for permission and sends.
 * Initialize must come before SendNotification, which names the channel registered there. The
 * permission request is a coroutine that polls once a frame, and IsPermissionGranted reads the
 * request it stored. Without a service, SendNotification throws, which NotificationManager catches
 * and logs, while the other methods return quietly.
 */
#include "liveops/NotificationHelper.h"

#include <stdexcept>

#include "platform/clock/LocalClock.h"

namespace {

std::shared_ptr<engine::NotificationService> Service() {
    auto service = engine::NotificationService::Current();
    if (!service) throw std::runtime_error("no local-notification service");
    return service;
}

}  // namespace

void NotificationHelper::Awake() {
    Instance = HandleAs<NotificationHelper>();
}

void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    const auto service = engine::NotificationService::Current();
    if (!service) return;
    // The flag guards only the channel; cancelling and the permission request run again on a
    // repeated call.
    if (!initialized) {
        service->RegisterChannel(
            {kChannelId, "Default Channel", "Generic notifications", engine::NotificationImportance::High});
        initialized = true;
    }
    // NotificationManager calls this before it schedules; the other way round, the new reminders
    // would be cancelled too.
    if (cancelPendingNotifications) {
        service->CancelAllScheduled();
        service->CancelAllDisplayed();
    }
    StartCoroutine(RequestNotificationPermission({}));
}

void NotificationHelper::RequestPermision(std::function<void(engine::NotificationPermission)> callback) {
    StartCoroutine(RequestNotificationPermission(std::move(callback)));
}

engine::Routine NotificationHelper::RequestNotificationPermission(
    std::function<void(engine::NotificationPermission)> callback) {
    const auto service = engine::NotificationService::Current();
    // On this path the callback is not called at all.
    if (!service) co_return;
    request = service->RequestPermission();
    // The local copy keeps this coroutine on its own request when a later call replaces the
    // member.
    const auto asked = request;
    while (asked->Status() == engine::NotificationPermission::RequestPending) co_await engine::NextFrame{};
    // Called for a refusal as well as for a grant, so the callback must check the status.
    if (callback) callback(asked->Status());
}

bool NotificationHelper::IsPermissionGranted() const {
    // False before the first request and while the answer is pending.
    return request && request->Status() == engine::NotificationPermission::Allowed;
}

std::optional<std::string> NotificationHelper::AppWasOpenFromNotification() const {
    const auto service = engine::NotificationService::Current();
    if (!service) return std::nullopt;
    const auto intent = service->LastIntent();
    if (!intent) return std::nullopt;
    return intent->notification.intentData;
}

void NotificationHelper::SendNotification(const std::string& title, const std::string& text,
                                          engine::WallTicks timeDelayFromNow, const std::string& smallIcon,
                                          const std::string& largeIcon,
                                          const std::optional<std::string>& customData,
                                          std::optional<engine::WallTicks> repeatInterval) {
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.repeatInterval = repeatInterval;
    if (!smallIcon.empty()) {
        notification.smallIcon = smallIcon;
        notification.largeIcon = largeIcon;
    }
    notification.intentData = customData;
    // The delay is turned back into a wall-clock time: a reminder for 18:00 sent at 15:30 arrives
    // as 2 h 30 min and becomes 18:00 again.
    notification.fireTime = engine::LocalClock::Current()->NowLocal() + timeDelayFromNow;
    Service()->Send(notification, kChannelId);
}
