#pragma once

// Private to the tween engine's own sources.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine::detail {

// A timeline of nested tweens and callbacks. Its time (eased by its own ease, linear by default)
// drives every nested tween; nested tweens never run on their own.
class SequenceCore final : public TweenCore {
  public:
    struct Entry {
        double start = 0;
        std::unique_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
    };

    SequenceCore() {
        state().isSequence = true;
        SetEase(Ease::Linear);
    }

    void Startup() override;
    void Evaluate(int loop, double pos) override;
    void BeginLoop() override;
    void Rewind() override;
    void MarkKilled() override;
    void FireKilled() override;
    bool NestedAlive() const override;

    void Place(double start, std::unique_ptr<TweenCore> tween);
    void PlaceCallback(double start, std::function<void()> callback);
    // Moves everything placed so far later by `seconds`.
    void Shift(double seconds);

    std::vector<Entry> entries;
    double lastStart = 0;  // where the tween placed last starts (for Join)

  private:
    void Forward(double from, double to);
    void Backward(double from, double to);

    double lastTime_ = -1;  // sequence time last shown in this loop; -1: the loop has not begun
};

}  // namespace engine::detail
