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

void Runtime::Compact() {
    dirty = false;
    // Dead tweens are destroyed after the list is settled: destroying their callbacks may run
    // arbitrary code that creates or kills tweens.
    std::vector<std::unique_ptr<TweenCore>> dead;
    for (auto& slot : active)
        if (slot && slot->killed) dead.push_back(std::move(slot));
    std::erase_if(active, [](const std::unique_ptr<TweenCore>& slot) { return !slot; });
    dead.clear();
}

std::shared_ptr<TweenRecord> Register(std::unique_ptr<TweenCore> core) {
    auto record = std::make_shared<TweenRecord>();
    record->core = core.get();
    core->record = record;
    Runtime::Get().active.push_back(std::move(core));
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
    if (tween.killed) return;
    BusyScope busy;
    tween.MarkKilled();
    Runtime::Get().dirty = true;
    if (!silent) tween.FireKilled();
}

void Complete(TweenCore& tween, bool withCallbacks) {
    if (tween.killed || tween.complete || tween.Infinite()) return;
    BusyScope busy;
    if (!tween.Alive()) {
        // Its target went since the last update: nothing may be written to it any more.
        Kill(tween, true);
        return;
    }
    Runtime& rt = Runtime::Get();
    if (!withCallbacks) ++rt.muted;
    ++tween.epoch;  // a step of this tween already on the stack stops where it is
    const double delayLeft = tween.delayDone ? 0.0 : std::max(0.0, tween.delay - tween.delayElapsed);
    const double left = delayLeft + tween.duration * (tween.loops - tween.completedLoops) - tween.position;
    Advance(tween, std::max(0.0, left) + 1.0);
    if (!withCallbacks) --rt.muted;
}

std::unique_ptr<TweenCore> TakeTopLevel(TweenCore& tween) {
    auto& active = Runtime::Get().active;
    // A tween is placed right after it is made, so it sits near the back.
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        if (it->get() == &tween) {
            std::unique_ptr<TweenCore> taken = std::move(*it);
            Runtime::Get().dirty = true;
            return taken;
        }
    }
    return nullptr;
}

TweenCore& Root(TweenCore& tween) {
    TweenCore* t = &tween;
    while (t->parent) t = t->parent;
    return *t;
}

}  // namespace detail

using detail::BusyScope;
using detail::Runtime;

namespace {
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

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
    const std::size_t count = rt.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tweens lie apart in memory: fetching a few ahead hides the wait for them.
        if (i + kPrefetchAhead < count)
            if (const auto* ahead = reinterpret_cast<const char*>(rt.active[i + kPrefetchAhead].get())) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
                __builtin_prefetch(ahead + 128);
            }
        detail::TweenCore* tween = rt.active[i].get();
        if (!tween || tween->killed) continue;
        if (!tween->Alive()) {
            detail::Kill(*tween, true);
            continue;
        }
        if (tween->paused) continue;
        const double dt = tween->updateType == UpdateType::Unscaled ? unscaled : scaled;
        if (dt > 0 && !detail::AdvanceWithinLoop(*tween, dt)) detail::Advance(*tween, dt);
    }
    rt.updating = false;
}

void TweenEngine::Reset() {
    Runtime& rt = Runtime::Get();
    for (auto& tween : rt.active)
        if (tween) tween->MarkKilled();
    rt.dirty = true;
    if (rt.busy == 0) rt.Compact();
}

namespace {

// Calls `action` on every live top-level tween with that target; returns how many matched.
template <class Action>
int ForEachOf(const void* target, Action action) {
    if (!target) return 0;  // untargeted tweens are reached through their handles only
    Runtime& rt = Runtime::Get();
    BusyScope busy;
    int count = 0;
    const std::size_t size = rt.active.size();
    for (std::size_t i = 0; i < size; ++i) {
        detail::TweenCore* tween = rt.active[i].get();
        if (!tween || tween->killed || tween->target != target) continue;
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
        tween.paused = true;
        ++tween.epoch;
    });
}

int TweenEngine::PlayTweensOf(const void* target) {
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.paused = false; });
}

bool TweenEngine::IsTweening(const void* target) {
    if (!target) return false;
    for (const auto& tween : Runtime::Get().active)
        if (tween && !tween->killed && tween->target == target) return true;
    return false;
}

int TweenEngine::KillAll(bool complete) {
    Runtime& rt = Runtime::Get();
    BusyScope busy;
    int count = 0;
    const std::size_t size = rt.active.size();
    for (std::size_t i = 0; i < size; ++i) {
        detail::TweenCore* tween = rt.active[i].get();
        if (!tween || tween->killed) continue;
        ++count;
        if (complete) detail::Complete(*tween, true);
        detail::Kill(*tween, false);
    }
    return count;
}

std::size_t TweenEngine::ActiveCount() {
    std::size_t count = 0;
    for (const auto& tween : Runtime::Get().active)
        if (tween && !tween->killed) ++count;
    return count;
}

}  // namespace engine
