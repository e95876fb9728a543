// Untrusted bytes as the notifications file of the data folder, taken up as the simulator does at the
// start and refreshed against a clock: no hang (a repeat once was stepped through one interval at a time),
// no overflow, and what the simulator writes back reads back without being taken for damage.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/files/Files.h"
#include "platform/notifications/NotificationSimulator.h"

namespace {

// A folder in memory where there is one, so that the writes' syncs cost nothing.
const std::string& Folder() {
    static const std::string folder = [] {
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "gunsim-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    static const int removedAtExit = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    // Around a change of the clocks (31 March 2024, 01:00 UTC), so that its arithmetic is walked too.
    static const bool clockSet = [] {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
            std::make_shared<engine::ManualWallClock>(engine::UtcTime(
                std::chrono::sys_days(std::chrono::year(2024) / 3 / 31) + std::chrono::minutes(30))),
            *engine::TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3")));
        return true;
    }();
    (void)clockSet;

    const std::string& folder = Folder();
    const std::string file = folder + "/" + std::string(engine::NotificationSimulator::kFileName);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    if (!engine::WriteFileAtomically(file, std::span<const std::uint8_t>(data, size))) std::abort();

    {
        engine::NotificationSimulator sim({folder});
        sim.RegisterChannel({"channel_id", "Default Channel", "Generic notifications"});
        (void)sim.Scheduled();
        (void)sim.Displayed();
        engine::LocalNotification later;
        later.fireTime = engine::MakeLocal(2024, 4, 1, 9);
        later.repeatInterval = engine::WallTicks(std::chrono::hours(24));
        sim.Send(later, "channel_id");
    }
    // What was written on the way out is the simulator's own file: it reads back as it is.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path() != file) std::filesystem::remove(entry.path(), ec);
    { engine::NotificationSimulator again({folder}); }
    if (std::filesystem::exists(file + ".damaged-1", ec)) std::abort();
    engine::MainThread::Clear();
    return 0;
}
