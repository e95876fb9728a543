#pragma once

// Private to the tween engine's own sources.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine::detail {

// Engine state. Tweens are freed only when no engine call is on the stack (see BusyScope), so a
// callback may kill or create anything, its own tween included.
struct Runtime {
    static Runtime& Get();
    ~Runtime() {
        // Tweens destroyed at exit may run code (their callbacks' captures) that calls back in.
        std::vector<std::unique_ptr<TweenCore>> dying = std::move(active);
        active.clear();
        dying.clear();
    }

    std::vector<std::unique_ptr<TweenCore>> active;  // top-level tweens; null where one was taken out
    int busy = 0;
    int muted = 0;
    bool dirty = false;
    bool updating = false;

    void Compact();
};

class BusyScope {
  public:
    BusyScope() { ++Runtime::Get().busy; }
    ~BusyScope() {
        Runtime& rt = Runtime::Get();
        if (--rt.busy == 0 && rt.dirty) rt.Compact();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Fires one of the tween's callbacks unless callbacks are muted (a completion without callbacks). A
// tween without callbacks is told apart here, before any call.
void FireCallback(TweenCore& tween, std::function<void()> TweenCallbacks::*slot);
inline void Fire(TweenCore& tween, std::function<void()> TweenCallbacks::*slot) {
    if (tween.callbacks) FireCallback(tween, slot);
}
// Calls a callback that may replace or clear itself while it runs.
void Call(std::function<void()>& callback);
// Calls `callback` with muting lifted (on-kill always fires).
void CallUnmuted(std::function<void()>& callback);
bool Muted();

// Marks the tween (and what it nests) killed; unless silent, fires on-kill.
void Kill(TweenCore& tween, bool silent);
// Runs the tween to the end of its last loop; no effect on endless loops.
void Complete(TweenCore& tween, bool withCallbacks);
// Takes a new top-level tween out of the engine's list, for a sequence to own.
std::unique_ptr<TweenCore> TakeTopLevel(TweenCore& tween);
TweenCore& Root(TweenCore& tween);

}  // namespace engine::detail
