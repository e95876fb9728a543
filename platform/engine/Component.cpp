/*
 * Forwards a component's requests to the world, which keeps the routines and the per-frame call
 * lists. Enabling and the base per-frame methods use the owner's world and cope with having none,
 * while routines go through World::Current().
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

// Incremented before it is returned, so the first number is 1 and 0 is never given out.
int detail::NextInstanceId() {
    static int next = 0;
    return ++next;
}

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

// With no world to carry out the change, only the flag is stored.
void Component::SetEnabled(bool enabled) {
    if (owner_ && owner_->world_)
        owner_->world_->SetComponentEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

void Component::Update() {
    if (owner_ && owner_->world_) owner_->world_->StopPhaseCalls(*this, false);
}

void Component::LateUpdate() {
    if (owner_ && owner_->world_) owner_->world_->StopPhaseCalls(*this, true);
}

// Follows the callbacks rather than the enabled_ flag: true only between OnEnable and OnDisable,
// and false as soon as destruction is requested.
bool Component::isActiveAndEnabled() const {
    return life_.enableCalled && !life_.destroying;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // A handle to another component's routine is ignored.
    if (routine.Owner() == this) World::Current().StopRoutine(routine);
}

void Component::StopAllCoroutines() {
    // With no routines counted, the current world is not looked up at all.
    if (routineCount_ > 0) World::Current().StopRoutinesOf(*this);
}

namespace {
// Both parameters are taken by value because the coroutine outlives the Invoke call that starts
// it; references would dangle by the time the wait ends.
Routine DelayedCall(std::function<void()> action, float seconds) {
    co_await WaitForSeconds{seconds};
    action();
}
}  // namespace

void Component::Invoke(std::function<void()> action, float seconds) {
    World::Current().StartRoutine(*this, DelayedCall(std::move(action), seconds), true);
}

void Component::CancelInvoke() {
    if (routineCount_ > 0) World::Current().StopRoutinesOf(*this, true);
}

}  // namespace engine
