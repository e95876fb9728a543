#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/tween/TweenRuntime.h"

namespace engine {
namespace detail {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::~Runtime() {
    // Tweens destroyed at exit may run code (their callbacks' captures) that makes new ones.
    while (states.size() > 0) {
        for (std::size_t i = 0; i < states.size(); ++i) states[i].killed = true;
        Compact();
    }
}

void Runtime::Compact() {
    dirty = false;
    // Dead tweens are destroyed after the list is settled: destroying their callbacks may run
    // arbitrary code that creates or kills tweens. A nested tween is killed with its sequence and
    // freed by it.
    std::vector<std::unique_ptr<TweenCore>> dead;
    states.EraseIf(
        [&dead](const TweenState& s) {
            if (!s.killed) return false;
            if (!s.nested) dead.emplace_back(s.core);
            return true;
        },
        [](TweenState& moved, std::size_t) { moved.core->state_ = &moved; });
    dead.clear();
}

TweenCore::TweenCore() : state_(&Runtime::Get().states.emplace_back()) {
    state_->core = this;
}

TweenCore::~TweenCore() {
    if (record) record->core = nullptr;
}

std::shared_ptr<TweenRecord> Register(std::unique_ptr<TweenCore> core) {
    TweenCore* tween = core.release();  // owned through its state in the update list from now on
    auto record = std::make_shared<TweenRecord>();
    record->core = tween;
    tween->record = record;
    return record;
}

bool Muted() {
    return Runtime::Get().muted > 0;
}

void Call(std::function<void()>& callback) {
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    if (!callback) callback = std::move(running);
}

void CallUnmuted(std::function<void()>& callback) {
    if (!callback) return;
    Runtime& rt = Runtime::Get();
    const int muted = rt.muted;
    rt.muted = 0;
    Call(callback);
    rt.muted = muted;
}

void FireCallback(TweenCore& tween, std::function<void()> TweenCallbacks::*slot) {
    if (!tween.callbacks || Muted()) return;
    std::function<void()>& callback = (*tween.callbacks).*slot;
    if (callback) Call(callback);
}

void Kill(TweenCore& tween, bool silent) {
    if (tween.state().killed) return;
    BusyScope busy;
    tween.MarkKilled();
    Runtime::Get().dirty = true;
    if (!silent) tween.FireKilled();
}

void Complete(TweenCore& tween, bool withCallbacks) {
    if (tween.state().killed || tween.state().complete || tween.Infinite()) return;
    BusyScope busy;
    if (!tween.Alive()) {
        // Its target went since the last update: nothing may be written to it any more.
        Kill(tween, true);
        return;
    }
    Runtime& rt = Runtime::Get();
    if (!withCallbacks) ++rt.muted;
    ++tween.epoch;  // a step of this tween already on the stack stops where it is
    const TweenState& s = tween.state();
    const double delayLeft = s.delayDone ? 0.0 : std::max(0.0, tween.delay - tween.delayElapsed);
    const double left = delayLeft + s.duration * (tween.loops - s.completedLoops) - s.position;
    Advance(tween, std::max(0.0, left) + 1.0);
    if (!withCallbacks) --rt.muted;
}

std::unique_ptr<TweenCore> TakeTopLevel(TweenCore& tween) {
    TweenState& s = tween.state();
    if (s.nested) return nullptr;
    s.nested = true;
    return std::unique_ptr<TweenCore>(&tween);
}

TweenCore& Root(TweenCore& tween) {
    TweenCore* t = &tween;
    while (t->parent) t = t->parent;
    return *t;
}

}  // namespace detail

using detail::BusyScope;
using detail::Runtime;

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
    Runtime& rt = Runtime::Get();
    if (rt.updating) {
        Log::Warning("TweenEngine: Update called from a tween callback; ignored");
        return;
    }
    BusyScope busy;
    rt.updating = true;
    const double scaled = std::isfinite(scaledDelta) && scaledDelta > 0 ? scaledDelta : 0.0;
    const double unscaled = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0.0;
    // Tweens created by callbacks during this pass land past `count` and wait for the next frame.
    const std::size_t count = rt.states.size();
    rt.states.ForEach(count, [scaled, unscaled](detail::TweenState& s) {
        const double dt = s.updateType == UpdateType::Unscaled ? unscaled : scaled;
        // Most tweens only run: nothing to check on the way to their step.
        if (!(s.killed | s.nested | s.hasTargetToken | s.hasLinkToken | s.isSequence | s.paused)) {
            if (dt > 0 && !detail::AdvanceWithinLoop(s, dt)) detail::Advance(*s.core, dt);
            return;
        }
        if (s.killed || s.nested) return;
        if ((s.hasTargetToken || s.hasLinkToken || s.isSequence) && !s.core->Alive()) {
            detail::Kill(*s.core, true);
            return;
        }
        if (s.paused) return;
        if (dt > 0 && !detail::AdvanceWithinLoop(s, dt)) detail::Advance(*s.core, dt);
    });
    rt.updating = false;
}

