// Per-frame cost of running tweens: nanoseconds per tween per frame ("ns_per_tween"); float tweens also
// beside their bare baseline.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/Paired.h"
#include "bench/support/PeakMemory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Times each frame itself and reports the mean cost of one tween in one frame.
class PerTween {
  public:
    explicit PerTween(benchmark::State& state) : state_(state) {}
    ~PerTween() {
        state_.counters["ns_per_tween"] =
            static_cast<double>(nanoseconds_) / (static_cast<double>(state_.iterations()) * kTweens);
    }
    template <class Step>
    void Time(Step step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        nanoseconds_ +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
    }

  private:
    benchmark::State& state_;
    long long nanoseconds_ = 0;
};

// Frames of kTweens endless tweens; the first frame (their start-up) is not timed.
template <class Check>
void Frames(benchmark::State& state, Check check) {
    TweenEngine::Update(kFrame, kFrame);
    {
        PerTween perTween(state);
        for (auto _ : state) {
            perTween.Time([] { TweenEngine::Update(kFrame, kFrame); });
            check();
        }
    }
    TweenEngine::Reset();
}

// The baseline of a float tween's step: the loop a hand-written animation would run over plain records.
struct BareTween {
    float* value;
    float start, end;
    double position, duration;
    int loop;
};

void BareStep(std::vector<BareTween>& tweens, double dt) {
    for (BareTween& t : tweens) {
        t.position += dt;
        if (t.position >= t.duration) {
            t.position -= t.duration;
            ++t.loop;
        }
        double x = t.position / t.duration;
        if (t.loop & 1) x = 1 - x;
        const float linear = static_cast<float>(x);
        const float eased = linear * (2.0f - linear);
        *t.value = t.start * (1.0f - eased) + t.end * eased;
    }
}

// 10k endless yoyo tweens of a float through a setter, beside the bare loop over as many records.
// Counters: "project" and "baseline" in nanoseconds per tween and frame, "ratio" the first over the
// second; "project_bytes" and "baseline_bytes" what the 10k tweens hold.
void BM_FloatTweens(benchmark::State& state) {
    TweenEngine::Reset();
    std::vector<float> values(kTweens), bareValues(kTweens);
    std::size_t tweenBytes = 0, bareBytes = 0;
    {
        const gunsim_bench::PeakMemory memory;
        for (float& v : values)
            Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1).SetLoops(-1, LoopType::Yoyo);
        tweenBytes = memory.PeakBytes();
    }
    std::vector<BareTween> bare;
    {
        const gunsim_bench::PeakMemory memory;
        bare.reserve(kTweens);
        for (float& v : bareValues) bare.push_back({&v, v, 1.0f, 0, 1, 0});
        bareBytes = memory.PeakBytes();
    }
    TweenEngine::Update(kFrame, kFrame);
    {
        gunsim_bench::Paired paired(state, 1.0 / kTweens);
        for (auto _ : state) {
            paired.Project([] { TweenEngine::Update(kFrame, kFrame); });
            paired.Baseline([&] { BareStep(bare, kFrame); });
            benchmark::DoNotOptimize(values.data());
            benchmark::DoNotOptimize(bareValues.data());
        }
    }
    TweenEngine::Reset();
    state.counters["project_bytes"] = static_cast<double>(tweenBytes);
    state.counters["baseline_bytes"] = static_cast<double>(bareBytes);
}
BENCHMARK(BM_FloatTweens)->Iterations(3000);

void BM_FloatTweensWithOnUpdate(benchmark::State& state) {
    TweenEngine::Reset();
    std::vector<float> values(kTweens);
    int updates = 0;
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
    Frames(state, [&] { benchmark::DoNotOptimize(updates); });
}
BENCHMARK(BM_FloatTweensWithOnUpdate);

// One object per tween, under a shared parent when `nested`.
template <class Start>
void TransformFrames(benchmark::State& state, bool nested, Start start) {
    TweenEngine::Reset();
    World world;
    std::vector<Transform*> transforms;
    transforms.reserve(kTweens);
    GameObject& root = world.CreateObject("Root");
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = world.CreateObject("Object", nested ? &root.transform() : nullptr);
        transforms.push_back(&o.transform());
    }
    for (Transform* t : transforms) start(*t).SetLoops(-1, LoopType::Yoyo);
    Frames(state, [] {});
}

void BM_TransformLocalMoves(benchmark::State& state) {
    TransformFrames(state, true, [](Transform& t) { return Tweens::LocalMove(t, {1, 2, 3}, 1); });
}
BENCHMARK(BM_TransformLocalMoves);

void BM_TransformWorldMoves(benchmark::State& state) {
    TransformFrames(state, true, [](Transform& t) { return Tweens::Move(t, {1, 2, 3}, 1); });
}
BENCHMARK(BM_TransformWorldMoves);

void BM_TransformPunches(benchmark::State& state) {
    TransformFrames(state, false, [](Transform& t) {
        return Tweens::PunchPosition(t, {-1.5f, 0, 0}, 0.34f, 7, 1);
    });
}
BENCHMARK(BM_TransformPunches);

void BM_SequencesOfTwo(benchmark::State& state) {
    TweenEngine::Reset();
    std::vector<float> values(kTweens / 2);
    for (float& v : values) {
        auto get = [&v] { return v; };
        auto set = [&v](float x) { v = x; };
        Tweens::NewSequence()
            .Append(Tweens::To(get, set, 1.0f, 0.5f))
            .Append(Tweens::To(get, set, 0.0f, 0.5f))
            .SetLoops(-1);
    }
    Frames(state, [&] { benchmark::DoNotOptimize(values.data()); });
}
BENCHMARK(BM_SequencesOfTwo);

// Making, running and freeing short tweens, per tween.
void BM_CreateRunAndFree(benchmark::State& state) {
    TweenEngine::Reset();
    std::vector<float> values(kTweens);
    {
        PerTween perTween(state);
        for (auto _ : state) {
            perTween.Time([&] {
                for (float& v : values)
                    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kFrame);
                TweenEngine::Update(kFrame, kFrame);
                TweenEngine::Update(kFrame, kFrame);
            });
        }
    }
    TweenEngine::Reset();
}
BENCHMARK(BM_CreateRunAndFree);

}  // namespace
