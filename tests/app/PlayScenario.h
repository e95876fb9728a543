#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "platform/image/PngCodec.h"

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

// A host test: the folder its runs keep their files in, removed after the test, and what the host printed.
struct HostFixture : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gunsim-host-" + std::to_string(::getpid()));
    std::ostringstream out;

    void TearDown() override { std::filesystem::remove_all(dir); }

    int Play(const std::string& scenario, const std::string& trace = "") {
        return PlayScenario(dir, scenario, out, trace);
    }
};

// The picture of a PNG file the game wrote; empty, with a failed expectation, when it can't be decoded.
inline engine::Texture2D ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto picture = engine::DecodePng(bytes);
    EXPECT_TRUE(picture) << file;
    return picture ? std::move(*picture) : engine::Texture2D();
}
