#include "platform/ads/AdScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Time.h"

namespace engine::ads {

namespace {
// Frame steps are floats summed into a double clock; a due time that equals the clock up to rounding
// is due.
constexpr double kEpsilon = 1e-7;
}  // namespace

AdScheduler::Id AdScheduler::After(double seconds, std::function<void()> work) {
    const Id id = next_++;
    items_.push_back(
        {id, Time::UnscaledTime() + std::max(0.0, seconds), Time::FrameCount(), std::move(work)});
    return id;
}

bool AdScheduler::Cancel(Id id) {
    return std::erase_if(items_, [id](const Item& item) { return item.id == id; }) > 0;
}

void AdScheduler::Tick() {
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::UnscaledTime() + kEpsilon;
    for (;;) {
        auto next = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->frame >= frame || it->due > now) continue;
            if (next == items_.end() || it->due < next->due || (it->due == next->due && it->id < next->id))
                next = it;
        }
        if (next == items_.end()) return;
        std::function<void()> work = std::move(next->work);
        items_.erase(next);
        work();
    }
}

}  // namespace engine::ads
