#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace engine {

namespace detail {
// Runs `work` on the calling thread and on helper threads, one call each, as many threads in all as
// there are tasks up to the machine's hardware threads; returns once every call has returned.
void RunOnThreads(std::size_t tasks, const std::function<void()>& work);
}  // namespace detail

// Runs task(state, i) for every i below `tasks`, shared out over the calling thread and helper threads,
// and returns once all are done. Each thread first makes a state of its own with makeState() (an
// encoder, buffers) for the tasks it takes. A helper that cannot be started only leaves more tasks for
// the others. Neither may throw.
template <class MakeState, class Task>
void ShareOut(std::size_t tasks, MakeState makeState, Task task) {
    std::atomic<std::size_t> next{0};
    detail::RunOnThreads(tasks, [&] {
        auto state = makeState();
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < tasks;) task(state, i);
    });
}

// ShareOut for tasks that need no state: task(i).
template <class Task>
void ShareOut(std::size_t tasks, Task task) {
    ShareOut(
        tasks, [] { return 0; }, [&task](int, std::size_t i) { task(i); });
}

}  // namespace engine
