#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

namespace detail {
// A number no other object or component of this run has had.
int NextInstanceId();
class KindMark;
}  // namespace detail

// Behaviour attached to a scene object. The world calls, in this order: Awake (when the object first
// becomes active in the hierarchy), OnEnable, Start (once, before the first Update, after every Awake
// of the same load), Update and LateUpdate each frame, OnDisable, OnDestroy; and OnApplicationPause /
// OnApplicationQuit when the application is paused, resumed or quits.
//
// The base Update and LateUpdate do nothing and tell the world so, which then stops calling them: a
// component that does not override a per-frame phase costs nothing in it. An override therefore never
// calls the base version.
class Component {
  public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // This component's identity for the run: unique, never reused.
    int GetInstanceID() const { return instanceId_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Destroyed, with its object or alone, at the end of this frame.
    bool IsDestroying() const { return life_.destroying; }
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it stops when this object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();
    // Calls `action` after `seconds` of scaled time, unless cancelled or the owner goes away.
    void Invoke(std::function<void()> action, float seconds);
    void CancelInvoke();

    std::weak_ptr<const void> LivenessToken() const { return self_; }
    // The component of type T on this component's own object, as a handle; empty when it has none.
    // (Defined in GameObject.h.)
    template <class T>
    Handle<T> GetComponentHandle() const;
    template <class T>
    Handle<T> HandleAs() {
        return Handle<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(self_.lock())));
    }

  protected:
    Component() = default;
    // A copy starts as a new component would: unattached, with its own identity. Copies are made
    // only through Clone.
    Component(const Component& other) : enabled_(other.enabled_) {}

    // A new component with this one's settings, for GameObject::Instantiate. Types that can be
    // copied return std::make_shared<T>(*this), clearing what belongs to the original's run; the
    // others return null and are left out of copies.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class World;
    friend class GameObject;
    friend class detail::KindMark;

    // Where the component stands in its life. Kept together so that the per-frame phases test it
    // in one read (CalledEachFrame).
    struct Life {
        bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
        bool started = false;
        bool destroying = false;
        bool silenced = false;  // destroyed while waking: no further calls at all
    };
    // Started, enabled and not being destroyed: the per-frame phases call it.
    bool CalledEachFrame() const {
        constexpr Life kCalled{.enableCalled = true, .started = true, .destroying = false, .silenced = false};
        return std::bit_cast<std::uint32_t>(life_) == std::bit_cast<std::uint32_t>(kCalled);
    }

    GameObject* owner_ = nullptr;
    std::weak_ptr<Component> self_;
    int instanceId_ = detail::NextInstanceId();
    bool enabled_ = true;
    bool awoken_ = false;
    Life life_;
    int routineCount_ = 0;
    // Places in the world's lists: every awoken component, and those the per-frame phases still call.
    size_t updateSlot_ = static_cast<size_t>(-1);
    size_t updateCallSlot_ = static_cast<size_t>(-1);
    size_t lateUpdateCallSlot_ = static_cast<size_t>(-1);
    std::uint8_t kindMark_ = 0;
};

namespace detail {
// A mark a layer above the engine puts on the component classes its tree walks look for, so that a
// walk tells them apart without a cast or a lookup; 0 on every other component.
class KindMark {
  public:
    static std::uint8_t Of(const Component& component) { return component.kindMark_; }
    static void Set(Component& component, std::uint8_t mark) { component.kindMark_ = mark; }
};
}  // namespace detail

}  // namespace engine
