#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace engine::detail {
// Registers a new tween of `seconds` with its target; the target's end kills it silently.
Tween StartTween(std::unique_ptr<TweenCore> core, float seconds, const void* target,
                 std::weak_ptr<const void> token);
}  // namespace engine::detail

// Making tweens. Every shortcut starts a tween that first moves on the engine's next update and
// reads its start value then (after its delay). Shortcuts for transforms and UI live beside this.
namespace engine::Tweens {

// Carries a value from what `getter` reads when the tween starts to `end`, through `setter`.
// T is float, double, Vec2, Vec3 or Color.
template <engine::detail::TweenValue T, class Getter, class Setter>
Tween To(Getter getter, Setter setter, T end, float seconds) {
    using Core = engine::detail::ValueTween<T, Getter, Setter>;
    return engine::detail::StartTween(std::make_unique<Core>(std::move(getter), std::move(setter), end),
                                      seconds, nullptr, {});
}

// Carries a value from `from` to `to` through `setter`.
template <engine::detail::TweenValue T, class Setter>
Tween Value(T from, T to, Setter setter, float seconds) {
    using Core = engine::detail::ValueTween<T, engine::detail::NoGetter, Setter>;
    return engine::detail::StartTween(
        std::make_unique<Core>(engine::detail::NoGetter{}, std::move(setter), from, to), seconds, nullptr,
        {});
}

// Calls `callback` after `seconds`. Tie it to an owner with SetLink so it never outlives it.
Tween DelayedCall(float seconds, std::function<void()> callback, UpdateType update = UpdateType::Scaled);

Sequence NewSequence();

}  // namespace engine::Tweens
