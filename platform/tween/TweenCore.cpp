#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenRuntime.h"

namespace engine::detail {
namespace {

// A step that spans more loops than this skips the callbacks of the loops in between.
constexpr double kMaxLoopsPerStep = 1000;

}  // namespace

void TweenCore::Rewind() {
    const bool shown = started;
    completedLoops = 0;
    position = 0;
    localTime = 0;
    delayElapsed = 0;
    delayDone = false;
    complete = false;
    if (record) record->completed = false;
    if (shown) Evaluate(0, 0);
}

void TweenCore::MarkKilled() {
    killed = true;
    ++epoch;
    if (record) record->killed = true;
}

void TweenCore::FireKilled() {
    if (callbacks) CallUnmuted(callbacks->onKill);
}

void Advance(TweenCore& t, double dt) {
    const std::uint32_t epoch = t.epoch;
    // A callback that kills, completes or pauses this tween ends this step where it is.
    auto interrupted = [&t, epoch] { return t.killed || t.epoch != epoch; };

    if (!t.delayDone) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay - kTimeEpsilon) return;
        dt = std::max(0.0, t.delayElapsed - t.delay);
        t.delayElapsed = t.delay;
        t.delayDone = true;
    }
    if (!t.started) {
        t.started = true;
        t.Startup();
        Fire(t, &TweenCallbacks::onStart);
        if (interrupted()) return;
    }
    if (t.complete) return;

    // Tolerance for float frame deltas, kept well inside very short loops.
    const double tolerance = std::min(kTimeEpsilon, t.duration * 0.01);
    double pos = t.position + dt;
    for (;;) {
        if (pos < t.duration - tolerance) {
            t.position = pos;
            t.Evaluate(t.completedLoops, pos);
            if (interrupted()) return;
            Fire(t, &TweenCallbacks::onUpdate);
            return;
        }
        // This loop ends within the step.
        pos = std::max(0.0, pos - t.duration);
        t.position = t.duration;
        t.Evaluate(t.completedLoops, t.duration);
        if (interrupted()) return;
        ++t.completedLoops;
        if (t.Infinite() && t.completedLoops >= (1 << 30)) t.completedLoops -= 1 << 30;  // parity kept
        if (!t.Infinite() && t.completedLoops >= t.loops) {
            t.complete = true;
            if (t.record) t.record->completed = true;
            Fire(t, &TweenCallbacks::onUpdate);
            if (interrupted()) return;
            Fire(t, &TweenCallbacks::onStepComplete);
            if (interrupted()) return;
            Fire(t, &TweenCallbacks::onComplete);
            if (interrupted()) return;
            if (!t.parent) Kill(t, false);
            return;
        }
        if (t.duration > 0 && pos > t.duration * kMaxLoopsPerStep) {
            double skip = std::floor(pos / t.duration) - 1;
            if (!t.Infinite()) skip = std::min(skip, static_cast<double>(t.loops - t.completedLoops - 1));
            auto whole = static_cast<long long>(std::max(0.0, skip));
            if (t.loopType == LoopType::Yoyo) whole -= whole % 2;  // keep the direction
            t.completedLoops += static_cast<int>(t.Infinite() ? whole % 2 : whole);
            pos -= static_cast<double>(whole) * t.duration;
        }
        t.position = 0;
        t.BeginLoop();
        if (interrupted()) return;
        Fire(t, &TweenCallbacks::onStepComplete);
        if (interrupted()) return;
        if (!(t.duration > 0) && t.Infinite()) {
            // An endless loop of no length plays one loop a step.
            Fire(t, &TweenCallbacks::onUpdate);
            return;
        }
    }
}

void SetNestedTime(TweenCore& t, double time) {
    t.localTime = time;
    t.complete = false;
    if (t.record) t.record->completed = false;
    if (!t.started) return;  // never shown, nothing to put back
    if (time < t.delay) {
        t.delayDone = false;
        t.delayElapsed = std::max(0.0, time);
        t.completedLoops = 0;
        t.position = 0;
        t.Evaluate(0, 0);
        return;
    }
    t.delayDone = true;
    t.delayElapsed = t.delay;
    const int loops = std::max(1, t.loops);
    const double played = time - t.delay;
    int loop = loops - 1;
    double pos = t.duration;
    if (t.duration > 0 && played < t.duration * loops - kTimeEpsilon) {
        loop = std::min(loops - 1, static_cast<int>(std::floor(played / t.duration)));
        pos = std::clamp(played - loop * t.duration, 0.0, t.duration);
    } else {
        t.complete = true;
        if (t.record) t.record->completed = true;
    }
    t.completedLoops = t.complete ? loops : loop;
    t.position = pos;
    t.Evaluate(loop, pos);
}

}  // namespace engine::detail
