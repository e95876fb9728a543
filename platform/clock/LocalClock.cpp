/*
 * Supplies wall-clock readings and the calendar arithmetic done on local ones. A LocalClock pairs
 * a clock with a zone, and the process-wide current one sits in a slot behind a mutex, filled on
 * first use unless SetCurrent came earlier. ManualWallClock keeps a base instant together with the
 * engine time at which it held, so it can stand still or run along with the engine.
 */
#include "platform/clock/LocalClock.h"

#include <utility>

#include "platform/engine/Time.h"

namespace engine {

using namespace std::chrono;

UtcTime SystemWallClock::Now() const {
    return time_point_cast<WallTicks>(system_clock::now());
}

ManualWallClock::ManualWallClock(UtcTime start, Motion motion)
    : base_(start), engineAtBase_(Time::UnscaledTime()), motion_(motion) {}

UtcTime ManualWallClock::Now() const {
    std::lock_guard lock(mutex_);
    if (motion_ == Motion::Still) return base_;
    const double elapsed = Time::UnscaledTime() - engineAtBase_;
    return base_ + duration_cast<WallTicks>(duration<double>(elapsed));
}

void ManualWallClock::Set(UtcTime now) {
    std::lock_guard lock(mutex_);
    base_ = now;
    // Measuring afresh from here keeps engine time that has already run from being added to the
    // new instant.
    engineAtBase_ = Time::UnscaledTime();
}

void ManualWallClock::Advance(WallTicks by) {
    std::lock_guard lock(mutex_);
    // Only the base moves, so time already run still counts: a running clock set to 12:00:00 and
    // advanced by 5 s reads 12:00:15 after 10 s of engine time.
    base_ += by;
}

CalendarFields Fields(LocalTime local) {
    // Floor rounds towards the past, so a reading before 1970 still gets its own day and a time of
    // day that is not negative.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<WallTicks> time{local - day};
    CalendarFields fields;
    fields.year = static_cast<int>(date.year());
    fields.month = static_cast<unsigned>(date.month());
    fields.day = static_cast<unsigned>(date.day());
    // In a leap year 1 March lies 60 days after 1 January and so becomes day 61.
    fields.dayOfYear = static_cast<unsigned>((day - local_days(date.year() / January / 1)).count()) + 1;
    fields.weekday = weekday(day).c_encoding();
    fields.hour = static_cast<int>(time.hours().count());
    fields.minute = static_cast<int>(time.minutes().count());
    fields.second = static_cast<int>(time.seconds().count());
    return fields;
}

unsigned DayOfMonth(LocalTime local) {
    return static_cast<unsigned>(year_month_day(floor<days>(local)).day());
}

unsigned DayOfYear(LocalTime local) {
    return Fields(local).dayOfYear;
}

LocalTime StartOfDay(LocalTime local) {
    return LocalTime(floor<days>(local));
}

LocalTime StartOfNextDay(LocalTime local) {
    return LocalTime(floor<days>(local) + days(1));
}

LocalTime StartOfMonth(LocalTime local) {
    const year_month_day date{floor<days>(local)};
    return LocalTime(local_days(date.year() / date.month() / 1));
}

LocalTime StartOfNextMonth(LocalTime local) {
    const year_month_day date{floor<days>(local)};
    return LocalTime(local_days((date.year() / date.month() + months(1)) / 1));
}

double DaysBetween(LocalTime from, LocalTime to) {
    return duration<double, days::period>(to - from).count();
}

LocalTime MakeLocal(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // A day past the month's end runs on into the next month: 31 February 2023 becomes 3 March.
    // The month itself must be 1-12.
    const local_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return LocalTime(date) + hours(hour) + minutes(minute) + seconds(second);
}

LocalClock::LocalClock(std::shared_ptr<const WallClock> clock, TimeZone zone)
    : clock_(std::move(clock)), zone_(std::move(zone)) {}

namespace {
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<const LocalClock>& CurrentSlot() {
    static std::shared_ptr<const LocalClock> current;
    return current;
}
}  // namespace

std::shared_ptr<const LocalClock> LocalClock::Current() {
    std::lock_guard lock(CurrentMutex());
    auto& slot = CurrentSlot();
    if (!slot)
        slot = std::make_shared<const LocalClock>(std::make_shared<SystemWallClock>(),
                                                  TimeZone::FromEnvironment());
    return slot;
}

void LocalClock::SetCurrent(std::shared_ptr<const LocalClock> clock) {
    std::lock_guard lock(CurrentMutex());
    // A null clock empties the slot, and the next Current builds the system default again.
    CurrentSlot() = std::move(clock);
}

}  // namespace engine
