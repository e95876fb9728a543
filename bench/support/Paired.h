#pragma once

// A project path and its bare baseline, timed in turn inside one benchmark so that both see the same
// machine (load from other processes, frequency, caches). Each step is timed on its own; the counters
// give the median step of each side, in the unit the row is read in, and their ratio. A median, not a
// mean, because a step that an unrelated process preempted says nothing about either side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace gunsim_bench {

class Paired {
  public:
    // `scale` turns one step's nanoseconds into the unit of the row (for example 1 / 10000 for
    // nanoseconds per item of a step over 10,000 items, 1e-6 for milliseconds).
    Paired(benchmark::State& state, double scale) : state_(state), scale_(scale) {}
    Paired(const Paired&) = delete;
    Paired& operator=(const Paired&) = delete;
    ~Paired() {
        const double project = Median(project_), baseline = Median(baseline_);
        state_.counters["project"] = project;
        state_.counters["baseline"] = baseline;
        state_.counters["ratio"] = baseline > 0 ? project / baseline : 0;
    }

    template <class Step>
    void Project(Step&& step) {
        project_.push_back(Time(step));
    }
    template <class Step>
    void Baseline(Step&& step) {
        baseline_.push_back(Time(step));
    }

  private:
    template <class Step>
    double Time(Step& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        return static_cast<double>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()) *
               scale_;
    }
    static double Median(std::vector<double>& samples) {
        if (samples.empty()) return 0;
        const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
        std::nth_element(samples.begin(), middle, samples.end());
        return *middle;
    }

    benchmark::State& state_;
    double scale_;
    std::vector<double> project_, baseline_;
};

}  // namespace gunsim_bench
