#pragma once

#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace engine {

// A handle to a tween or a sequence. Cheap to copy; safe to keep after the tween has ended: it then
// reads inactive and every control on it does nothing. An empty handle behaves the same.
class TweenRef {
  public:
    TweenRef() = default;

    // Running, paused or waiting out its delay; false once it completed or was killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Reached its end (stays true after the tween is gone).
    bool IsComplete() const;
    bool IsSequence() const;
    // Seconds of one loop, or of every loop (infinity for endless loops); the delay is not counted.
    float Duration(bool includeLoops = false) const;
    // Seconds played in the current loop, or in all loops so far.
    float Elapsed(bool includeLoops = false) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const void* Target() const;

    // Ends the tween; with `complete` it first jumps to its end and fires its completion. Endless
    // loops have no end: they are only killed.
    void Kill(bool complete = false) const;
    // Jumps to the end of the last loop and kills the tween; without callbacks only on-kill fires.
    // No effect on endless loops.
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;

    bool operator==(const TweenRef& other) const { return record_ == other.record_; }

  protected:
    explicit TweenRef(std::shared_ptr<detail::TweenRecord> record) : record_(std::move(record)) {}

    // The tween while it lives and has not been killed.
    detail::TweenCore* Live() const;
    // The tween when it may still be configured: alive and not placed in a sequence.
    detail::TweenCore* Configurable(const char* operation) const;

    void SetEaseImpl(Ease ease) const;
    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetUpdateImpl(UpdateType type) const;
    void SetRelativeImpl(bool relative) const;
    void SetTargetImpl(const void* id, std::weak_ptr<const void> token) const;
    void SetLinkImpl(std::weak_ptr<const void> owner) const;
    void SetCallbackImpl(std::function<void()> detail::TweenCallbacks::*slot, std::function<void()> f,
                         const char* operation) const;

    std::shared_ptr<detail::TweenRecord> record_;

    friend class Sequence;
};

// Chainable options shared by tweens and sequences.
template <class Self>
class TweenOptions : public TweenRef {
  public:
    Self& SetEase(Ease ease) {
        SetEaseImpl(ease);
        return self();
    }
    // Seconds to wait before playing; start values are read when the delay is over.
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return self();
    }
    // Plays `loops` times (0 and 1: once; -1: for ever).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return self();
    }
    // Unscaled tweens keep running while the time scale is 0.
    Self& SetUpdate(UpdateType type) {
        SetUpdateImpl(type);
        return self();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        SetRelativeImpl(relative);
        return self();
    }
    // The id that KillTweensOf and friends look for, and the object whose end kills the tween.
    Self& SetTarget(const void* id, std::weak_ptr<const void> token = {}) {
        SetTargetImpl(id, std::move(token));
        return self();
    }
    // A further owner: the tween is killed silently once it is gone (for callbacks that use it).
    Self& SetLink(std::weak_ptr<const void> owner) {
        SetLinkImpl(std::move(owner));
        return self();
    }

    Self& OnStart(std::function<void()> f) {
        SetCallbackImpl(&detail::TweenCallbacks::onStart, std::move(f), "OnStart");
        return self();
    }
    // After every update that moved the tween, once the new value is applied.
    Self& OnUpdate(std::function<void()> f) {
        SetCallbackImpl(&detail::TweenCallbacks::onUpdate, std::move(f), "OnUpdate");
        return self();
    }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> f) {
        SetCallbackImpl(&detail::TweenCallbacks::onStepComplete, std::move(f), "OnStepComplete");
        return self();
    }
    Self& OnComplete(std::function<void()> f) {
        SetCallbackImpl(&detail::TweenCallbacks::onComplete, std::move(f), "OnComplete");
        return self();
    }
    // When the tween ends by completing or by a kill; not when its target's end removes it.
    Self& OnKill(std::function<void()> f) {
        SetCallbackImpl(&detail::TweenCallbacks::onKill, std::move(f), "OnKill");
        return self();
    }

  protected:
    TweenOptions() = default;
    explicit TweenOptions(std::shared_ptr<detail::TweenRecord> record) : TweenRef(std::move(record)) {}
    TweenOptions(const TweenRef& other) : TweenRef(other) {}

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
  public:
    Tween() = default;
    // Any handle, a sequence's included, converts to a plain tween handle of the same tween.
    Tween(const TweenRef& other) : TweenOptions<Tween>(other) {}
    explicit Tween(std::shared_ptr<detail::TweenRecord> record) : TweenOptions<Tween>(std::move(record)) {}
};

// A timeline of tweens, intervals and callbacks, played as one tween. It can be built until it first
// plays; the tweens placed in it must be new (not yet played) and belong to no other sequence, and
// are then controlled only through the sequence.
class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenRecord> record)
        : TweenOptions<Sequence>(std::move(record)) {}

    // After everything placed so far.
    Sequence& Append(const TweenRef& tween);
    // At the same start as the tween placed last.
    Sequence& Join(const TweenRef& tween);
    // Before everything, which moves along by the tween's length.
    Sequence& Prepend(const TweenRef& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace engine
