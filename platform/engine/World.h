#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BlockVector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {

// Points in a frame where platform services (input, tweens) hook in.
enum class FramePhase { EarlyUpdate, AfterRoutines, EndOfFrame };

// The engine: every scene object, the frame loop, routines, scenes and the clock. One world is
// current at a time; game code reaches it through GameObject, Time and SceneManager.
//
// A frame: advance the clock; run posted main-thread work; early hooks; scene activation; Start of
// new components; Update; routines; after-routine hooks (tweens); LateUpdate; end-of-frame routines
// and hooks; deferred destroys.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    Clock& clock() { return clock_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // Holds wakes while a scene or template is built, so every object of it exists before any Awake.
    class Batch {
      public:
        explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
        ~Batch() { world_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        World& world_;
    };

    void Step(float unscaledDelta);
    void RunFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    // Steps until `seconds` of unscaled time have passed.
    void RunFor(double seconds, float unscaledDelta = 1.0f / 60.0f);
    // Steps until the condition holds or `maxSeconds` of unscaled time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds,
                  float unscaledDelta = 1.0f / 60.0f);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Loads a scene at once, outside the frame loop: the boot scene, and tests.
    bool LoadSceneNow(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Used by components and routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine, bool delayedCall = false);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Component& owner, bool delayedCallsOnly = false);
    void SetComponentEnabled(Component& component, bool enabled);
    void SetObjectActive(GameObject& object, bool active);
    void Attach(GameObject& object, std::shared_ptr<Component> component);
    bool InEndOfFramePhase() const { return inEndOfFrame_; }

  private:
    friend class Transform;
    friend class Component;
    friend void detail::SuspendToEndOfFrame(std::coroutine_handle<>);
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void EndBatch();
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void RefreshActive(GameObject& object);
    void RunStarts();
    void RunUpdates(bool late);
    // A component's base Update or LateUpdate ran: it has nothing to do in that phase.
    void StopPhaseCalls(Component& component, bool late);
    void RunRoutines(bool endOfFrame);
    // Runs a suspended routine that has not been stopped up to its next wait, or to its end.
    void Resume(RoutineRecord& routine);
    bool ReadyToResume(RoutineRecord& routine, bool endOfFrame);
    // Ends a routine now, unless it is running: then its resumption ends it once it has suspended.
    void Finish(RoutineRecord& routine);
    // Destroys its frames and frees its slot.
    void EndRoutine(RoutineRecord& routine);
    // Drops the routines that ended, once some have.
    void CompactRoutines();
    void RunHooks(FramePhase phase);
    void ProcessSceneLoads();
    void ActivateScene(const std::string& name);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // After its disable: stops its routines, sends its destroy notice and takes it off every list.
    void Release(Component& component);
    void ProcessDestroys();
    void Compact();
    bool IsWakingWithin(const GameObject& object) const;

    Clock clock_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> updatables_;  // every awoken component, in wake order
    // Those the Update and LateUpdate phases call, in wake order; null where one left. A phase reads
    // them a block at a time while the components it calls may wake others.
    BlockVector<Component*, 1024> updateCalls_;
    BlockVector<Component*, 1024> lateUpdateCalls_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    // Every started routine, in start order (the order they resume in); ended ones are dropped at the end
    // of a frame in which some ended. A record keeps its place while routines start, so the one being
    // resumed may start others.
    BlockVector<RoutineRecord, 256> routines_;
    bool routinesEnded_ = false;
    bool endOfFrameWaits_ = false;  // some routine may wait for the end of a frame
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::deque<std::shared_ptr<AsyncOperation>> loads_;
    // Replaced, never changed in place, when a hook is added or removed: a running frame keeps the
    // list it started with and copies nothing.
    std::shared_ptr<const std::vector<Hook>> hooks_ = std::make_shared<const std::vector<Hook>>();
    int nextHookId_ = 1;
    std::string activeScene_;
    int batchDepth_ = 0;
    static constexpr int kSceneLoadFrames = 5;  // frames a scene takes to reach 0.9 of its load
    const GameObject* waking_ = nullptr;
    bool inEndOfFrame_ = false;
    bool dirty_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
