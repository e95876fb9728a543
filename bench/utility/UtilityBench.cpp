#include <benchmark/benchmark.h>

#include <array>

#include "foundation/GameUtility.h"

using Ozmira::GameUtility;

namespace {

// What a burst or an echo pays for its wait once the cache holds it: a lookup, no new object.
void BM_GetWaitCached(benchmark::State& state) {
    constexpr std::array<float, 6> kDurations{0.05f, 0.1f, 0.2f, 0.3f, 1.0f, 2.0f};
    for (const float d : kDurations) GameUtility::GetWait(d);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&GameUtility::GetWait(kDurations[i]));
        i = (i + 1) % kDurations.size();
    }
}
BENCHMARK(BM_GetWaitCached);

// A reward counter writes one of these every frame.
void BM_SimpleText(benchmark::State& state) {
    constexpr std::array<double, 6> kValues{999, 1500, 2500000, 999999999999, 1.25e22, 1e30};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameUtility::SimpleText(kValues[i], 1));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_SimpleText);

}  // namespace
