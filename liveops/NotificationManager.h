#pragma once

#include <memory>

#include "liveops/NotificationConfig.h"
#include "platform/clock/TimeZone.h"
#include "platform/engine/Component.h"

// Schedules the game's thirty daily reminders at every run, after cancelling what was scheduled before.
class NotificationManager : public engine::Component {
  public:
    static constexpr int kDays = 30;

    std::shared_ptr<const NotificationConfig> _data;

    void ScheduleNotification();
    // `dateTarget`'s date at `hourTarget` o'clock, minute and second 0 (an hour of 24 or more falls on the
    // next day, a negative one on the previous day).
    engine::LocalTime GetFireTime(engine::LocalTime dateTarget, int hourTarget) const;
    void SendNotification(engine::LocalTime fireTime);

  protected:
    void Start() override;
};
