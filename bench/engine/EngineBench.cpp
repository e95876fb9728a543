// The frame loop's costs beside what the hardware gives: per-frame dispatch over components beside a
// virtual call over plain heap objects, and routines waiting a frame beside bare C++20 coroutines
// resumed from a vector of handles. Counters: "project" and "baseline" in nanoseconds per item and
// frame, "ratio" the first over the second; "project_bytes" and "baseline_bytes" what the items hold.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "bench/support/Paired.h"
#include "bench/support/PeakMemory.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

constexpr int kItems = 10'000;
constexpr float kFrame = 1 / 60.f;

class Ticker : public Component {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Update() = 0;
};

struct BareTicker final : BareBehaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame over 10k components that each count their per-frame calls.
void BM_Dispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < kItems; ++i) GameObject::Create("T").AddComponent<Ticker>();
    std::vector<std::unique_ptr<BareBehaviour>> bare;
    for (int i = 0; i < kItems; ++i) bare.push_back(std::make_unique<BareTicker>());
    world.Step(kFrame);
    gunsim_bench::Paired paired(state, 1.0 / kItems);
    for (auto _ : state) {
        paired.Project([&] { world.Step(kFrame); });
        paired.Baseline([&] {
            for (const auto& b : bare) b->Update();
        });
    }
}
BENCHMARK(BM_Dispatch)->Iterations(3000);

class Idle : public Component {};

Routine EveryFrame(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// The baseline: a coroutine that suspends for ever, resumed by whoever holds its handle.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareEveryFrame(int& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

// One frame resuming 10k routines that each wait a frame, one per component.
void BM_RoutineWaitFrame(benchmark::State& state) {
    World world;
    int ticks = 0;
    std::vector<Component*> owners;
    for (int i = 0; i < kItems; ++i) owners.push_back(&GameObject::Create("R").AddComponent<Idle>());
    std::size_t routineBytes = 0, bareBytes = 0;
    {
        const gunsim_bench::PeakMemory memory;
        for (Component* owner : owners) owner->StartCoroutine(EveryFrame(ticks));
        routineBytes = memory.PeakBytes();
    }
    std::vector<std::coroutine_handle<>> bare;
    {
        const gunsim_bench::PeakMemory memory;
        bare.reserve(kItems);
        for (int i = 0; i < kItems; ++i) bare.push_back(BareEveryFrame(ticks).handle);
        bareBytes = memory.PeakBytes();
    }
    world.Step(kFrame);
    {
        gunsim_bench::Paired paired(state, 1.0 / kItems);
        for (auto _ : state) {
            paired.Project([&] { world.Step(kFrame); });
            paired.Baseline([&] {
                for (const auto h : bare) h.resume();
            });
        }
    }
    benchmark::DoNotOptimize(ticks);
    for (const auto h : bare) h.destroy();
    state.counters["project_bytes"] = static_cast<double>(routineBytes);
    state.counters["baseline_bytes"] = static_cast<double>(bareBytes);
}
BENCHMARK(BM_RoutineWaitFrame)->Iterations(3000);

}  // namespace
