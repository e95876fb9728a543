#pragma once

// Private to the tween engine's own sources.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/BlockVector.h"
#include "platform/tween/TweenCore.h"

namespace engine::detail {

// The engine's update list: the state of every tween, in the order they were made. States sit in
// blocks that stay where they are as the list grows, so a state never moves during an engine call;
// only Compact moves them, telling each core where its state went. Emptied blocks are kept for the
// states to come.
using StateList = BlockVector<TweenState, 512>;

// Engine state. Tweens are freed only when no engine call is on the stack (see BusyScope), so a
// callback may kill or create anything, its own tween included.
struct Runtime {
    static Runtime& Get();
    ~Runtime();

    // Every tween's state; the engine owns the cores of those not nested in a sequence.
    StateList states;
    int busy = 0;
    int muted = 0;
    bool dirty = false;
    bool updating = false;

    // Frees killed tweens and drops their states.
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
// Hands a new top-level tween over to a sequence; it stays in the update list, skipped there.
std::unique_ptr<TweenCore> TakeTopLevel(TweenCore& tween);
TweenCore& Root(TweenCore& tween);

}  // namespace engine::detail
