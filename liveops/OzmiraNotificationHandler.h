#pragma once

#include <string>

namespace Ozmira {

// The in-house utility library's one-shot reminder, one day after the call on its own channel. Nothing
// in the game calls it.
class NotificationHandler {
  public:
    static inline const std::string _Icon_Small = "notify_icon_small";
    static inline const std::string _Icon_Large = "notify_icon_large";
    static inline const std::string _Channel_Title = "Spin Already";
    static inline const std::string _Channel_Description = "Spin and get reward.";
    static inline const std::string m_Title = "We Miss You!";
    static inline const std::string m_Desc = "Let's get more big bonuses in daily spins NOW!!!";

    // The application identifier (setting "app.id") followed by "_notify_spin_already".
    static std::string _Channel_Id();

    static void NotificationInitialize();
    static void Setup_Notifications();
    static void Initialize();
    static void Schedule_Daily_Reminder();
};

}  // namespace Ozmira
