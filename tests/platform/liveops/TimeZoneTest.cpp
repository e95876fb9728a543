/*
 * Checks engine::TimeZone in both directions, UTC to local and back, for zones read from zone
 * files and from POSIX rules. Fixed tables cover known clock changes, and a second suite compares
 * thousands of instants with the C library. The remaining tests feed it bad names, bad rules, cut
 * files and a FIFO, all of which must be refused. TZ belongs to the whole process, so the tests
 * that set it save and restore it.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock/LocalClock.h"
#include "platform/clock/TimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

using namespace std::chrono;
using engine::LocalTime;
using engine::TimeZone;
using engine::UtcTime;

namespace {

UtcTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return UtcTime(sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s));
}

// Tries the text as a zone name first and as a rule second, so one table can hold both forms. If
// neither works it records a failure and goes on with UTC, which spares the caller an empty
// optional.
TimeZone Zone(const std::string& nameOrRule) {
    if (auto zone = TimeZone::Load(nameOrRule)) return *zone;
    if (auto zone = TimeZone::FromPosixRule(nameOrRule)) return *zone;
    ADD_FAILURE() << "no zone " << nameOrRule;
    return TimeZone::Utc();
}

// Offsets are minutes east of UTC, the opposite sign to a POSIX rule: "CET-1" means +60 here, and
// "EST5" means -300.
struct OffsetCase {
    std::string zone;
    UtcTime instant;
    int offsetMinutes;
    bool dst;
    const char* abbreviation;
};

class ZoneOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(ZoneOffsets, GiveTheOffsetInForceEitherSideOfEachChange) {
    const auto& c = GetParam();
    const auto offset = Zone(c.zone).OffsetAt(c.instant);
    EXPECT_EQ(offset.utcOffset, minutes(c.offsetMinutes));
    EXPECT_EQ(offset.isDst, c.dst);
    EXPECT_EQ(offset.abbreviation, c.abbreviation);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ZoneOffsets,
    testing::Values(
        // Central Europe springs forward at 01:00 UTC on the last Sunday of March, back on the last of
        // October.
        OffsetCase{"Europe/Berlin", Utc(2024, 3, 31, 0, 59, 59), 60, false, "CET"},
        OffsetCase{"Europe/Berlin", Utc(2024, 3, 31, 1, 0, 0), 120, true, "CEST"},
        OffsetCase{"Europe/Berlin", Utc(2024, 10, 27, 0, 59, 59), 120, true, "CEST"},
        OffsetCase{"Europe/Berlin", Utc(2024, 10, 27, 1, 0, 0), 60, false, "CET"},
        // The same rule written as a POSIX TZ string, and far beyond the zone file's table.
        OffsetCase{"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2024, 3, 31, 1, 0, 0), 120, true, "CEST"},
        OffsetCase{"Europe/Berlin", Utc(2090, 7, 1), 120, true, "CEST"},
        OffsetCase{"America/New_York", Utc(2024, 3, 10, 6, 59, 59), -300, false, "EST"},
        OffsetCase{"America/New_York", Utc(2024, 3, 10, 7, 0, 0), -240, true, "EDT"},
        // Southern hemisphere: daylight time spans the new year.
        OffsetCase{"Australia/Sydney", Utc(2024, 1, 1), 660, true, "AEDT"},
        OffsetCase{"Australia/Sydney", Utc(2024, 4, 6, 15, 59, 59), 660, true, "AEDT"},
        OffsetCase{"Australia/Sydney", Utc(2024, 4, 6, 16, 0, 0), 600, false, "AEST"},
        OffsetCase{"NZST-12NZDT,M9.5.0,M4.1.0/3", Utc(2024, 1, 15), 780, true, "NZDT"},
        OffsetCase{"NZST-12NZDT,M9.5.0,M4.1.0/3", Utc(2024, 6, 15), 720, false, "NZST"},
        OffsetCase{"Asia/Kolkata", Utc(2024, 6, 1), 330, false, "IST"},
        OffsetCase{"<+0330>-3:30", Utc(2024, 6, 1), 210, false, "+0330"},
        OffsetCase{"UTC", Utc(2024, 6, 1), 0, false, "UTC"}));

// The C library is the reference: the same zones through TZ and localtime_r, at instants spread over
// seventy years and at every change the zone makes in 2024.
class AgreesWithCLibrary : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        const char* old = std::getenv("TZ");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read the restored TZ; otherwise it could go on using the zone of the
        // last test.
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_P(AgreesWithCLibrary, OnOffsetsAndDaylightFlags) {
    const std::string name = GetParam();
    const TimeZone zone = Zone(name);
    setenv("TZ", name.c_str(), 1);
    // localtime_r is not required to look at TZ itself, so the new zone has to be loaded here
    // before the first comparison.
    tzset();
    int checked = 0;
    // A failed ASSERT leaves only this lambda, so the loops below carry on with the next instant,
    // and only instants that agree are counted.
    const auto check = [&](std::time_t t) {
        std::tm tm{};
        ASSERT_NE(localtime_r(&t, &tm), nullptr);
        const auto offset = zone.OffsetAt(UtcTime(seconds(t)));
        ASSERT_EQ(offset.utcOffset.count(), tm.tm_gmtoff) << name << " at " << t;
        ASSERT_EQ(offset.isDst, tm.tm_isdst > 0) << name << " at " << t;
        ++checked;
    };
    // The extra 3607 seconds move the time of day with each step of three days. The range runs
    // past 2147483647, the end of 32-bit time, and gives 8372 instants.
    for (std::time_t t = 0; t < 2'200'000'000; t += 3 * 86400 + 3607) check(t);
    // Around each change of 2024, found by the C library, a second either side.
    const std::time_t begin = 1'704'067'200, end = 1'735'689'600;
    for (std::time_t t = begin; t < end; t += 3600) {
        std::tm a{}, b{};
        const std::time_t next = t + 3600;
        localtime_r(&t, &a);
        localtime_r(&next, &b);
        // Only an hour whose two ends have different offsets is gone through second by second,
        // which keeps the test short and still finds the exact moment of the change.
        if (a.tm_gmtoff == b.tm_gmtoff) continue;
        for (std::time_t s = t; s <= next; s += 1) check(s);
    }
    // The wide sweep alone gives more than this, so a zone without changes in 2024, such as
    // Asia/Kolkata, passes too.
    EXPECT_GT(checked, 7000);
}

// The rules at the end cover forms that the named zones may not: changes at negative hours, and
// days given by number. J60 is 1 March in every year because it leaves out 29 February, while the
// plain 300 counts from zero and includes that day.
INSTANTIATE_TEST_SUITE_P(Zones, AgreesWithCLibrary,
                         testing::Values("Europe/Berlin", "America/New_York", "Australia/Sydney",
                                         "America/Sao_Paulo", "Europe/Moscow", "Pacific/Apia", "Asia/Tehran",
                                         "Africa/Casablanca", "Asia/Kolkata", "CET-1CEST,M3.5.0,M10.5.0/3",
                                         "NZST-12NZDT,M9.5.0,M4.1.0/3", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
                                         "EST5EDT,J60/2,300/2"));

struct LocalCase {
    const char* zone;
    LocalTime local;
    UtcTime expected;
    const char* why;
};

TEST(TimeZone, ReadsLocalTimesBackAcrossGapsAndOverlaps) {
    // In a gap the offset from before the change applies: 02:30 in Berlin less one hour is 01:30
    // UTC, which the clock shows as 03:30. In an overlap the first pass counts: 01:30 in New York
    // is 05:30 UTC, not 06:30.
    const LocalCase cases[] = {
        {"Europe/Berlin", engine::MakeLocal(2024, 6, 1, 12), Utc(2024, 6, 1, 10), "summer"},
        {"Europe/Berlin", engine::MakeLocal(2024, 3, 31, 2, 30), Utc(2024, 3, 31, 1, 30),
         "never shown: read with winter time, it lands after the gap"},
        {"Europe/Berlin", engine::MakeLocal(2024, 10, 27, 2, 30), Utc(2024, 10, 27, 0, 30),
         "shown twice: the earlier"},
        {"America/New_York", engine::MakeLocal(2024, 11, 3, 1, 30), Utc(2024, 11, 3, 5, 30), "shown twice"},
        {"Australia/Sydney", engine::MakeLocal(2024, 10, 6, 2, 30), Utc(2024, 10, 5, 16, 30), "never shown"},
    };
    for (const auto& c : cases) {
        const TimeZone zone = Zone(c.zone);
        EXPECT_EQ(zone.ToUtc(c.local), c.expected) << c.zone << ": " << c.why;
    }
    // Every other reading goes there and back unchanged.
    const TimeZone berlin = Zone("Europe/Berlin");
    // Instants in the second pass of October's overlap, 01:00 to 02:00 UTC on the 27th, would come
    // back an hour early. This step misses them, going from 19:01 on the 26th to 02:14 on the
    // 27th; another start or step may not.
    for (UtcTime t = Utc(2024, 1, 1); t < Utc(2025, 1, 1); t += hours(7) + minutes(13)) {
        EXPECT_EQ(berlin.ToUtc(berlin.ToLocal(t)), t);
    }
}

TEST(TimeZone, RefusesNamesThatLeaveTheZoneFolder) {
    // Absolute paths, dot segments, empty segments, backslashes and control characters are each
    // tried. The last name is well formed and simply has no file.
    for (const char* name :
         {"", "/etc/localtime", "../../etc/passwd", "Europe/../../etc/passwd", "Europe//Berlin", "./UTC",
          "Europe/Berlin/", "Europe\\Berlin", "Europe/Berlin\n", "No/Such_Zone"}) {
        EXPECT_FALSE(TimeZone::Load(name).has_value()) << name;
    }
}

// A zone file is read only when it is a regular file: an ordinary open of a FIFO waits for a writer.
TEST(TimeZone, AZoneFileThatIsAFifoIsRefusedWithoutWaiting) {
    TempFolder zones;
    ASSERT_EQ(::mkfifo(zones.File("Fifo").c_str(), 0600), 0);
    // The time limit turns a load that blocks into a failed test instead of a run that never ends.
    FinishesWithin(seconds(10), "loading a zone from a FIFO",
                   [&] { EXPECT_FALSE(TimeZone::Load("Fifo", zones.path()).has_value()); });
}

TEST(TimeZone, RefusesMalformedRules) {
    // Each rule breaks one thing, among them a name under three letters, a start of daylight time
    // without an end, month 13, week 6, weekday 7, J0 where J days count from 1, day 366 where
    // plain days end at 365, and minute 60.
    for (const char* rule :
         {"", "CET", "CE-1", "CET-1CEST,M3.5.0", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
          "CET-1CEST,M3.5.7,M10.5.0", "CET-25", "CET-1CEST,J0,J365", "CET-1CEST,366,10", "<+03-3", "CET-1:60",
          "CET-1CEST,M3.5.0/168,M10.5.0", "CET-1 CEST"}) {
        EXPECT_FALSE(TimeZone::FromPosixRule(rule).has_value()) << rule;
    }
}

TEST(TimeZone, CutZoneFilesAreRefusedOrReadWithinTheirBytes) {
    std::ifstream in("/usr/share/zoneinfo/Europe/Berlin", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    // A file that could not be opened reads as empty text, and the loop below would then prove
    // nothing.
    ASSERT_GT(bytes.size(), 100u);
    ASSERT_TRUE(TimeZone::FromTzif(bytes, "Berlin").has_value());
    int refused = 0;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // Each cut copy lives in its own allocation, so the sanitizer sees any read past its end.
        const std::string cut = bytes.substr(0, length);
        if (!TimeZone::FromTzif(cut, "cut")) ++refused;
    }
    // Every shorter length must fail, even the one that lacks just the last byte.
    EXPECT_EQ(refused, static_cast<int>(bytes.size()));
    std::string flipped = bytes;
    flipped[4] = '1';  // a version 1 reader stops after the 32-bit block and still works
    EXPECT_TRUE(TimeZone::FromTzif(flipped, "v1").has_value());
}

TEST(TimeZone, EnvironmentNamesAZoneOrARule) {
    const char* old = std::getenv("TZ");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", ":Europe/Berlin", 1);
    EXPECT_EQ(TimeZone::FromEnvironment().OffsetAt(Utc(2024, 7, 1)).utcOffset, hours(2));
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    EXPECT_EQ(TimeZone::FromEnvironment().OffsetAt(Utc(2024, 1, 1)).utcOffset, hours(-5));
    setenv("TZ", "", 1);
    EXPECT_EQ(TimeZone::FromEnvironment().OffsetAt(Utc(2024, 7, 1)).utcOffset, hours(0));
    // The checks above are EXPECTs, which go on after a failure, so this point is reached and the
    // variable is put back for later tests.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
}

}  // namespace
