#include "liveops/NotificationManager.h"

#include <chrono>
#include <exception>
#include <random>
#include <stdexcept>

#include "liveops/NotificationHelper.h"
#include "platform/clock/LocalClock.h"
#include "platform/device/DeviceRandom.h"
#include "platform/engine/Log.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;

LocalTime Now() {
    return engine::LocalClock::Current()->NowLocal();
}

// The hour moves around the hour of the run: +1, -1, +2, -2 for i mod 4 = 1, 2, 3, 0.
int HourOffset(int i) {
    switch (i % 4) {
        case 1:
            return 1;
        case 2:
            return -1;
        case 3:
            return 2;
        default:
            return -2;
    }
}

}  // namespace

void NotificationManager::Start() {
    if (const auto helper = NotificationHelper::Instance) helper->Initialize(true);
    // Scheduling does not wait for the permission answer.
    ScheduleNotification();
}

void NotificationManager::ScheduleNotification() {
    // One reading of now for the whole schedule: the thirty days count from one moment.
    const LocalTime now = Now();
    for (int i = 1; i <= kDays; ++i) {
        const LocalTime target = now + days(i);
        const int hourTarget = engine::Fields(target).hour + HourOffset(i);
        SendNotification(GetFireTime(target, hourTarget));
    }
}

LocalTime NotificationManager::GetFireTime(LocalTime dateTarget, int hourTarget) const {
    // The target's own date, whatever month it falls in. (Moving today by the difference of the days of
    // the month, and a month on when the target's is not later, misses every day that lies beyond the
    // end of a short February.)
    const engine::CalendarFields target = engine::Fields(dateTarget);
    return dateTarget + hours(hourTarget - target.hour) - minutes(target.minute) - seconds(target.second);
}

void NotificationManager::SendNotification(LocalTime fireTime) {
    try {
        if (!_data) throw std::runtime_error("no notification config");
        const auto& contents = _data->NotiContents();
        if (contents.empty()) throw std::runtime_error("the notification config has no texts");
        const auto helper = NotificationHelper::Instance;
        if (!helper) throw std::runtime_error("no NotificationHelper");
        std::uniform_int_distribution<std::size_t> pick(0, contents.size() - 1);
        const NotiContent& content = contents[pick(engine::DeviceRandom::Generator())];
        helper->SendNotification(content.Tittle, content.Des, fireTime - Now(), "", "", std::string());
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    }
}
