/*
 * Keeps one process-wide state behind a mutex: a count of live Java objects and the set of intent
 * actions that nothing opens. Object constructors and destructors move the count, the bridge's
 * setters edit the set, and starting an activity looks its action up there to decide between
 * returning and throwing.
 */
#include "platform/android/ActivityBridge.h"

#include <mutex>
#include <set>

#include "platform/engine/Trace.h"

namespace engine::android {

namespace {

struct BridgeState {
    std::mutex mutex;
    std::set<std::string> unopenable;
    int alive = 0;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

}  // namespace

JavaObject::JavaObject() {
    std::lock_guard lock(State().mutex);
    ++State().alive;
}

JavaObject::~JavaObject() {
    std::lock_guard lock(State().mutex);
    --State().alive;
}

int JavaObject::Alive() {
    std::lock_guard lock(State().mutex);
    return State().alive;
}

void Activity::StartActivity(const Intent& intent) const {
    bool opens = true;
    {
        // The lock covers only this lookup, so the trace call and the throw below run without
        // holding the mutex.
        std::lock_guard lock(State().mutex);
        opens = !State().unopenable.contains(intent.action());
    }
    // Recorded before the throw, so a refused start leaves an entry too, with "opened" false.
    Trace::Record("android", "start-activity", {{"action", intent.action()}, {"opened", opens}});
    if (!opens)
        throw JavaException("android.content.ActivityNotFoundException",
                            "No Activity found to handle Intent { act=" + intent.action() + " }");
}

void ActivityBridge::SetNothingOpens(const std::string& action, bool nothingOpens) {
    std::lock_guard lock(State().mutex);
    if (nothingOpens)
        State().unopenable.insert(action);
    else
        State().unopenable.erase(action);
}

void ActivityBridge::Reset() {
    std::lock_guard lock(State().mutex);
    State().unopenable.clear();
}

}  // namespace engine::android
