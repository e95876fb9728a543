#include "platform/simsupport/Delivery.h"

#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Re-posts itself each frame until it is due: the main-thread queue runs work posted while draining on
// the next drain, so this costs one check a frame and needs no frame hook.
struct Pending {
    std::weak_ptr<const void> alive;
    double due;
    std::function<void()> work;

    void operator()() {
        if (alive.expired()) return;
        if (Time::UnscaledTime() + 1e-9 < due) {
            MainThread::Post(std::move(*this));
            return;
        }
        work();
    }
};

}  // namespace

void DeliverLater(std::weak_ptr<const void> alive, double delaySeconds, std::function<void()> work) {
    const double due = Time::UnscaledTime() + (delaySeconds > 0 ? delaySeconds : 0);
    MainThread::Post(Pending{std::move(alive), due, std::move(work)});
}

}  // namespace engine