void TweenEngine::Reset() {
    Runtime& rt = Runtime::Get();
    for (std::size_t i = 0; i < rt.states.size(); ++i)
        if (const detail::TweenState& s = rt.states[i]; !s.nested) s.core->MarkKilled();
    rt.dirty = true;
    if (rt.busy == 0) rt.Compact();
}

namespace {

// The live tween of a state, unless it is nested in a sequence.
detail::TweenCore* TopLevel(const detail::TweenState& s) {
    return s.killed || s.nested ? nullptr : s.core;
}

// Calls `action` on every live top-level tween with that target; returns how many matched.
template <class Action>
int ForEachOf(const void* target, Action action) {
    if (!target) return 0;  // untargeted tweens are reached through their handles only
    Runtime& rt = Runtime::Get();
    BusyScope busy;
    int count = 0;
    const std::size_t size = rt.states.size();
    for (std::size_t i = 0; i < size; ++i) {
        detail::TweenCore* tween = TopLevel(rt.states[i]);
        if (!tween || tween->Target() != target) continue;
        ++count;
        action(*tween);
    }
    return count;
}

}  // namespace

int TweenEngine::KillTweensOf(const void* target, bool complete) {
    return ForEachOf(target, [complete](detail::TweenCore& tween) {
        if (complete) detail::Complete(tween, true);
        detail::Kill(tween, false);
    });
}

int TweenEngine::CompleteTweensOf(const void* target, bool withCallbacks) {
    return ForEachOf(target,
                     [withCallbacks](detail::TweenCore& tween) { detail::Complete(tween, withCallbacks); });
}

int TweenEngine::PauseTweensOf(const void* target) {
    return ForEachOf(target, [](detail::TweenCore& tween) {
        tween.state().paused = true;
        ++tween.epoch;
    });
}

int TweenEngine::PlayTweensOf(const void* target) {
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.state().paused = false; });
}

bool TweenEngine::IsTweening(const void* target) {
    if (!target) return false;
    Runtime& rt = Runtime::Get();
    for (std::size_t i = 0; i < rt.states.size(); ++i)
        if (const detail::TweenCore* tween = TopLevel(rt.states[i]); tween && tween->Target() == target)
            return true;
    return false;
}

int TweenEngine::KillAll(bool complete) {
    Runtime& rt = Runtime::Get();
    BusyScope busy;
    int count = 0;
    const std::size_t size = rt.states.size();
    for (std::size_t i = 0; i < size; ++i) {
        detail::TweenCore* tween = TopLevel(rt.states[i]);
        if (!tween) continue;
        ++count;
        if (complete) detail::Complete(*tween, true);
        detail::Kill(*tween, false);
    }
    return count;
}

std::size_t TweenEngine::ActiveCount() {
    std::size_t count = 0;
    Runtime& rt = Runtime::Get();
    for (std::size_t i = 0; i < rt.states.size(); ++i)
        if (TopLevel(rt.states[i])) ++count;
    return count;
}

}  // namespace engine
