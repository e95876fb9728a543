/*
 * Holds one queue of callbacks for the whole process behind a mutex; a drain takes out all that
 * has gathered and runs it in posting order.
 */
#include "platform/engine/MainThread.h"

#include <utility>

namespace engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().work.push_back(std::move(work));
}

size_t MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(TheQueue().mutex);
        // The swap empties the queue under the lock and lets the callbacks run without it, so one
        // that posts more work doesn't deadlock.
        batch.swap(TheQueue().work);
    }
    for (auto& work : batch) work();
    return batch.size();
}

void MainThread::Clear() {
    std::lock_guard lock(TheQueue().mutex);
    TheQueue().work.clear();
}

size_t MainThread::Pending() {
    std::lock_guard lock(TheQueue().mutex);
    return TheQueue().work.size();
}

}  // namespace engine
