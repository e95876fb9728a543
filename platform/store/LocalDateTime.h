#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace engine {

// 100-nanosecond steps: the resolution the game's dates and time stamps use.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A reading of the device's wall clock with no time zone attached ("local date-time"), to 100 ns.
// Stored as its tick count since the local epoch, 1970-01-01 00:00.
using LocalDateTime = std::chrono::local_time<DateTimeTicks>;

// "2001-01-01T00:00:00.0000000" (ISO 8601 with seven fraction digits, no zone).
std::string FormatLocalDateTime(LocalDateTime value);

}  // namespace engine
