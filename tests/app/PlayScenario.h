#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/Host.h"

// Plays `scenario` (the text of a scenario file) in a host whose files live in `dir`, printing to
// `out`; `trace` is the trace file, or none; `screens` the folder of --screens, or none. Returns the
// host's exit code.
inline int PlayScenario(const std::filesystem::path& dir, const std::string& scenario, std::ostream& out,
                        const std::string& trace = "", const std::string& screens = "") {
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "scenario.txt";
    std::ofstream(file) << scenario;
    HostOptions options;
    options.scenario = file.string();
    options.dataDir = (dir / "data").string();
    options.tracePath = trace;
    options.screensDir = screens;
    Host host(options, out);
    return host.Play();
}
