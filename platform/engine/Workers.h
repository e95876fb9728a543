#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs `work` on the calling thread and on helper threads, one call each, and returns once every call
// has returned: as many threads in all as there are tasks, up to the machine's hardware threads. Each
// call takes the next task from a counter it shares with the others until none is left, so a helper
// that cannot be started only makes the rest take longer. `work` must not throw.
void ShareOut(std::size_t tasks, const std::function<void()>& work);

}  // namespace engine
