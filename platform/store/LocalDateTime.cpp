/*
 * Splits a tick count into a calendar day and a time of day and prints both.
 */
#include "platform/store/LocalDateTime.h"

#include <cstdio>

namespace engine {

std::string FormatLocalDateTime(LocalDateTime value) {
    using namespace std::chrono;
    // floor rounds towards the past, so a time before 1970 still leaves a positive time of day: -1
    // tick gives 1969-12-31T23:59:59.9999999.
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<DateTimeTicks> time{value - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

}  // namespace engine
