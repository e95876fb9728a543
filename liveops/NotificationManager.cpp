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

// Calendar months later, the day of the month cut to the month's last day when it is shorter.
LocalTime AddMonths(LocalTime time, int count) {
    const auto day = floor<days>(time);
    const auto timeOfDay = time - day;
    year_month_day date{day};
    date += months(count);
    if (!date.ok()) date = date.year() / date.month() / last;
    return local_days(date) + timeOfDay;
}

int MonthIndex(LocalTime time) {
    const engine::CalendarFields f = engine::Fields(time);
    return f.year * 12 + static_cast<int>(f.month) - 1;
}

}  // namespace

void NotificationManager::Start() {
    if (const auto helper = NotificationHelper::Instance) helper->Initialize(true);
    // Scheduling does not wait for the permission answer.
    ScheduleNotification();
}

void NotificationManager::ScheduleNotification() {
    for (int i = 1; i <= kDays; ++i) {
        const LocalTime target = Now() + days(i);
        const int hourTarget = engine::Fields(target).hour + HourOffset(i);
        const bool isNextMonth = engine::DayOfMonth(Now()) >= engine::DayOfMonth(target);
        SendNotification(GetFireTime(target, hourTarget, isNextMonth));
    }
}

LocalTime NotificationManager::GetFireTime(LocalTime dateTarget, int hourTarget, bool isNextMonth) const {
    // One reading of now for the whole computation, so a minute that turns meanwhile cannot skew it.
    const LocalTime now = Now();
    const engine::CalendarFields today = engine::Fields(now);
    LocalTime fire =
        now + days(static_cast<int>(engine::DayOfMonth(dateTarget)) - static_cast<int>(today.day));
    // The months go in before the hours, so the target's day of the month is never cut short, and as many
    // as lie between now and the target: from 30 or 31 January, a day in March lands in March, not on a
    // February date an earlier day already has.
    if (isNextMonth) fire = AddMonths(fire, std::max(1, MonthIndex(dateTarget) - MonthIndex(now)));
    fire += hours(hourTarget - today.hour);
    fire -= minutes(today.minute);
    fire -= seconds(today.second);
    return fire;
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
