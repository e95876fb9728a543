#include "platform/engine/Workers.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace engine::detail {

void RunOnThreads(std::size_t tasks, const std::function<void()>& work) {
    if (tasks == 0) return;
    const std::size_t helpers =
        std::min<std::size_t>(tasks, std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    try {
        threads.reserve(helpers);
        for (std::size_t h = 0; h < helpers; ++h) threads.emplace_back(work);
    } catch (const std::exception&) {
        // No more threads to be had: those started and this one share the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace engine::detail
