// The whole scripted tour as `gunsim play` runs it, in a fresh process each time (so the boot's one-off
// work counts, as it does for a player), beside the game time it covers. Counters: "project" the wall
// milliseconds of a run, "baseline" the game milliseconds it plays (real time), "ratio" the first over
// the second: how much of real time the tour needs.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Host.h"

namespace {

struct Run {
    double wallMilliseconds = 0;
    double gameMilliseconds = 0;
};

// Plays the tour in a child process on a new data folder; the child reports the game time it played.
Run PlayTour(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::ostringstream quiet;
        HostOptions options;
        options.dataDir = dataDir.string();
        Host host(options, quiet);
        const int code = host.Play();
        const double played = host.PlayedSeconds();
        const bool sent = ::write(channel[1], &played, sizeof played) == sizeof played;
        ::_exit(sent ? code : 3);
    }
    ::close(channel[1]);
    double played = 0;
    const bool received = ::read(channel[0], &played, sizeof played) == sizeof played;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the tour did not play to its end");
    return {std::chrono::duration<double, std::milli>(end - start).count(), played * 1000};
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_Tour(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("gunsim-tour-bench-" + std::to_string(::getpid()));
    std::vector<double> wall, game;
    for (auto _ : state) {
        const Run run = PlayTour(dataDir);
        wall.push_back(run.wallMilliseconds);
        game.push_back(run.gameMilliseconds);
    }
    std::filesystem::remove_all(dataDir);
    const double project = Median(wall), baseline = Median(game);
    state.counters["project"] = project;
    state.counters["baseline"] = baseline;
    state.counters["ratio"] = project / baseline;
}
BENCHMARK(BM_Tour)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
