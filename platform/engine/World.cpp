#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneChanges.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kNoSlot = static_cast<size_t>(-1);
constexpr size_t kPrefetchAhead = 12;
}  // namespace

// ---- routine suspension, called from the awaiters ------------------------------------------------

namespace detail {

void SuspendToEndOfFrame(RoutineState& state, std::coroutine_handle<> leaf) {
    World* world = World::CurrentOrNull();
    const bool inPhase = world && world->InEndOfFramePhase();
    state.leaf = leaf;
    state.kind = WaitKind::EndOfFrame;
    state.frame = state.clock->frameCount + (inPhase ? 1 : 0);
    if (world) world->endOfFrameWaits_ = true;
}

void SuspendOn(RoutineState& state, std::coroutine_handle<> leaf, std::function<bool()> condition) {
    state.leaf = leaf;
    state.kind = WaitKind::Condition;
    state.frame = state.clock->frameCount + 1;
    state.condition = std::move(condition);
}

void SuspendOnRoutine(RoutineState& state, std::coroutine_handle<> leaf, std::weak_ptr<RoutineState> other) {
    state.leaf = leaf;
    state.kind = WaitKind::Routine;
    state.frame = state.clock->frameCount;
    state.other = std::move(other);
}

void ReportRoutineException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

}  // namespace detail

Clock& Time::Get() {
    static Clock idle;
    return g_current ? g_current->clock() : idle;
}

// ---- world ----------------------------------------------------------------------------------------

World::World() : previous_(g_current) {
    g_current = this;
}

World::~World() {
    // Everything goes, as on quit: routines first (their frames may refer to components), then objects.
    for (auto& state : routines_) Finish(*state);
    routines_.clear();
    std::vector<GameObject*> roots = RootObjects();
    for (auto* root : roots) DestroyNow(*root);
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
    ref.activeInHierarchy_ = true;
    if (parent) ref.transform_.SetParent(parent, false);
    return ref;
}

void World::Attach(GameObject& object, std::shared_ptr<Component> component) {
    component->owner_ = &object;
    component->self_ = component;
    Component& ref = *component;
    object.components_.push_back(std::move(component));
    SceneChanges::Note();
    if (!object.activeInHierarchy_) return;
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&ref);
        return;
    }
    Wake(ref);
    if (!ref.silenced_ && !ref.destroying_) Enable(ref);
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Wakes may add components or objects; they join the end of the list.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        if (c->awoken_ || c->silenced_ || c->destroying_ || !c->owner_->activeInHierarchy_) continue;
        Wake(*c);
        if (!c->silenced_ && !c->destroying_) Enable(*c);
    }
    pendingWake_.clear();
}

bool World::IsWakingWithin(const GameObject& object) const {
    for (const Transform* t = waking_ ? &waking_->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

void World::Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.updateSlot_ = updatables_.size();
    updatables_.push_back(&c);
    c.updateCallSlot_ = updateCalls_.size();
    updateCalls_.push_back(&c);
    c.lateUpdateCallSlot_ = lateUpdateCalls_.size();
    lateUpdateCalls_.push_back(&c);
    pendingStart_.push_back(&c);
    const GameObject* outer = waking_;
    waking_ = c.owner_;
    c.Awake();
    waking_ = outer;
}

void World::Enable(Component& c) {
    if (!c.awoken_ || c.enableCalled_ || !c.enabled_ || c.silenced_ || c.destroying_ ||
        !c.owner_->activeInHierarchy_)
        return;
    c.enableCalled_ = true;
    c.OnEnable();
}

void World::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    if (!c.silenced_) c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    SceneChanges::Note();
    if (c.destroying_) return;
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
    const bool shouldBeActive = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (shouldBeActive == object.activeInHierarchy_) return;
    if (shouldBeActive)
        ActivateTree(object);
    else
        DeactivateTree(object);
}

void World::ActivateTree(GameObject& object) {
    object.activeInHierarchy_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroying_ || c.silenced_) continue;
        if (!c.awoken_) {
            if (batchDepth_ > 0) {
                pendingWake_.push_back(&c);
                continue;
            }
            Wake(c);
            if (c.silenced_) return;
        }
        Enable(c);
        if (!object.activeInHierarchy_) return;  // a handler deactivated it again
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_ && object.activeInHierarchy_) ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject& object) {
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        Disable(c);
        if (c.routineCount_ > 0) StopRoutinesOf(c);
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) DeactivateTree(child->gameObject());
}

