#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/Host.h"
#include "platform/backend/GameAdsStandIn.h"
#include "platform/clock/TimeZone.h"

// The exit code of every command.
inline constexpr int kExitRan = 0;
inline constexpr int kExitFailed = 1;    // an expectation or an operation failed
inline constexpr int kExitBadInput = 2;  // bad input or usage

// `gunsim play`: the host's options. Given neither a data folder nor a scenario, the tour plays a first
// launch in TourDataDir (options.freshDataDir).
struct PlayCommand {
    HostOptions options;
};
// `gunsim inspect WHAT PATH`: "player" (a file), "store", "prefs" or "notifications" (a data folder).
struct InspectCommand {
    std::string what;
    std::string path;
};
// `gunsim export-texture DIR KEY OUT` and `gunsim export-picture DIR NAME OUT`.
struct ExportCommand {
    enum class Source { Texture, Picture };
    Source source = Source::Texture;
    std::string folder;
    std::string name;
    std::string out;
};
// `gunsim serve-backend`.
struct ServeCommand {
    engine::GameAdsServer::Options options;
};
// `gunsim window`: the host's options, and the window's scale (none: as large as fits the desktop).
struct WindowCommand {
    HostOptions options;
    std::optional<double> scale;
};
using Command = std::variant<PlayCommand, WindowCommand, InspectCommand, ExportCommand, ServeCommand>;

// The command that argv asks for. When it asks for help or the version, that is printed on out and the
// result is kExitRan; when it is refused, the message (naming what is wrong) goes to err and the result
// is kExitBadInput.
std::variant<Command, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err);

// A UTC time as --now takes it: "2026-01-01T12:00:00Z" (the "Z" may be left out). Nothing for any other
// text or a date that does not exist.
std::optional<engine::UtcTime> ParseUtcTime(std::string_view text);
