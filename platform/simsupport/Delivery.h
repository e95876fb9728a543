#pragma once

#include <functional>
#include <memory>

namespace engine {

// How a simulated SDK answers: on the main thread, never inside the call that caused the answer, so
// ordering faults in the caller show up. `work` runs at the start of a later frame once `delaySeconds`
// of unscaled engine time have passed (the next frame when 0), and is dropped if `alive` has expired by
// then, so an answer never reaches a simulator that has gone away.
void DeliverLater(std::weak_ptr<const void> alive, double delaySeconds, std::function<void()> work);

// A named slot holding the one installed implementation of an SDK interface. Callers keep the returned
// pointer only for the duration of a call.
template <class T>
class ServiceSlot {
  public:
    static std::shared_ptr<T> Get() { return slot(); }
    static void Set(std::shared_ptr<T> service) { slot() = std::move(service); }

  private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> service;
        return service;
    }
};

}  // namespace engine
