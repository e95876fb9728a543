#pragma once

// Internals of the tween engine, shared by the handles, the shortcuts and the engine. Game code uses
// Tween.h, Tweens.h and the shortcut headers instead.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t { Restart, Yoyo };
enum class UpdateType : std::uint8_t { Scaled, Unscaled };

namespace detail {

class TweenCore;

// Shared by the engine and every handle of one tween, so a handle stays safe after the tween is gone.
struct TweenRecord {
    TweenCore* core = nullptr;  // cleared when the tween is freed
    bool completed = false;
    bool killed = false;
};

struct TweenCallbacks {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// Completion tolerance: float frame deltas summed over a tween's length must still end it on time.
inline constexpr double kTimeEpsilon = 1e-5;

// True when the weak pointer was never bound to any owner (as opposed to bound and expired).
inline bool IsUnbound(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> empty;
    return !token.owner_before(empty) && !empty.owner_before(token);
}

class TweenCore {
  public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() {
        if (record) record->core = nullptr;
    }

    // Captures start values; runs once, when the tween first plays after its delay.
    virtual void Startup() {}
    // Shows the state `pos` seconds into loop `loop` (0-based).
    virtual void Evaluate(int loop, double pos) = 0;
    // A new loop of this tween begins.
    virtual void BeginLoop() {}
    // Back to the state before it played, start values kept, no callbacks (a parent's restart loop).
    virtual void Rewind();
    virtual void MarkKilled();
    virtual void FireKilled();
    virtual bool NestedAlive() const { return true; }

    bool Alive() const {
        return (!hasTargetToken || !targetToken.expired()) && (!hasLinkToken || !linkToken.expired()) &&
               (!isSequence || NestedAlive());
    }
    bool Infinite() const { return loops < 0; }
    // Delay plus every loop, for a tween placed in a sequence (infinite loops count as one there).
    double FullDuration() const { return delay + duration * (loops < 1 ? 1 : loops); }
    TweenCallbacks& Callbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
    // Linear progress 0..1 through the current loop, mirrored on the way back of a yoyo.
    float Progress(int loop, double pos) const {
        const bool back = loopType == LoopType::Yoyo && (loop & 1);
        if (!(duration > 0)) return back ? 0.0f : 1.0f;
        const double x = (back ? duration - pos : pos) / duration;
        return x <= 0 ? 0.0f : x >= 1 ? 1.0f : static_cast<float>(x);
    }
    float Eased(int loop, double pos) const { return curve_(Progress(loop, pos)); }
    Ease ease() const { return ease_; }
    void SetEase(Ease ease) {
        ease_ = ease;
        curve_ = CurveOf(ease);
    }

  private:
    // What every frame's step reads comes first, so that a step touches as few cache lines as it can.
    EaseCurve curve_ = CurveOf(kDefaultEase);
    Ease ease_ = kDefaultEase;

  public:
    double position = 0;  // seconds into the current loop
    double duration = 0;
    std::unique_ptr<TweenCallbacks> callbacks;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Scaled;
    bool isSequence = false;
    bool paused = false;
    bool delayDone = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool hasTargetToken = false;
    bool hasLinkToken = false;

    std::shared_ptr<TweenRecord> record;
    TweenCore* parent = nullptr;  // the sequence it is placed in
    const void* target = nullptr;
    std::weak_ptr<const void> targetToken;
    std::weak_ptr<const void> linkToken;
    double delay = 0;
    double delayElapsed = 0;  // seconds of the delay already waited
    double localTime = 0;     // seconds into its place in a parent sequence, delay included
    int loops = 1;            // < 0: for ever
    std::uint32_t epoch = 0;  // bumped by outside control, so a running step notices a callback's change
    bool relative = false;
};

// The frame's common step, taken before Advance: a started tween past its delay, without callbacks,
// that stays inside its current loop only shows its new value. False, changing nothing, otherwise.
inline bool AdvanceWithinLoop(TweenCore& t, double dt) {
    if (!t.delayDone || !t.started || t.complete || t.callbacks) return false;
    const double pos = t.position + dt;
    if (!(pos < t.duration - std::min(kTimeEpsilon, t.duration * 0.01))) return false;
    t.position = pos;
    t.Evaluate(t.completedLoops, pos);
    return true;
}

// Moves a tween forward by dt seconds: delay, start-up, loops, callbacks and completion.
void Advance(TweenCore& tween, double dt);
// Puts a tween at `t` seconds into its place in a sequence (delay included), without callbacks.
void SetNestedTime(TweenCore& tween, double t);

// Values a tween can carry.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

// a(1 - t) + bt: exact at both ends, so a finished tween lands on its end value bit for bit.
inline float Lerp(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
inline double Lerp(double a, double b, float t) {
    return a * (1.0 - t) + b * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Add(float a, float b) {
    return a + b;
}
inline double Add(double a, double b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// For value tweens whose start is given.
struct NoGetter {};

// A value carried from its start (read when the tween starts, or given) to its end.
template <TweenValue T, class Getter, class Setter>
class ValueTween final : public TweenCore {
  public:
    ValueTween(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    ValueTween(Getter getter, Setter setter, T from, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(from), end_(end), fromGiven_(true) {}

    void Startup() override {
        if constexpr (!std::is_same_v<Getter, NoGetter>) {
            if (!fromGiven_) start_ = static_cast<T>(getter_());
        }
        if (relative) end_ = Add(start_, end_);
    }
    void Evaluate(int loop, double pos) override { setter_(Lerp(start_, end_, Eased(loop, pos))); }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool fromGiven_ = false;
};

// Hands a finished core to the engine; returns the record its handles share.
std::shared_ptr<TweenRecord> Register(std::unique_ptr<TweenCore> core);

}  // namespace detail
}  // namespace engine
