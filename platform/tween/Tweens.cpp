/*
 * Turns a built core into a running tween: its length and lifetime token are set first, then the
 * engine takes ownership and the caller gets a handle. A delayed call is such a tween with nothing
 * to show.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/SequenceCore.h"

namespace engine::detail {

Tween StartTween(std::unique_ptr<TweenCore> core, float seconds, const void* target,
                 std::weak_ptr<const void> token) {
    // Negative and NaN lengths fail the comparison and become 0.
    core->state().duration = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    if (target || !IsUnbound(token)) {
        TweenLinks& links = core->Links();
        links.target = target;
        // Must come before the move below, which leaves token empty and so unbound.
        core->state().hasTargetToken = !IsUnbound(token);
        links.targetToken = std::move(token);
    }
    return Tween(Register(std::move(core)));
}

}  // namespace engine::detail

namespace engine::Tweens {
namespace {

// Plays nothing: a delayed call is its completion.
class WaitCore final : public engine::detail::TweenCore {
  public:
    void Evaluate(int, double) override {}
};

}  // namespace

Tween DelayedCall(float seconds, std::function<void()> callback, UpdateType update) {
    Tween tween = engine::detail::StartTween(std::make_unique<WaitCore>(), seconds, nullptr, {});
    return tween.SetUpdate(update).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

Sequence NewSequence() {
    return Sequence(engine::detail::Register(std::make_unique<engine::detail::SequenceCore>()));
}

}  // namespace engine::Tweens
