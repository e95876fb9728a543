#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ads {

// The simulators' delivery queue: work runs once its delay in unscaled time has passed and never in
// the frame it was scheduled, so a callback never arrives inside the call that caused it. Work that is
// due together runs in the order it was scheduled. Driven by Tick(), once a frame.
class AdScheduler {
  public:
    using Id = std::uint64_t;

    Id After(double seconds, std::function<void()> work);
    // False when the work has already run or was cancelled.
    bool Cancel(Id id);
    void Tick();
    size_t Pending() const { return items_.size(); }
    void Clear() { items_.clear(); }

  private:
    struct Item {
        Id id;
        double due;
        std::int64_t frame;
        std::function<void()> work;
    };
    std::vector<Item> items_;
    Id next_ = 1;
};

}  // namespace engine::ads
