#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/tween/TweenRuntime.h"

namespace engine::detail {

void SequenceCore::Startup() {
    // Overlapping entries play in order of start, then of placing.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void SequenceCore::Evaluate(int loop, double pos) {
    const double duration = state().duration;
    const bool back = state().loopType == LoopType::Yoyo && (loop & 1);
    double time = 0;
    if (duration > 0) {
        const double linear = std::clamp(back ? duration - pos : pos, 0.0, duration);
        // Linear time stays in double so nested tweens start and end on the frame they should.
        time = ease() == Ease::Linear
                   ? linear
                   : EvaluateEase(ease(), static_cast<float>(linear / duration)) * duration;
    }
    const double from = lastTime_;
    lastTime_ = time;
    if (time >= from)
        Forward(from, time);
    else
        Backward(from, time);
}

void SequenceCore::Forward(double from, double to) {
    const std::uint32_t startEpoch = epoch;
    for (Entry& e : entries) {
        if (e.start > to) break;
        if (e.tween) {
            TweenCore& t = *e.tween;
            if (!t.state().complete) {
                const double full = t.FullDuration();
                const double local = to - e.start;
                if (local >= full - kTimeEpsilon) {
                    // Past its end: finish it, whatever float drift its own clock has.
                    t.localTime = full;
                    Advance(t, full + 1.0);
                } else {
                    const double step = std::max(0.0, local - t.localTime);
                    t.localTime = local;
                    Advance(t, step);
                }
            }
        } else if (e.callback && from < e.start) {
            if (!Muted()) Call(e.callback);
        }
        if (state().killed || epoch != startEpoch) return;
    }
}

void SequenceCore::Backward(double from, double to) {
    const std::uint32_t startEpoch = epoch;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Entry& e = *it;
        if (e.tween) {
            TweenCore& t = *e.tween;
            const double local = std::clamp(to - e.start, 0.0, t.FullDuration());
            if (t.state().started && local < t.localTime) SetNestedTime(t, local);
        } else if (e.callback && to <= e.start && e.start < from) {
            if (!Muted()) Call(e.callback);
        }
        if (state().killed || epoch != startEpoch) return;
    }
}

void SequenceCore::BeginLoop() {
    if (state().loopType == LoopType::Restart) {
        // Back to the start values, latest first, so the earliest tween of a shared target wins.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->tween && it->tween->state().started) it->tween->Rewind();
        lastTime_ = -1;
    }
    // A yoyo turns round where it is.
}

void SequenceCore::Rewind() {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->tween && it->tween->state().started) it->tween->Rewind();
    TweenState& s = state();
    s.completedLoops = 0;
    s.position = 0;
    localTime = 0;
    delayElapsed = 0;
    s.delayDone = false;
    s.complete = false;
    if (record) record->completed = false;
    lastTime_ = -1;
}

void SequenceCore::MarkKilled() {
    TweenCore::MarkKilled();
    for (Entry& e : entries)
        if (e.tween) e.tween->MarkKilled();
}

void SequenceCore::FireKilled() {
    TweenCore::FireKilled();
    for (Entry& e : entries)
        if (e.tween) e.tween->FireKilled();
}

bool SequenceCore::NestedAlive() const {
    for (const Entry& e : entries)
        if (e.tween && !e.tween->Alive()) return false;
    return true;
}

void SequenceCore::Place(double start, std::unique_ptr<TweenCore> tween) {
    tween->parent = this;
    state().duration = std::max(state().duration, start + tween->FullDuration());
    lastStart = start;
    entries.push_back({start, std::move(tween), {}});
}

void SequenceCore::PlaceCallback(double start, std::function<void()> callback) {
    state().duration = std::max(state().duration, start);
    entries.push_back({start, nullptr, std::move(callback)});
}

void SequenceCore::Shift(double seconds) {
    for (Entry& e : entries) e.start += seconds;
    lastStart += seconds;
    state().duration += seconds;
}

}  // namespace engine::detail
