/*
 * Runs one world: its objects, component life cycle, routines, frame hooks and scene loads,
 * stepped a frame at a time. Components pass through Wake, Enable and Start, and leave through
 * Disable and Release, mostly from queues emptied at the end of the frame. Handlers may change the
 * world while it is being walked, so call list entries are nulled and routine records marked
 * ended, and Compact and CompactRoutines close the gaps later. Routine handles go through a slot
 * table shared by all worlds, which lets records move without breaking a handle.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneChanges.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
// Marks a component that has no entry in a call list.
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

// ---- routine slots and suspension ----------------------------------------------------------------

namespace {

// What a routine's handles name: the routine's record while it runs, and what the frame's scan doesn't
// read. A slot is freed when its routine ends and its generation moves on, so older handles see it
// ended. The table is shared by every world and never destroyed, so a handle may be asked at any time.
struct RoutineSlot {
    RoutineRecord* record = nullptr;  // null while free
    Component* owner = nullptr;
    std::coroutine_handle<> root;  // the frame the routine started with, owning any it awaits
    std::uint32_t generation = 1;
    // Lets StopRoutinesOf end the delayed calls of a component and leave its other routines
    // running.
    bool delayedCall = false;
};

struct RoutineSlots {
    BlockVector<RoutineSlot, 512> slots;
    std::vector<std::uint32_t> free;
};

RoutineSlots& TheRoutineSlots() {
    // Placement new into raw static storage means that no destructor is registered to run at exit.
    alignas(RoutineSlots) static std::byte storage[sizeof(RoutineSlots)];
    static RoutineSlots* const slots = ::new (storage) RoutineSlots();
    return *slots;
}

std::uint32_t TakeRoutineSlot() {
    RoutineSlots& table = TheRoutineSlots();
    if (table.free.empty()) {
        table.slots.emplace_back();
        return static_cast<std::uint32_t>(table.slots.size() - 1);
    }
    const std::uint32_t slot = table.free.back();
    table.free.pop_back();
    return slot;
}

void FreeRoutineSlot(std::uint32_t index) {
    RoutineSlots& table = TheRoutineSlots();
    RoutineSlot& slot = table.slots[index];
    slot.record = nullptr;
    slot.owner = nullptr;
    slot.root = nullptr;
    // Moving the generation on is what outdates old handles: one made for generation 1 no longer
    // matches once the slot is at 2. On wrap-around 0 is skipped, so no slot ever carries it.
    if (++slot.generation == 0) slot.generation = 1;
    table.free.push_back(index);
}

// The slot a handle names, while its routine has not ended.
RoutineSlot* LiveSlot(std::uint32_t index, std::uint32_t generation) {
    RoutineSlots& table = TheRoutineSlots();
    if (index >= table.slots.size()) return nullptr;
    RoutineSlot& slot = table.slots[index];
    return slot.generation == generation && slot.record ? &slot : nullptr;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const RoutineSlot* slot = LiveSlot(slot_, generation_);
    // A routine that was stopped while running keeps its slot until its frame suspends, but
    // already counts as not running.
    return slot && !slot->record->done && !slot->record->stopped;
}

Component* RoutineHandle::Owner() const {
    const RoutineSlot* slot = LiveSlot(slot_, generation_);
    return slot ? slot->owner : nullptr;
}

namespace detail {

// The record of the routine being resumed right now, set and restored by Resume. A suspending
// frame writes its wait here, so suspending is only valid inside a resume.
RoutineRecord* resuming = nullptr;

void SuspendToEndOfFrame(std::coroutine_handle<> leaf) {
    World* world = World::CurrentOrNull();
    const bool inPhase = world && world->InEndOfFramePhase();
    RoutineRecord& record = *resuming;
    record.leaf = leaf;
    record.kind = WaitKind::EndOfFrame;
    // The frame is an offset that Resume adds to the current count. A wait asked for during the
    // updates of frame 10 ends at the end of frame 10; one asked for in the end-of-frame phase
    // itself gets 11, or it could be resumed over and over in the same phase.
    record.frame = inPhase ? 1 : 0;
    if (world) world->endOfFrameWaits_ = true;
}

void ReportRoutineException() {
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // within a catch block.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

}  // namespace detail

Clock& Time::Get() {
    // Without a world, readers get a clock of their own that no Step advances.
    static Clock idle;
    return g_current ? g_current->clock() : idle;
}

// ---- world ----------------------------------------------------------------------------------------

World::World() : previous_(g_current) {
    // Worlds nest: the newest is current, and its destructor brings back the one before.
    g_current = this;
}

World::~World() {
    // Everything goes, as on quit: routines first (their frames may refer to components), then objects.
    for (size_t i = 0; i < routines_.size(); ++i) Finish(routines_[i]);
    routines_.clear();
    std::vector<GameObject*> roots = RootObjects();
    for (auto* root : roots) DestroyNow(*root);
    // Destroy handlers may have queued more objects or components; these go too, before the list
    // is cleared.
    ProcessDestroys();
    objects_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->self_ = object;
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    SceneChanges::Note();
    // Set before parenting, so that the refresh within SetParent can switch the object off again
    // under an inactive parent.
    ref.activeInHierarchy_ = true;
    // Keeps the local pose, so the new object is placed relative to its parent.
    if (parent) ref.transform_.SetParent(parent, false);
    return ref;
}

void World::Attach(GameObject& object, std::shared_ptr<Component> component) {
    component->owner_ = &object;
    component->self_ = component;
    Component& ref = *component;
    object.components_.push_back(std::move(component));
    SceneChanges::Note();
    // On an inactive object the component stays asleep until ActivateTree reaches it.
    if (!object.activeInHierarchy_) return;
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&ref);
        return;
    }
    Wake(ref);
    // Awake may have destroyed the component, in which case it must not be enabled.
    if (!ref.life_.silenced && !ref.life_.destroying) Enable(ref);
}

void World::EndBatch() {
    // Only the outermost batch wakes anything. The depth is 0 by then, so a component attached by
    // one of the handlers below wakes at once, unless the handler opens a batch of its own.
    if (--batchDepth_ > 0) return;
    // Wakes may add components or objects; they join the end of the list.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        // A batch closed by a handler walks this same list from the start and clears it, so
        // components already awake are passed over here. Those on an inactive object are dropped
        // from the list and wake when it is activated.
        if (c->awoken_ || c->life_.silenced || c->life_.destroying || !c->owner_->activeInHierarchy_)
            continue;
        Wake(*c);
        if (!c->life_.silenced && !c->life_.destroying) Enable(*c);
    }
    pendingWake_.clear();
}

bool World::IsWakingWithin(const GameObject& object) const {
    // Walks up from the object whose Awake is running, so the answer is yes for that object and
    // for each of its ancestors.
    for (const Transform* t = waking_ ? &waking_->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

void World::Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    // The component is listed before its Awake runs. If A's Awake adds B, A still comes before B
    // in the updates and starts. Each slot remembers the entry's position, so it can be nulled
    // later without a search.
    c.updateSlot_ = updatables_.size();
    updatables_.push_back(&c);
    c.updateCallSlot_ = updateCalls_.size();
    updateCalls_.push_back(&c);
    c.lateUpdateCallSlot_ = lateUpdateCalls_.size();
    lateUpdateCalls_.push_back(&c);
    pendingStart_.push_back(&c);
    // Awake may wake components on other objects, so the outer object is put back afterwards.
    const GameObject* outer = waking_;
    waking_ = c.owner_;
    c.Awake();
    waking_ = outer;
}

void World::Enable(Component& c) {
    // This is the one gate to OnEnable, so callers may ask freely. The flag is set before the
    // call, so a handler that leads back here doesn't get a second OnEnable.
    if (!c.awoken_ || c.life_.enableCalled || !c.enabled_ || c.life_.silenced || c.life_.destroying ||
        !c.owner_->activeInHierarchy_)
        return;
    c.life_.enableCalled = true;
    c.OnEnable();
}

void World::Disable(Component& c) {
    if (!c.life_.enableCalled) return;
    // OnDisable answers an earlier OnEnable and comes at most once for it. A silenced component
    // loses the flag without being told.
    c.life_.enableCalled = false;
    if (!c.life_.silenced) c.OnDisable();
}

// Disabling a component leaves its routines running; it is deactivating the object that stops
// them.
void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    SceneChanges::Note();
    if (c.life_.destroying) return;
    if (enabled)
        Enable(c);
    else
        Disable(c);
}

void World::SetObjectActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    SceneChanges::Note();
    RefreshActive(object);
}

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_.parent();
    // An object is active only if its own switch and its parent's resulting state are both on.
    // Switching on a child of an inactive parent therefore only records the wish, and ActivateTree
    // acts on it when the parent comes on.
    const bool shouldBeActive = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (shouldBeActive == object.activeInHierarchy_) return;
    if (shouldBeActive)
        ActivateTree(object);
    else
        DeactivateTree(object);
    // Handlers called on the way may have looked at the tree while it was half switched.
    SceneChanges::Note();
}

void World::ActivateTree(GameObject& object) {
    object.activeInHierarchy_ = true;
    // Walked by index with the size read anew each time, since a handler may add components to
    // this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.life_.destroying || c.life_.silenced) continue;
        if (!c.awoken_) {
            if (batchDepth_ > 0) {
                pendingWake_.push_back(&c);
                continue;
            }
            Wake(c);
            if (c.life_.silenced) return;
        }
        Enable(c);
        if (!object.activeInHierarchy_) return;  // a handler deactivated it again
    }
    // A copy, because handlers may reparent or reorder children during the walk.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_ && object.activeInHierarchy_) ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject& object) {
    // Cleared before any handler runs, so OnDisable sees the object as inactive and can't start a
    // routine on it.
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        Disable(c);
        // The routines end for good here; activating the object again doesn't bring them back.
        if (c.routineCount_ > 0) StopRoutinesOf(c);
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) DeactivateTree(child->gameObject());
}

void World::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // When an object is destroyed from an Awake within its own tree, its components are silenced:
    // from then on they get no handler, not even OnDestroy.
    const bool whileWaking = IsWakingWithin(object);
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) {
            c->life_.destroying = true;
            if (whileWaking) c->life_.silenced = true;
        }
        for (Transform* child : o.transform_.children()) mark(child->gameObject());
    };
    // The whole subtree is marked now but torn down later by ProcessDestroys, so pointers to it
    // last at least until then. A later Destroy of a marked child does nothing.
    mark(object);
    SceneChanges::Note();
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.life_.destroying) return;
    component.life_.destroying = true;
    SceneChanges::Note();
    // Only a component destroyed while its own object is waking is silenced; otherwise it still
    // gets OnDisable and OnDestroy.
    if (waking_ == component.owner_) component.life_.silenced = true;
    componentDestroyQueue_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Only a root survives on its own; a child goes with its root, as in the usual engine.
    Transform& root = object.transform_.root();
    root.gameObject().persistent_ = true;
}

void World::DestroyNow(GameObject& object) {
    // Whole tree: disables first, then destroy notices, children before their parent.
    std::vector<GameObject*> tree;
    // Parents are collected before their children. For R with children A and C, and B under A, the
    // order is R A B C; disables run that way, and the destroy notices run backwards as C B A R.
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (Transform* child : o.transform_.children()) collect(child->gameObject());
    };
    collect(object);
    for (GameObject* o : tree) {
        o->destroying_ = true;
        // The marks come before any handler, so nothing in the tree can be enabled or start a
        // routine during the teardown.
        for (auto& c : o->components_) c->life_.destroying = true;
    }
    SceneChanges::Note();
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            Disable(c);
            if (c.routineCount_ > 0) StopRoutinesOf(c);
        }
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (size_t i = 0; i < o->components_.size(); ++i) Release(*o->components_[i]);
        o->activeInHierarchy_ = false;
    }
    // Only the top of the tree is unlinked; the links inside it stay, as its objects go together.
    object.transform_.DetachFromParent();
    // Children are released with their root; the flat list is compacted at the end of the frame.
    for (GameObject* o : tree) o->world_ = nullptr;
    // A null world marks an object as torn down. The object itself stays in memory until Compact,
    // so queues and walks can still test that mark.
    dirty_ = true;
}

void World::Release(Component& c) {
    if (c.routineCount_ > 0) StopRoutinesOf(c);
    // A component that never woke gets no OnDestroy. Silencing it before the call keeps a second
    // Release from sending the notice twice.
    if (c.awoken_ && !c.life_.silenced) {
        c.life_.silenced = true;
        c.OnDestroy();
    }
    c.life_.silenced = true;
    // The entry is nulled, not erased, because erasing would shift the positions other components
    // have stored.
    if (c.updateSlot_ != kNoSlot) updatables_[c.updateSlot_] = nullptr;
    c.updateSlot_ = kNoSlot;
    StopPhaseCalls(c, false);
    StopPhaseCalls(c, true);
    // These two lists hold raw pointers, so the component must leave them before it is freed.
    std::erase(pendingStart_, &c);
    std::erase(pendingWake_, &c);
}

void World::DestroyComponentNow(Component& c) {
    Disable(c);
    Release(c);
    auto& list = c.owner_->components_;
    // Drops the object's ownership, which may free the component, so this comes after Release has
    // taken it out of the world's lists.
    std::erase_if(list, [&](const std::shared_ptr<Component>& p) { return p.get() == &c; });
    SceneChanges::Note();
}

void World::ProcessDestroys() {
    // Handlers may queue further destroys, so this goes on until both queues are empty. Each queue
    // is swapped into a local list first, so that handlers can append without disturbing the walk.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            // A component whose object has already been torn down was released with it.
            if (c->owner_ && c->owner_->world_) DestroyComponentNow(*c);
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects)
            if (o->world_) DestroyNow(*o);
    }
    // This lets go of the objects, so it waits until neither queue can still point to one.
    Compact();
}

void World::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->world_ == nullptr; });
    std::erase(updatables_, nullptr);
    // Closing the gaps moves entries, so the stored positions are renewed: in A, null, B the slot
    // of B goes from 2 to 1. The two call lists below do the same through their callbacks.
    for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
    const auto left = [](const Component* c) { return c == nullptr; };
    updateCalls_.EraseIf(left, [](Component* c, size_t i) { c->updateCallSlot_ = i; });
    lateUpdateCalls_.EraseIf(left, [](Component* c, size_t i) { c->lateUpdateCallSlot_ = i; });
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    GameObject* inactiveMatch = nullptr;
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_) {
            if (o->destroying_ || o->name_ != nameOrPath) continue;
            // An active match wins at once; otherwise the first inactive one is returned.
            if (o->activeInHierarchy_) return o.get();
            if (!inactiveMatch) inactiveMatch = o.get();
        }
        return inactiveMatch;
    }
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& o : objects_) {
        // A path starts at a root: "Menu/Panel/Ok" looks for roots named "Menu" and asks each one
        // for "Panel/Ok".
        if (o->destroying_ || o->name_ != first || o->transform_.parent()) continue;
        if (Transform* t = o->transform_.Find(rest)) {
            if (t->gameObject().activeInHierarchy_) return &t->gameObject();
            if (!inactiveMatch) inactiveMatch = &t->gameObject();
        }
    }
    return inactiveMatch;
}

std::vector<GameObject*> World::RootObjects() const {
    // The list is the caller's own, so it can destroy roots while walking it.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->world_ && !o->transform_.parent()) roots.push_back(o.get());
    return roots;
}

// ---- frame loop -----------------------------------------------------------------------------------

void World::Step(float unscaledDelta) {
    clock_.Advance(unscaledDelta);
    MainThread::Drain();
    RunHooks(FramePhase::EarlyUpdate);
    // Loads come before starts and updates, so the components of a scene that comes in now get
    // Start and their first Update in this same frame.
    ProcessSceneLoads();
    RunStarts();
    RunUpdates(false);
    RunRoutines(false);
    RunHooks(FramePhase::AfterRoutines);
    RunUpdates(true);
    // The flag tells SuspendToEndOfFrame that a wait asked for from here on belongs to the next
    // frame.
    inEndOfFrame_ = true;
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    inEndOfFrame_ = false;
    // Objects destroyed during the frame stay until here, after the last handler, routine and hook
    // that may still use them.
    ProcessDestroys();
    CompactRoutines();
}

void World::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void World::RunFor(double seconds, float unscaledDelta) {
    // The tolerance keeps rounding from adding a frame. 0.7f is slightly below 0.7, so from time 0
    // ten steps reach about 6.9999999; with 7 seconds asked for, that counts as done.
    const double end = clock_.unscaledTime + seconds - kTimeEpsilon;
    while (clock_.unscaledTime < end) Step(unscaledDelta);
}

bool World::RunUntil(const std::function<bool()>& condition, double maxSeconds, float unscaledDelta) {
    const double end = clock_.unscaledTime + maxSeconds;
    // The condition is asked before the first step and after each one, so if it already holds no
    // frame runs, and the last frame still counts when it passes the deadline.
    while (!condition()) {
        if (clock_.unscaledTime >= end) return false;
        Step(unscaledDelta);
    }
    return true;
}

void World::RunStarts() {
    // The index moves on only past components left waiting. A component woken by a Start joins the
    // end and, if enabled, starts in this same pass.
    for (size_t i = 0; i < pendingStart_.size();) {
        Component* c = pendingStart_[i];
        if (c->life_.destroying || c->life_.silenced) {
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Start waits for the first OnEnable, so a disabled component stays in the list and is
        // looked at again next frame.
        if (!c->life_.enableCalled) {
            ++i;
            continue;
        }
        // Taken out before the call, so Start can't come twice, even if it steps the world itself.
        pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
        c->life_.started = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    BlockVector<Component*, 1024>& calls = late ? lateUpdateCalls_ : updateCalls_;
    // The size is read before the first call, and components woken by a call are appended behind
    // it.
    calls.ForEach(calls.size(), [late](Component* c) {
        // Laid out as a plain loop of calls: the call falls through to the next component.
        if (!c || !c->CalledEachFrame()) [[unlikely]]
            return;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    });
}

void World::StopPhaseCalls(Component& c, bool late) {
    size_t& slot = late ? c.lateUpdateCallSlot_ : c.updateCallSlot_;
    // A second stop finds no slot and does nothing. The entry is only nulled, since RunUpdates may
    // be walking the list, and dirty_ has Compact remove it later.
    if (slot == kNoSlot) return;
    (late ? lateUpdateCalls_ : updateCalls_)[slot] = nullptr;
    slot = kNoSlot;
    dirty_ = true;
}

void World::RunRoutines(bool endOfFrame) {
    if (endOfFrame) {
        // Saves scanning all routines in frames where none waits for the end.
        if (!endOfFrameWaits_) return;
        endOfFrameWaits_ = false;  // set again by any wait for an end of frame still ahead
    }
    // Routines started during the pass join its end and are looked at too, as their waits allow.
    for (size_t first = 0; first < routines_.size(); first += routines_.kBlockSize) {
        // The pointer is kept across Resume, which may append routines, so this needs a block to
        // stay where it is while the list grows.
        RoutineRecord* block = &routines_[first];
        for (size_t i = 0; i < routines_.kBlockSize && first + i < routines_.size(); ++i) {
            RoutineRecord& r = block[i];
            // The common wait, a frame, decided here; the others by ReadyToResume. Only a suspended
            // routine waits for a frame: a running or ended one waits for nothing.
            const bool ready = r.kind == WaitKind::Frame && !endOfFrame ? r.frame <= clock_.frameCount
                                                                        : ReadyToResume(r, endOfFrame);
            if (ready) Resume(r);
        }
    }
}

bool World::ReadyToResume(RoutineRecord& r, bool endOfFrame) {
    if (r.kind == WaitKind::None) return false;  // running or ended
    // The frame is the earliest one on which any kind of wait may end. An end-of-frame wait still
    // ahead sets the flag again, or the next frame would skip its pass.
    if (clock_.frameCount < r.frame) {
        if (r.kind == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
        return false;
    }
    if (endOfFrame) return r.kind == WaitKind::EndOfFrame;
    switch (r.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::ScaledTime:
            // The tolerance lets a wait end on the frame meant for it when the summed deltas fall
            // just short.
            return clock_.time + kTimeEpsilon >= r.until;
        case WaitKind::UnscaledTime:
            return clock_.unscaledTime + kTimeEpsilon >= r.until;
        case WaitKind::Condition: {
            // The condition lives in the waiting frame, which goes at once if the condition stops the
            // routine: it is held here while it is asked.
            std::function<bool()> condition = std::move(*r.condition);
            const bool met = !condition || condition();
            // The condition stopped its own routine, and the frame that r.condition points into is
            // gone, so nothing may be written back.
            if (r.ended()) return false;
            *r.condition = std::move(condition);
            return met;
        }
        case WaitKind::Routine:
            return !r.other->IsRunning();
        case WaitKind::EndOfFrame:
            // Seen in the ordinary pass, this wait makes sure that the end-of-frame pass of this
            // frame takes place.
            endOfFrameWaits_ = true;
            return false;
        default:
            return false;
    }
}

void World::Resume(RoutineRecord& r) {
    // No wait kind means running: scans pass over the record, and Finish leaves the frame alone
    // while its code is on the stack.
    r.kind = WaitKind::None;
    // Resumes nest when a routine starts another, so the outer record is put back afterwards.
    RoutineRecord* const outer = std::exchange(detail::resuming, &r);
    r.leaf.resume();
    detail::resuming = outer;
    // Returned without a wait: its root frame returned, or an exception stopped it.
    if (r.kind == WaitKind::None || r.stopped) {
        EndRoutine(r);
        return;
    }
    // It has suspended again, on a wait counted from now.
    r.frame += clock_.frameCount;
    // Waits are recorded as spans and turned into end points here: 0.5 seconds asked for at time
    // 2.0 gives 2.5, on the clock the wait names.
    if (r.kind == WaitKind::ScaledTime)
        r.until += clock_.time;
    else if (r.kind == WaitKind::UnscaledTime)
        r.until += clock_.unscaledTime;
}

// When a routine stops itself, StopRoutine sets its stopped flag and this does nothing; Resume
// sees the flag once the frame suspends, and ends the routine there.
void World::Finish(RoutineRecord& r) {
    if (r.kind != WaitKind::None) EndRoutine(r);  // a running one ends once its frame has suspended
}

void World::EndRoutine(RoutineRecord& r) {
    if (r.ended()) return;
    RoutineSlot& slot = TheRoutineSlots().slots[r.slot];
    r.leaf = nullptr;
    r.kind = WaitKind::None;
    // Destroying the frames runs their destructors, which may end this routine themselves.
    if (slot.root) std::exchange(slot.root, nullptr).destroy();
    // A nested call has already done the counting and freed the slot, and doing it twice would put
    // the slot on the free list twice.
    if (r.ended()) return;
    // The count is lowered before the slot is freed, as freeing clears the owner.
    --slot.owner->routineCount_;
    FreeRoutineSlot(r.slot);
    // The ended record keeps its place, so a scan in progress isn't shifted; CompactRoutines
    // removes it.
    r.slot = RoutineRecord::kEnded;
    routinesEnded_ = true;
}

void World::CompactRoutines() {
    // Records move here, so not while a routine runs (a routine that steps its world).
    if (!routinesEnded_ || detail::resuming) return;
    routinesEnded_ = false;
    RoutineSlots& table = TheRoutineSlots();
    // Handles name slots, which never move, so only each slot's pointer to its record has to be
    // renewed.
    routines_.EraseIf([](const RoutineRecord& r) { return r.ended(); },
                      [&](RoutineRecord& r, size_t) { table.slots[r.slot].record = &r; });
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine, bool delayedCall) {
    // The coroutine frame belongs to this method from here on, so the refusal below has to destroy
    // it.
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.life_.destroying) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner.owner_ ? owner.owner_->name() : std::string("?")) + "' is inactive!");
        handle.destroy();
        return {};
    }
    const std::uint32_t slotIndex = TakeRoutineSlot();
    RoutineSlot& slot = TheRoutineSlots().slots[slotIndex];
    RoutineRecord& record = routines_.emplace_back();
    record.leaf = handle;
    record.slot = slotIndex;
    slot.record = &record;
    slot.owner = &owner;
    slot.root = handle;
    slot.delayedCall = delayedCall;
    ++owner.routineCount_;
    // The handle is made before the first resume. A routine that ends at once moves the slot's
    // generation on, and a handle made afterwards would name whatever uses the slot next.
    const RoutineHandle started(slotIndex, slot.generation);
    // Runs the routine up to its first wait before the caller gets the handle.
    Resume(record);
    return started;
}

void World::StopRoutine(const RoutineHandle& handle) {
    const RoutineSlot* slot = LiveSlot(handle.slot_, handle.generation_);
    if (!slot) return;
    RoutineRecord& record = *slot->record;
    if (record.done || record.stopped) return;
    // Set before Finish, because for a running routine this flag is all that ends it.
    record.stopped = true;
    Finish(record);
}

void World::StopRoutinesOf(Component& owner, bool delayedCallsOnly) {
    const RoutineSlots& table = TheRoutineSlots();
    // The walk stops early once the owner has no routines left. A running one is still counted
    // until it suspends.
    for (size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
        RoutineRecord& record = routines_[i];
        if (record.ended() || record.stopped || record.done) continue;
        const RoutineSlot& slot = table.slots[record.slot];
        if (slot.owner != &owner || (delayedCallsOnly && !slot.delayedCall)) continue;
        record.stopped = true;
        Finish(record);
    }
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    // Hooks are changed on a copy that then replaces the list. RunHooks holds on to the list it
    // began with, so a hook may add or remove hooks; the change shows from the next phase run.
    auto hooks = std::make_shared<std::vector<Hook>>(*hooks_);
    hooks->push_back({id, phase, std::move(hook)});
    hooks_ = std::move(hooks);
    return id;
}

void World::RemoveFrameHook(int id) {
    auto hooks = std::make_shared<std::vector<Hook>>(*hooks_);
    std::erase_if(*hooks, [id](const Hook& h) { return h.id == id; });
    hooks_ = std::move(hooks);
}

void World::RunHooks(FramePhase phase) {
    const std::shared_ptr<const std::vector<Hook>> hooks = hooks_;
    for (const auto& hook : *hooks)
        if (hook.phase == phase) hook.fn();
}

void World::SendApplicationPause(bool paused) {
    const std::vector<Component*> snapshot = updatables_;
    // Only components that have had OnEnable without a later OnDisable hear of a pause, whereas
    // quitting also reaches disabled components on active objects. Both walk a copy, since
    // handlers may wake components and make the list grow.
    for (Component* c : snapshot)
        if (c && c->life_.enableCalled && !c->life_.destroying && !c->life_.silenced)
            c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    const std::vector<Component*> snapshot = updatables_;
    for (Component* c : snapshot)
        if (c && c->owner_->activeInHierarchy_ && !c->life_.destroying && !c->life_.silenced)
            c->OnApplicationQuit();
}

// ---- scenes ---------------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    // The load only joins the queue here. Asked for in an Update, it makes its first progress in
    // the next frame's ProcessSceneLoads.
    loads_.push_back(op);
    return op;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    // Unlike an asynchronous load, the change happens before this returns, and loads already
    // queued stay queued.
    ActivateScene(std::string(name));
    return true;
}

void World::ProcessSceneLoads() {
    // Every load makes progress; the first one ready and allowed comes in.
    auto ready = loads_.end();
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        AsyncOperation& op = **it;
        if (op.progress_ < 0.9f) {
            ++op.framesLoading_;
            // Progress rises evenly: if kSceneLoadFrames were 3, it would go 0.3, 0.6, 0.9.
            op.progress_ = std::min(
                0.9f, 0.9f * static_cast<float>(op.framesLoading_) / static_cast<float>(kSceneLoadFrames));
        }
        if (ready == loads_.end() && op.progress_ >= 0.9f && op.allowActivation_) ready = it;
    }
    if (ready == loads_.end()) return;
    // This copy keeps the operation alive once it is erased from the list, and with it the scene
    // name that ActivateScene takes by reference.
    const auto op = *ready;
    // The loads asked for before it and still held end with the scene they were asked from.
    const auto ended = std::distance(loads_.begin(), ready);
    for (auto it = loads_.begin(); it != ready; ++it) (*it)->done_ = true;
    // With A held, B ready and C asked for later, A is marked done, A and B leave the list, and C
    // goes on loading.
    loads_.erase(loads_.begin(), loads_.begin() + ended + 1);
    ActivateScene(op->scene_);
    // Set only after activation, so the new scene's Awake and SceneLoaded handlers still see the
    // load as unfinished.
    op->progress_ = 1;
    op->done_ = true;
}

void World::ActivateScene(const std::string& name) {
    // The old scene's objects are disabled and destroyed before the new scene's objects wake.
    for (GameObject* root : RootObjects())
        if (!root->persistent_) DestroyNow(*root);
    // Also clears what the old scene's handlers queued for destruction, so none of it lasts into
    // the new scene.
    ProcessDestroys();
    // Changed before the builder runs, so building and waking code already reads the new name.
    activeScene_ = name;
    if (const SceneBuilder* builder = SceneManager::Builder(name)) {
        // The batch closes at the end of this block, so the components wake once the builder has
        // made the whole scene, and before SceneLoaded is raised.
        Batch batch(*this);
        (*builder)();
    }
    SceneManager::SceneLoaded().Raise(name);
}

}  // namespace engine
