#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/TimeZone.h"

namespace engine {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  // resource names; empty: the app's default
    std::string largeIcon;
    // A local wall-clock reading: a notification for 15:00 fires at 15:00 whatever the zone's offset is
    // on that day.
    LocalTime fireTime{};
    std::optional<WallTicks> repeatInterval;
    std::optional<std::string> intentData;
};

enum class NotificationPermission { NotRequested, Allowed, Denied, DeniedAndDontAskAgain, RequestPending };
std::string_view ToString(NotificationPermission permission);

// One request for the permission to post notifications; its status moves on once the player answers.
class NotificationPermissionRequest {
  public:
    virtual ~NotificationPermissionRequest() = default;
    virtual NotificationPermission Status() const = 0;
};

// The notification that opened the app.
struct NotificationIntent {
    int id = 0;
    std::string channel;
    LocalNotification notification;
};

// The phone's local notifications, as the game and the SDK call them.
class NotificationService {
  public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    // Schedules it on the channel and returns its id.
    virtual int Send(const LocalNotification& notification, std::string_view channelId) = 0;
    virtual std::shared_ptr<const NotificationPermissionRequest> RequestPermission() = 0;
    virtual std::optional<NotificationIntent> LastIntent() const = 0;

    // The installed service; none: nothing is scheduled.
    static std::shared_ptr<NotificationService> Current();
    static void SetCurrent(std::shared_ptr<NotificationService> service);
};

}  // namespace engine