void World::Destroy(GameObject& object) {
    if (object.destroying_) return;
    const bool whileWaking = IsWakingWithin(object);
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) {
            c->destroying_ = true;
            if (whileWaking) c->silenced_ = true;
        }
        for (Transform* child : o.transform_.children()) mark(child->gameObject());
    };
    mark(object);
    SceneChanges::Note();
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    SceneChanges::Note();
    if (waking_ == component.owner_) component.silenced_ = true;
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
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (Transform* child : o.transform_.children()) collect(child->gameObject());
    };
    collect(object);
    for (GameObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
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
    object.transform_.DetachFromParent();
    // Children are released with their root; the flat list is compacted at the end of the frame.
    for (GameObject* o : tree) o->world_ = nullptr;
    dirty_ = true;
}

void World::Release(Component& c) {
    if (c.routineCount_ > 0) StopRoutinesOf(c);
    if (c.awoken_ && !c.silenced_) {
        c.silenced_ = true;
        c.OnDestroy();
    }
    c.silenced_ = true;
    if (c.updateSlot_ != kNoSlot) updatables_[c.updateSlot_] = nullptr;
    c.updateSlot_ = kNoSlot;
    StopPhaseCalls(c, false);
    StopPhaseCalls(c, true);
    std::erase(pendingStart_, &c);
    std::erase(pendingWake_, &c);
}

void World::DestroyComponentNow(Component& c) {
    Disable(c);
    Release(c);
    auto& list = c.owner_->components_;
    std::erase_if(list, [&](const std::shared_ptr<Component>& p) { return p.get() == &c; });
    SceneChanges::Note();
}

void World::ProcessDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->owner_ && c->owner_->world_) DestroyComponentNow(*c);
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects)
            if (o->world_) DestroyNow(*o);
    }
    Compact();
}

void World::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->world_ == nullptr; });
    std::erase(updatables_, nullptr);
    for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
    std::erase(updateCalls_, nullptr);
    for (size_t i = 0; i < updateCalls_.size(); ++i) updateCalls_[i]->updateCallSlot_ = i;
    std::erase(lateUpdateCalls_, nullptr);
    for (size_t i = 0; i < lateUpdateCalls_.size(); ++i) lateUpdateCalls_[i]->lateUpdateCallSlot_ = i;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    GameObject* inactiveMatch = nullptr;
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_) {
            if (o->destroying_ || o->name_ != nameOrPath) continue;
            if (o->activeInHierarchy_) return o.get();
            if (!inactiveMatch) inactiveMatch = o.get();
        }
        return inactiveMatch;
    }
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->destroying_ || o->name_ != first || o->transform_.parent()) continue;
        if (Transform* t = o->transform_.Find(rest)) {
            if (t->gameObject().activeInHierarchy_) return &t->gameObject();
            if (!inactiveMatch) inactiveMatch = &t->gameObject();
        }
    }
    return inactiveMatch;
}

std::vector<GameObject*> World::RootObjects() const {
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
    ProcessSceneLoads();
    RunStarts();
    RunUpdates(false);
    RunRoutines(false);
    RunHooks(FramePhase::AfterRoutines);
    RunUpdates(true);
    inEndOfFrame_ = true;
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    inEndOfFrame_ = false;
    ProcessDestroys();
    CompactRoutines();
}

void World::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void World::RunFor(double seconds, float unscaledDelta) {
    const double end = clock_.unscaledTime + seconds - kTimeEpsilon;
    while (clock_.unscaledTime < end) Step(unscaledDelta);
}

bool World::RunUntil(const std::function<bool()>& condition, double maxSeconds, float unscaledDelta) {
    const double end = clock_.unscaledTime + maxSeconds;
    while (!condition()) {
        if (clock_.unscaledTime >= end) return false;
        Step(unscaledDelta);
    }
    return true;
}

