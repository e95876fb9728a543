#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// 100-nanosecond steps, the resolution of the game's dates; a local time point of this duration is the
// same type as the stores' local date-time.
using WallTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::sys_time<WallTicks>;
using LocalTime = std::chrono::local_time<WallTicks>;

// The dates a stored time may hold, in ticks since 1970: the years 1 to 9999, the range of the phone's
// own date type. A kept file's time outside them is damage, and date arithmetic on times inside them
// (a day either side, an interval of at most their span) cannot overflow.
inline constexpr WallTicks kEarliestDate{-621'355'968'000'000'000};
inline constexpr WallTicks kLatestDate{2'534'023'007'999'999'999};

// What a zone says about one instant.
struct ZoneOffset {
    std::chrono::seconds utcOffset{0};  // local = UTC + utcOffset
    bool isDst = false;
    std::string abbreviation;
};

// A time zone for date arithmetic. The standard library here has no time-zone database, so offsets are
// computed from the system's zone files (TZif, RFC 8536) and POSIX TZ rules, without touching the
// process environment (setting TZ for the C library is not safe while other threads run).
class TimeZone {
  public:
    // UTC.
    TimeZone();

    static TimeZone Utc() { return TimeZone(); }
    // A POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3" or "<+0330>-3:30".
    static std::optional<TimeZone> FromPosixRule(std::string_view rule);
    // A zone by its database name ("Europe/Berlin") from the zone files under `zoneInfoDir`. Names are
    // checked before they reach the file system: relative, no "." or ".." parts, letters, digits and
    // "/_+-" only.
    static std::optional<TimeZone> Load(std::string_view name,
                                        const std::string& zoneInfoDir = "/usr/share/zoneinfo");
    // A zone from the bytes of a TZif file.
    static std::optional<TimeZone> FromTzif(std::string_view bytes, std::string name);
    // What the device is set to: TZ (a zone name, ":name" or a POSIX rule), else /etc/localtime, else UTC.
    static TimeZone FromEnvironment();

    const std::string& Name() const;
    ZoneOffset OffsetAt(UtcTime instant) const;
    LocalTime ToLocal(UtcTime instant) const;
    // A local reading that occurs twice (clocks set back) gives the earlier instant; one that never
    // occurs (clocks set forward) is read with the offset in force before the change, which lands it
    // after the gap.
    UtcTime ToUtc(LocalTime local) const;

    struct Data;

  private:
    explicit TimeZone(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
