#pragma once

#include <memory>

#include "platform/clock/TimeZone.h"
#include "platform/clock/WallClock.h"

namespace engine {

// The fields of a local reading that the game's date arithmetic compares.
struct CalendarFields {
    int year = 1970;
    unsigned month = 1;      // 1-12
    unsigned day = 1;        // day of the month, 1-31
    unsigned dayOfYear = 1;  // 1-366
    unsigned weekday = 4;    // 0 = Sunday
    int hour = 0, minute = 0, second = 0;
};

CalendarFields Fields(LocalTime local);
unsigned DayOfMonth(LocalTime local);
unsigned DayOfYear(LocalTime local);
LocalTime StartOfDay(LocalTime local);
LocalTime StartOfNextDay(LocalTime local);
LocalTime StartOfMonth(LocalTime local);
LocalTime StartOfNextMonth(LocalTime local);
// Elapsed time as a (fractional, possibly negative) number of days.
double DaysBetween(LocalTime from, LocalTime to);
LocalTime MakeLocal(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

// The device's clock in its time zone: "now" as a local reading, and conversions both ways.
class LocalClock {
  public:
    LocalClock(std::shared_ptr<const WallClock> clock, TimeZone zone);

    UtcTime NowUtc() const { return clock_->Now(); }
    LocalTime NowLocal() const { return zone_.ToLocal(clock_->Now()); }
    LocalTime ToLocal(UtcTime instant) const { return zone_.ToLocal(instant); }
    UtcTime ToUtc(LocalTime local) const { return zone_.ToUtc(local); }
    const TimeZone& Zone() const { return zone_; }
    const WallClock& Clock() const { return *clock_; }

    // The clock the running game reads; the system clock in the environment's zone until set.
    static std::shared_ptr<const LocalClock> Current();
    static void SetCurrent(std::shared_ptr<const LocalClock> clock);

  private:
    std::shared_ptr<const WallClock> clock_;
    TimeZone zone_;
};

// The wall clock of the current LocalClock at every reading: for services that read the device's
// clock, whichever clock the host or a test has set.
class DeviceWallClock final : public WallClock {
  public:
    UtcTime Now() const override { return LocalClock::Current()->NowUtc(); }
};

}  // namespace engine