void World::RunStarts() {
    for (size_t i = 0; i < pendingStart_.size();) {
        Component* c = pendingStart_[i];
        if (c->destroying_ || c->silenced_) {
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!c->enableCalled_) {
            ++i;
            continue;
        }
        pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    const std::vector<Component*>& calls = late ? lateUpdateCalls_ : updateCalls_;
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        // Components lie apart in memory, each beside its object: fetching a few ahead hides the wait.
        if (i + kPrefetchAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(calls[i + kPrefetchAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Component* c = calls[i];
        if (!c || !c->started_ || !c->enableCalled_ || c->destroying_) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::StopPhaseCalls(Component& c, bool late) {
    size_t& slot = late ? c.lateUpdateCallSlot_ : c.updateCallSlot_;
    if (slot == kNoSlot) return;
    (late ? lateUpdateCalls_ : updateCalls_)[slot] = nullptr;
    slot = kNoSlot;
    dirty_ = true;
}

void World::RunRoutines(bool endOfFrame) {
    if (endOfFrame) {
        if (!endOfFrameWaits_) return;
        endOfFrameWaits_ = false;  // set again by any wait for an end of frame still ahead
    }
    // Routines started during the pass join its end and are looked at too, as their waits allow.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // States and frames lie apart in memory: fetching a few ahead hides the wait for them.
        if (i + 2 * kPrefetchAhead < routines_.size())
            __builtin_prefetch(routines_[i + 2 * kPrefetchAhead].get());
        if (i + kPrefetchAhead < routines_.size())
            if (const auto ahead = routines_[i + kPrefetchAhead]->leaf) __builtin_prefetch(ahead.address());
        RoutineState& s = *routines_[i];
        if (!s.leaf) continue;
        // The common wait, a frame, decided here; the others by ReadyToResume.
        const bool ready =
            !endOfFrame && s.kind == WaitKind::Frame
                ? s.frame <= clock_.frameCount && s.owner && !s.stopped && !s.done && s.running == 0
                : ReadyToResume(s, endOfFrame);
        if (ready) Resume(s);
    }
}

bool World::ReadyToResume(RoutineState& s, bool endOfFrame) {
    if (!s.leaf || !s.owner || s.stopped || s.done || s.running > 0) return false;
    if (clock_.frameCount < s.frame) {
        if (s.kind == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
        return false;
    }
    if (endOfFrame) return s.kind == WaitKind::EndOfFrame;
    switch (s.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::ScaledTime:
            return clock_.time + kTimeEpsilon >= s.until;
        case WaitKind::UnscaledTime:
            return clock_.unscaledTime + kTimeEpsilon >= s.until;
        case WaitKind::Condition:
            return !s.condition || s.condition();
        case WaitKind::Routine: {
            auto other = s.other.lock();
            return !other || other->done || other->stopped;
        }
        case WaitKind::EndOfFrame:
            endOfFrameWaits_ = true;
            return false;
        default:
            return false;
    }
}

void World::Resume(RoutineState& s) {
    if (!s.owner || s.stopped) return;
    const std::coroutine_handle<> leaf = std::exchange(s.leaf, nullptr);
    if (s.kind == WaitKind::Condition) s.condition = nullptr;
    if (s.kind == WaitKind::Routine) s.other.reset();
    s.kind = WaitKind::None;
    ++s.running;
    leaf.resume();
    --s.running;
    if (s.stopped || s.done) Finish(s);
}

void World::Finish(RoutineState& s) {
    if (s.running > 0) return;  // destroyed once its frame has suspended
    s.DestroyFrames();
    if (s.owner) {
        --s.owner->routineCount_;
        s.owner = nullptr;
        routinesEnded_ = true;
    }
}

void World::CompactRoutines() {
    if (!routinesEnded_) return;
    routinesEnded_ = false;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return !s->owner; });
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine, bool delayedCall) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner.owner_ ? owner.owner_->name() : std::string("?")) + "' is inactive!");
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->clock = &clock_;
    state->delayedCall = delayedCall;
    handle.promise().state = state.get();
    state->root = handle;
    state->leaf = handle;
    ++owner.routineCount_;
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.State().lock();
    if (!state || state->done || state->stopped || !state->owner) return;
    state->stopped = true;
    Finish(*state);
}

void World::StopRoutinesOf(Component& owner, bool delayedCallsOnly) {
    for (size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
        auto state = routines_[i];
        if (state->owner != &owner || state->stopped || state->done) continue;
        if (delayedCallsOnly && !state->delayedCall) continue;
        state->stopped = true;
        Finish(*state);
    }
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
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
    for (Component* c : snapshot)
        if (c && c->enableCalled_ && !c->destroying_ && !c->silenced_) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    const std::vector<Component*> snapshot = updatables_;
    for (Component* c : snapshot)
        if (c && c->owner_->activeInHierarchy_ && !c->destroying_ && !c->silenced_) c->OnApplicationQuit();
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
    loads_.push_back(op);
    return op;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    ActivateScene(std::string(name));
    return true;
}

void World::ProcessSceneLoads() {
    if (loads_.empty()) return;
    auto op = loads_.front();
    if (op->progress_ < 0.9f) {
        ++op->framesLoading_;
        op->progress_ = std::min(
            0.9f, 0.9f * static_cast<float>(op->framesLoading_) / static_cast<float>(kSceneLoadFrames));
        if (op->progress_ < 0.9f) return;
    }
    if (!op->allowActivation_) return;
    loads_.pop_front();
    ActivateScene(op->scene_);
    op->progress_ = 1;
    op->done_ = true;
}

void World::ActivateScene(const std::string& name) {
    // The old scene's objects are disabled and destroyed before the new scene's objects wake.
    for (GameObject* root : RootObjects())
        if (!root->persistent_) DestroyNow(*root);
    ProcessDestroys();
    activeScene_ = name;
    if (const SceneBuilder* builder = SceneManager::Builder(name)) {
        Batch batch(*this);
        (*builder)();
    }
    SceneManager::SceneLoaded().Raise(name);
}

}  // namespace engine
