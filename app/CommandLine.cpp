#include "app/CommandLine.h"

#include <cctype>
#include <chrono>

std::string UsageText() {
    return "usage:\n"
           "  gunsim play [--scenario FILE|-] [--data-dir DIR] [--trace FILE]\n"
           "              [--remote-config FILE|URL] [--backend URL] [--realtime] [--now TIME]\n"
           "  gunsim inspect player FILE | store DIR | prefs DIR | notifications DIR\n"
           "  gunsim serve-backend [--port N] [--version-code N] [--cert PEM --key PEM]\n"
           "  gunsim export-texture DIR KEY OUT.png\n"
           "  gunsim export-picture DIR NAME OUT.png\n"
           "  gunsim --help\n"
           "\n"
           "play options:\n"
           "  --scenario FILE|-         the scenario to play (- reads it from standard input); the tour\n"
           "                            when left out\n"
           "  --data-dir DIR            the phone's data folder\n"
           "  --trace FILE              write every service call and engine event as JSON lines\n"
           "  --remote-config FILE|URL  where the remote-config fetch reads its values\n"
           "  --backend URL             the game-ads service the back-end SDK posts to\n"
           "  --realtime                step the game in real time instead of as fast as it goes\n"
           "  --now TIME                start the wall clock at TIME (UTC, 2026-01-01T12:00:00Z) and draw\n"
           "                            random numbers from a seed of it: a run replays bit for bit\n";
}

std::optional<engine::UtcTime> ParseUtcTime(std::string_view text) {
    if (text.ends_with('Z')) text.remove_suffix(1);
    // YYYY-MM-DDTHH:MM:SS
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return engine::UtcTime{sys_days{date} + hours{hour} + minutes{minute} + seconds{second}};
}
