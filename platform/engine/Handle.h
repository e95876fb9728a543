#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// A weak reference to something a scene owns (an object or a component). It reads as absent once its
// target has been destroyed, so it is the only kind of reference that may be kept across frames.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : target_(other.Weak()) {}

    T* get() const { return target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool IsAlive() const { return !target_.expired(); }
    void Reset() { target_.reset(); }

    const std::weak_ptr<T>& Weak() const { return target_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
