#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock/TimeZone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/notifications/NotificationService.h"

// A thin component over the phone's local notifications: the game's one channel, the permission request
// and sending one notification.
class NotificationHelper : public engine::Component {
  public:
    static constexpr const char* kChannelId = "channel_id";

    static inline engine::Handle<NotificationHelper> Instance;

    std::string channelID;  // authored; the channel is always kChannelId

    // Registers the channel once a run, cancels every notification of the app when asked, then asks for
    // the permission without waiting for the answer.
    void Initialize(bool cancelPendingNotifications);
    void RequestPermision(std::function<void(engine::NotificationPermission)> callback);
    bool IsPermissionGranted() const;
    // The custom data of the notification that opened the app.
    std::optional<std::string> AppWasOpenFromNotification() const;
    // Fires at now (local wall clock) + timeDelayFromNow on the game's channel. Icons are set only with a
    // small icon; the custom data only when given.
    void SendNotification(const std::string& title, const std::string& text,
                          engine::WallTicks timeDelayFromNow, const std::string& smallIcon,
                          const std::string& largeIcon, const std::optional<std::string>& customData,
                          std::optional<engine::WallTicks> repeatInterval = std::nullopt);

  protected:
    void Awake() override;

  private:
    engine::Routine RequestNotificationPermission(
        std::function<void(engine::NotificationPermission)> callback);

    bool initialized = false;
    std::shared_ptr<const engine::NotificationPermissionRequest> request;
};
