/*
 * Moves one tween through time in two ways. Advance steps it forward by a delta, through delay,
 * start-up, loop ends and completion, and fires callbacks on the way; SetNestedTime puts it at an
 * absolute time and fires none. Both keep position and loop count in the tween's state and show
 * the value through Evaluate, so a later Advance goes on from where either left it.
 */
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
    TweenState& s = state();
    const bool shown = s.started;
    s.completedLoops = 0;
    s.position = 0;
    localTime = 0;
    delayElapsed = 0;
    s.delayDone = false;
    s.complete = false;
    if (record) record->completed = false;
    // started stays set, so playing again keeps the captured start values and fires no second
    // onStart.
    if (shown) Evaluate(0, 0);
}

void TweenCore::MarkKilled() {
    state().killed = true;
    ++epoch;
    if (record) record->killed = true;
}

void TweenCore::FireKilled() {
    if (callbacks) CallUnmuted(callbacks->onKill);
}

void Advance(TweenCore& t, double dt) {
    TweenState& s = t.state();
    const std::uint32_t epoch = t.epoch;
    // A callback that kills, completes or pauses this tween ends this step where it is.
    auto interrupted = [&t, &s, epoch] { return s.killed || t.epoch != epoch; };

    if (!s.delayDone) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay - kTimeEpsilon) return;
        // Time past the delay goes to the first loop: a 0.5 s delay with 0.4 waited and a dt of
        // 0.25 leaves 0.15.
        dt = std::max(0.0, t.delayElapsed - t.delay);
        t.delayElapsed = t.delay;
        s.delayDone = true;
    }
    if (!s.started) {
        // Set before any user code runs, so completing the tween from onStart does not start it up
        // twice.
        s.started = true;
        t.Startup();
        Fire(t, &TweenCallbacks::onStart);
        if (interrupted()) return;
    }
    if (s.complete) return;

    // Tolerance for float frame deltas, kept well inside very short loops.
    const double tolerance = std::min(kTimeEpsilon, s.duration * 0.01);
    double pos = s.position + dt;
    for (;;) {
        // With duration 1, position 0.75 and dt 0.5, pos is 1.25: the end value is shown, then
        // 0.25 carries into the next loop.
        if (pos < s.duration - tolerance) {
            s.position = pos;
            t.Evaluate(s.completedLoops, pos);
            if (interrupted()) return;
            Fire(t, &TweenCallbacks::onUpdate);
            return;
        }
        // This loop ends within the step.
        pos = std::max(0.0, pos - s.duration);
        s.position = s.duration;
        t.Evaluate(s.completedLoops, s.duration);
        if (interrupted()) return;
        ++s.completedLoops;
        if (t.Infinite() && s.completedLoops >= (1 << 30)) s.completedLoops -= 1 << 30;  // parity kept
        if (!t.Infinite() && s.completedLoops >= t.loops) {
            // Set before the callbacks, so a Complete called from one of them returns at once.
            s.complete = true;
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
        // Yoyo with duration 0.5 and pos 600.25: floor(1200.5) - 1 is 1199, made even 1198, which
        // leaves 1.25 s to play normally. The finite cap keeps the last loop for the completion
        // path above.
        if (s.duration > 0 && pos > s.duration * kMaxLoopsPerStep) {
            double skip = std::floor(pos / s.duration) - 1;
            if (!t.Infinite()) skip = std::min(skip, static_cast<double>(t.loops - s.completedLoops - 1));
            auto whole = static_cast<long long>(std::max(0.0, skip));
            if (s.loopType == LoopType::Yoyo) whole -= whole % 2;  // keep the direction
            s.completedLoops += static_cast<int>(t.Infinite() ? whole % 2 : whole);
            pos -= static_cast<double>(whole) * s.duration;
        }
        s.position = 0;
        t.BeginLoop();
        if (interrupted()) return;
        Fire(t, &TweenCallbacks::onStepComplete);
        if (interrupted()) return;
        // pos can't fall below a zero duration, so without this return the loop would never end.
        if (!(s.duration > 0) && t.Infinite()) {
            // An endless loop of no length plays one loop a step.
            Fire(t, &TweenCallbacks::onUpdate);
            return;
        }
    }
}

void SetNestedTime(TweenCore& t, double time) {
    TweenState& s = t.state();
    t.localTime = time;
    s.complete = false;
    if (t.record) t.record->completed = false;
    if (!s.started) return;  // never shown, nothing to put back
    if (time < t.delay) {
        s.delayDone = false;
        t.delayElapsed = std::max(0.0, time);
        s.completedLoops = 0;
        s.position = 0;
        t.Evaluate(0, 0);
        return;
    }
    s.delayDone = true;
    t.delayElapsed = t.delay;
    const int loops = std::max(1, t.loops);
    const double played = time - t.delay;
    int loop = loops - 1;
    double pos = s.duration;
    // With delay 1, duration 2 and 3 loops, time 4.5 gives played 3.5, so loop 1 at 1.5 s. At or
    // past the end the last loop is shown at full length, so a two-loop yoyo rests on its start
    // value.
    if (s.duration > 0 && played < s.duration * loops - kTimeEpsilon) {
        loop = std::min(loops - 1, static_cast<int>(std::floor(played / s.duration)));
        pos = std::clamp(played - loop * s.duration, 0.0, s.duration);
    } else {
        s.complete = true;
        if (t.record) t.record->completed = true;
    }
    s.completedLoops = s.complete ? loops : loop;
    s.position = pos;
    t.Evaluate(loop, pos);
}

}  // namespace engine::detail
