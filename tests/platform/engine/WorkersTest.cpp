#include "platform/engine/Workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// A thread's state remembers the thread that made it.
struct State {
    std::thread::id maker = std::this_thread::get_id();
};

TEST(ShareOut, EveryTaskRunsOnceOnBoundedThreadsThatEachMakeTheirOwnState) {
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    for (const std::size_t tasks :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, hardware + 1, std::size_t{500}}) {
        std::vector<std::atomic<int>> runs(tasks);
        std::mutex mutex;
        std::vector<std::thread::id> makers;  // of every state made
        std::atomic<int> strayStates{0};
        engine::ShareOut(
            tasks,
            [&] {
                std::lock_guard lock(mutex);
                makers.push_back(std::this_thread::get_id());
                return State{};
            },
            [&](State& state, std::size_t i) {
                if (state.maker != std::this_thread::get_id()) ++strayStates;
                ++runs[i];
            });
        // Every task has run by the time ShareOut returns, each once.
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& n) { return n == 1; }))
            << tasks << " tasks";
        EXPECT_EQ(strayStates, 0) << "a state was used on a thread other than its maker's";
        // One state a thread, and no more threads than tasks or hardware threads.
        EXPECT_EQ(std::set(makers.begin(), makers.end()).size(), makers.size()) << tasks << " tasks";
        EXPECT_LE(makers.size(), std::min(tasks, hardware)) << tasks << " tasks";
        // The caller works too, unless there is nothing to do.
        EXPECT_EQ(std::count(makers.begin(), makers.end(), std::this_thread::get_id()), tasks == 0 ? 0 : 1)
            << tasks << " tasks";
    }
}

TEST(ShareOut, WithoutStateHandsEachIndexOnce) {
    std::vector<std::atomic<int>> runs(64);
    engine::ShareOut(runs.size(), [&](std::size_t i) { ++runs[i]; });
    EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& n) { return n == 1; }));
}

}  // namespace
