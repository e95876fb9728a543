/*
 * Checks local calendar arithmetic: which day, month and year an instant falls on in a zone, where
 * days and months begin, and how many days lie between two readings. A manual wall clock supplies
 * the instant and a time zone turns it into local time, so results don't depend on the machine's
 * date. The last tests cover a manual clock that moves with engine time and the process-wide
 * current clock, which has to be put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock/LocalClock.h"
#include "platform/engine/World.h"

using namespace std::chrono;
using engine::LocalClock;
using engine::LocalTime;
using engine::MakeLocal;
using engine::ManualWallClock;
using engine::TimeZone;
using engine::UtcTime;

namespace {

// Hours and minutes are added to midnight as durations, so the result is a plain UTC instant with
// no zone applied.
UtcTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
    return UtcTime(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi));
}

struct BoundaryCase {
    const char* zone;
    UtcTime now;
    int year;
    unsigned month, day, dayOfYear;
    int hour;
};

// One instant, read in different zones, falls on different days, months and years.
TEST(LocalClock, NowFallsOnTheZonesOwnDayMonthAndYear) {
    // Berlin is two hours ahead of UTC on the evening of 31 March 2024, so 22:30 becomes 00:30 on
    // 1 April, and 31 + 29 + 31 + 1 gives day 92. New York is four hours behind and still has
    // 18:30 on day 91. Kolkata's offset of five and a half hours puts 18:30 UTC exactly on
    // midnight, which already belongs to the new day.
    const BoundaryCase cases[] = {
        {"Europe/Berlin", Utc(2024, 3, 31, 22, 30), 2024, 4, 1, 92, 0},
        {"America/New_York", Utc(2024, 3, 31, 22, 30), 2024, 3, 31, 91, 18},
        {"Europe/Berlin", Utc(2024, 12, 31, 23, 15), 2025, 1, 1, 1, 0},
        {"America/New_York", Utc(2025, 1, 1, 3, 0), 2024, 12, 31, 366, 22},
        {"Asia/Kolkata", Utc(2023, 2, 28, 18, 30), 2023, 3, 1, 60, 0},
        {"Asia/Kolkata", Utc(2024, 2, 28, 18, 30), 2024, 2, 29, 60, 0},
        {"Australia/Sydney", Utc(2024, 6, 30, 14, 0), 2024, 7, 1, 183, 0},
    };
    for (const auto& c : cases) {
        // The result of Load is dereferenced unchecked, so each zone named above must exist in the
        // zone data.
        const LocalClock clock(std::make_shared<ManualWallClock>(c.now), *TimeZone::Load(c.zone));
        const auto fields = engine::Fields(clock.NowLocal());
        EXPECT_EQ(fields.year, c.year) << c.zone;
        EXPECT_EQ(fields.month, c.month) << c.zone;
        EXPECT_EQ(fields.day, c.day) << c.zone;
        EXPECT_EQ(engine::DayOfMonth(clock.NowLocal()), c.day) << c.zone;
        EXPECT_EQ(fields.dayOfYear, c.dayOfYear) << c.zone;
        EXPECT_EQ(engine::DayOfYear(clock.NowLocal()), c.dayOfYear) << c.zone;
        EXPECT_EQ(fields.hour, c.hour) << c.zone;
        // The way back is unambiguous because none of these instants lies in an hour that a clock
        // change repeats.
        EXPECT_EQ(clock.ToUtc(clock.NowLocal()), c.now) << c.zone;
    }
}

TEST(LocalClock, DayAndMonthBoundaries) {
    struct Case {
        LocalTime at;
        LocalTime startOfDay, nextDay, startOfMonth, nextMonth;
    };
    // The cases cover a leap day, a short February, a reading exactly at midnight, which is its
    // own start of day, and a year's end. The 1969 row lies before the epoch, where the tick count
    // is negative: rounding toward zero would put it on 1 January 1970.
    const Case cases[] = {
        {MakeLocal(2024, 2, 29, 23, 59, 59), MakeLocal(2024, 2, 29), MakeLocal(2024, 3, 1),
         MakeLocal(2024, 2, 1), MakeLocal(2024, 3, 1)},
        {MakeLocal(2023, 2, 28, 12), MakeLocal(2023, 2, 28), MakeLocal(2023, 3, 1), MakeLocal(2023, 2, 1),
         MakeLocal(2023, 3, 1)},
        {MakeLocal(2024, 12, 31, 0, 0, 0), MakeLocal(2024, 12, 31), MakeLocal(2025, 1, 1),
         MakeLocal(2024, 12, 1), MakeLocal(2025, 1, 1)},
        {MakeLocal(1969, 12, 31, 23), MakeLocal(1969, 12, 31), MakeLocal(1970, 1, 1), MakeLocal(1969, 12, 1),
         MakeLocal(1970, 1, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::StartOfDay(c.at), c.startOfDay);
        EXPECT_EQ(engine::StartOfNextDay(c.at), c.nextDay);
        EXPECT_EQ(engine::StartOfMonth(c.at), c.startOfMonth);
        EXPECT_EQ(engine::StartOfNextMonth(c.at), c.nextMonth);
    }
    EXPECT_EQ(engine::DayOfYear(MakeLocal(2024, 12, 31)), 366u);
    EXPECT_EQ(engine::DayOfYear(MakeLocal(2023, 12, 31)), 365u);
    EXPECT_EQ(engine::Fields(MakeLocal(2024, 4, 7)).weekday, 0u);  // a Sunday
}

// The retention arithmetic of the analytics start-up: whole days between two local readings.
TEST(LocalClock, ElapsedDaysBetweenLocalReadings) {
    struct Case {
        LocalTime first, now;
        int wholeDays;
    };
    // From 3 March 10:00 to 5 April 09:00 is 33 days less one hour, so 32 whole days. Two hours
    // across midnight count as 0, although the date changes. From 28 February to 1 March 2024 is
    // 2, because of the leap day.
    const Case cases[] = {
        {MakeLocal(2024, 3, 3, 10), MakeLocal(2024, 4, 5, 9), 32},
        {MakeLocal(2024, 4, 4, 23), MakeLocal(2024, 4, 5, 1), 0},
        {MakeLocal(2024, 2, 28, 12), MakeLocal(2024, 3, 1, 12), 2},
        {MakeLocal(2024, 4, 5, 9), MakeLocal(2024, 4, 5, 9), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(std::floor(static_cast<float>(engine::DaysBetween(c.first, c.now)))),
                  c.wholeDays);
    }
    // The order of the arguments matters: a first reading later than the second gives a negative
    // number, not zero.
    EXPECT_LT(engine::DaysBetween(MakeLocal(2024, 4, 5), MakeLocal(2024, 4, 4)), 0);
}

TEST(LocalClock, ManualClockCanFollowTheEngineClock) {
    engine::World world;
    const UtcTime start = Utc(2024, 3, 31, 23, 59);
    auto still = std::make_shared<ManualWallClock>(start);
    auto moving = std::make_shared<ManualWallClock>(start, ManualWallClock::Motion::FollowEngineTime);
    world.RunFor(90.0, 0.5f);
    EXPECT_EQ(still->Now(), start);
    EXPECT_EQ(floor<seconds>(moving->Now()), floor<seconds>(start + seconds(90)));
    moving->Advance(duration_cast<engine::WallTicks>(hours(24)));
    // Advance comes on top of the engine time already counted, so 24 hours and 90 seconds have
    // passed.
    EXPECT_EQ(floor<seconds>(moving->Now()), floor<seconds>(start + hours(24) + seconds(90)));
    // Set starts the count again from the engine time of this moment. The earlier 90 seconds are
    // forgotten, and 10 more seconds give start plus 10.
    moving->Set(start);
    world.RunFor(10.0, 0.5f);
    EXPECT_EQ(floor<seconds>(moving->Now()), floor<seconds>(start + seconds(10)));
}

TEST(LocalClock, CurrentCanBeReplaced) {
    auto fixed = std::make_shared<const LocalClock>(std::make_shared<ManualWallClock>(Utc(2030, 1, 1)),
                                                    TimeZone::Utc());
    // The current clock is shared by the whole process. It is saved here and restored at the end,
    // and the check between is an EXPECT, which doesn't return early and skip the restoring.
    const auto before = LocalClock::Current();
    LocalClock::SetCurrent(fixed);
    EXPECT_EQ(LocalClock::Current()->NowUtc(), Utc(2030, 1, 1));
    LocalClock::SetCurrent(before);
}

}  // namespace
