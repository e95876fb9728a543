// Drawing the simulator scene's interface over a 1080 x 1920 screen (the camera feed behind the HUD, its
// buttons, marks and captions), beside a bare blend of a colour over the same rectangles in the same
// binary. Counters: "project" and "baseline" the median milliseconds of one draw each, "ratio" the
// first over the second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/Host.h"
#include "bench/support/Paired.h"
#include "platform/image/Texture2D.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Screen.h"

namespace {

benchmark::State* g_state = nullptr;

// Source over in 8-bit steps, as plain as it gets: the baseline's pixel.
void BlendRectangles(engine::Texture2D& picture, const std::vector<engine::RectInt>& rects) {
    constexpr unsigned kAlpha = 230, kKeep = 255 - kAlpha;
    constexpr engine::Color32 kColour{60, 70, 90, kAlpha};
    for (const engine::RectInt& r : rects)
        for (int y = r.y; y < r.YMax(); ++y) {
            engine::Color32* row = picture.Row(y).data();
            for (int x = r.x; x < r.XMax(); ++x) {
                engine::Color32& d = row[x];
                d.r = static_cast<std::uint8_t>((kColour.r * kAlpha + d.r * kKeep + 127) / 255);
                d.g = static_cast<std::uint8_t>((kColour.g * kAlpha + d.g * kKeep + 127) / 255);
                d.b = static_cast<std::uint8_t>((kColour.b * kAlpha + d.b * kKeep + 127) / 255);
                d.a = static_cast<std::uint8_t>(kAlpha + (d.a * kKeep + 127) / 255);
            }
        }
}

// Runs inside the scenario below, once the simulator scene is open.
void MeasureDraw(Host&, const ScenarioStep&) {
    benchmark::State& state = *g_state;
    auto renderer = engine::ScreenRenderer::Create();
    if (!renderer) throw std::runtime_error(renderer.error());
    engine::Texture2D picture(engine::Screen::width(), engine::Screen::height(), {30, 30, 30, 255});
    renderer->DrawCanvases(picture);
    const std::vector<engine::RectInt> rects = renderer->lastRects();
    gunsim_bench::Paired paired(state, 1e-6);
    for (auto _ : state) {
        paired.Project([&] { renderer->DrawCanvases(picture); });
        paired.Baseline([&] { BlendRectangles(picture, rects); });
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
    state.counters["rectangles"] = static_cast<double>(rects.size());
}

void BM_DrawSimulatorUi(benchmark::State& state) {
    g_state = &state;
    Host::AddStep("measure-draw", nullptr, MeasureDraw);
    const auto dir =
        std::filesystem::temp_directory_path() / ("gunsim-screen-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto scenario = dir / "scenario.txt";
    { std::ofstream(scenario) << "first-scene GunSimulatorScene\nwait 1\nmeasure-draw\n"; }
    HostOptions options;
    options.scenario = scenario.string();
    options.dataDir = (dir / "data").string();
    std::ostringstream quiet;
    const int code = Host(options, quiet).Play();
    std::filesystem::remove_all(dir);
    if (code != 0) state.SkipWithError(("the simulator scene did not play: " + quiet.str()).c_str());
}
BENCHMARK(BM_DrawSimulatorUi)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
