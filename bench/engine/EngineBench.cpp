#include <benchmark/benchmark.h>

#include "platform/engine/World.h"

using namespace engine;

namespace {

class Ticker : public Component {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

// One frame of per-frame calls over N components, reported per component.
void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("T").AddComponent<Ticker>();
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10'000);

class Idle : public Component {};

Routine EveryFrame(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// One frame resuming N routines that each wait a frame, reported per routine.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < n; ++i) {
        auto& owner = GameObject::Create("R").AddComponent<Idle>();
        owner.StartCoroutine(EveryFrame(ticks));
    }
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10'000);

}  // namespace
