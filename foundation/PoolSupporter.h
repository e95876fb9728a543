#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Makes a template poolable: Spawn on the template hands out a copy, reusing one that came back when
// there is one, and a copy goes back to its template's pool when told or `timer` seconds after each
// activation. Pools are class-wide, keyed by the template's instance identity; waiting copies live
// under the pool root "Ozmira Pool", which survives scene changes.
class PoolSupporter : public engine::Component {
  public:
    float timer = 1;
    bool autoReturn = true;
    // Off: a copy that is returned is destroyed instead.
    bool enablePooling = true;

    PoolSupporter() = default;
    // A copy takes the settings; it belongs to no pool until Spawn gives it its id.
    PoolSupporter(const PoolSupporter& other)
        : engine::Component(other),
          timer(other.timer),
          autoReturn(other.autoReturn),
          enablePooling(other.enablePooling) {}

    // Called on the template. The copy is activated (which starts its automatic return) before it
    // takes its pooling id.
    PoolSupporter& Spawn();
    PoolSupporter& Spawn(engine::Vec3 newPosition);
    PoolSupporter& Spawn(engine::Vec3 newPosition, engine::Quaternion quaternion);
    // A new copy is made under `parent`, and the copy handed out (new or reused) stays under it at a
    // local scale of 1 instead of going under the pool root.
    PoolSupporter& Spawn(engine::Transform& parent);
    PoolSupporter& Spawn(engine::Vec3 newPosition, engine::Transform& parent);

    // Gives this copy back; a second return before the next spawn does nothing.
    void ReturnToPool();
    // Cancels a pending automatic return, then returns at once.
    void ToPool();

    // Forgets every queue; copies waiting in them stay inactive where they are and are never handed
    // out again.
    static void ResetPool();
    // A live copy waits in the queue of `id`.
    static bool PoolAvailable(int id);

    void SetPoolingID(int id);
    void SetPoolingID(int id, engine::Transform& parent);

    int poolingID() const { return poolingID_; }
    bool inPool() const { return inPool_; }

  protected:
    // On every spawned copy after its activation, for derived components to prepare it.
    virtual void OnPreSpawn() {}

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<engine::Component> Clone() const override;

  private:
    using Queue = std::deque<engine::Handle<PoolSupporter>>;

    // Spawn's steps; the copy is made under `parent` when one is given.
    PoolSupporter& Take(engine::Transform* parent);
    engine::Routine AutoReturn_IE();
    // The queue of `id`, made when missing, in the dictionary made when missing.
    static Queue& QueueOf(int id);

    static inline engine::Handle<engine::GameObject> poolParent;
    static inline std::optional<std::unordered_map<int, Queue>> pools;

    int poolingID_ = 0;
    bool inPool_ = false;
};
