#pragma once

#include <string>
#include <vector>

namespace Vostrel {

// The SDK's daily reminder: one notification at 10:30 local time, today or tomorrow, at each launch that
// did not come from a notification, unless the preference "notifications" says "false".
class NotificationHandler {
  public:
    static inline std::vector<std::string> Handled_Ids;
    static inline const std::string _Channel_Id = "notify_daily_reminder";
    static inline const std::string _Icon_Small = "notify_icon_small";
    static inline const std::string _Icon_Large = "notify_icon_large";
    static inline const std::string _Channel_Title = "Daily Reminders";
    static inline const std::string _Channel_Description = "Get daily updates to see anything you missed.";
    static inline std::string m_Title = "We Miss You!";
    static inline std::string m_Desc = "Come Back! Come Back! Come Back!";

    static void NotificationInitialize();
    static void Setup_Notifications();
    static void Initialize();
    static void Schedule_Daily_Reminder();
};

}  // namespace Vostrel
