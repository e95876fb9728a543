#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished elsewhere (a worker thread, a simulated SDK) is posted here and run by the frame loop
// at the start of the next frame, on the main thread. Posting is thread-safe.
class MainThread {
  public:
    static void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while draining waits for the next drain.
    static size_t Drain();
    static void Clear();
    static size_t Pending();
};

}  // namespace engine
