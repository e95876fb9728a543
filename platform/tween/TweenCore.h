#pragma once

// Internals of the tween engine, shared by the handles, the shortcuts and the engine. Game code uses
// Tween.h, Tweens.h and the shortcut headers instead.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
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

// What ties a tween to other objects; made only for a tween given a target or a link.
struct TweenLinks {
    const void* target = nullptr;
    std::weak_ptr<const void> targetToken;
    std::weak_ptr<const void> linkToken;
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

// What a frame's step of a tween reads and writes, one cache line in the engine's update list, so
// that the common step touches nothing else. Every tween has one for its whole life, a tween nested
// in a sequence too; the rest of the tween lives in its core.
struct alignas(64) TweenState {
    // Linear progress 0..1 through the current loop, mirrored on the way back of a yoyo.
    float Progress(int loop, double pos) const {
        const bool back = loopType == LoopType::Yoyo && (loop & 1);
        if (!(duration > 0)) return back ? 0.0f : 1.0f;
        const double x = (back ? duration - pos : pos) / duration;
        return x <= 0 ? 0.0f : x >= 1 ? 1.0f : static_cast<float>(x);
    }
    float Eased(int loop, double pos) const {
        const float t = Progress(loop, pos);
        return curve == &OutQuadCurve ? OutQuadCurve(t) : curve(t);
    }
    // Shows the state `pos` seconds into loop `loop`, as the core's Evaluate does.
    void Show(int loop, double pos);

    TweenCore* core = nullptr;
    EaseCurve curve = CurveOf(kDefaultEase);
    double position = 0;  // seconds into the current loop
    double duration = 0;
    // Writes an eased progress for a tween whose setter and values are kept in `values` below; null
    // for every other tween, which its core's Evaluate shows.
    void (*showKept)(TweenState& state, float eased) = nullptr;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Scaled;
    bool paused : 1 = false;
    bool delayDone : 1 = false;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool killed : 1 = false;
    bool nested : 1 = false;        // placed in a sequence, which owns it and moves it
    bool hasCallbacks : 1 = false;  // set once, when its first callback is set
    bool isSequence : 1 = false;
    bool hasTargetToken : 1 = false;
    bool hasLinkToken : 1 = false;
    alignas(8) unsigned char values[16];
};

class TweenCore {
  public:
    // Takes its state in the engine's update list.
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore();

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

    // Its state stays in place through every engine call; the engine moves it only while no engine
    // call is on the stack.
    TweenState& state() const { return *state_; }
    bool Alive() const {
        const TweenState& s = *state_;
        return (!s.hasTargetToken || !links->targetToken.expired()) &&
               (!s.hasLinkToken || !links->linkToken.expired()) && (!s.isSequence || NestedAlive());
    }
    bool Infinite() const { return loops < 0; }
    // Delay plus every loop, for a tween placed in a sequence (infinite loops count as one there).
    double FullDuration() const { return delay + state_->duration * (loops < 1 ? 1 : loops); }
    TweenCallbacks& Callbacks() {
        if (!callbacks) {
            callbacks = std::make_unique<TweenCallbacks>();
            state_->hasCallbacks = true;
        }
        return *callbacks;
    }
    float Progress(int loop, double pos) const { return state_->Progress(loop, pos); }
    float Eased(int loop, double pos) const { return state_->Eased(loop, pos); }
    Ease ease() const { return ease_; }
    void SetEase(Ease ease) {
        ease_ = ease;
        state_->curve = CurveOf(ease);
    }

    // The target id, null when none was given.
    const void* Target() const { return links ? links->target : nullptr; }
    TweenLinks& Links() {
        if (!links) links = std::make_unique<TweenLinks>();
        return *links;
    }

  private:
    friend struct Runtime;  // moves the state and tells the core where it went
    TweenState* state_;

  public:
    std::unique_ptr<TweenCallbacks> callbacks;
    std::unique_ptr<TweenLinks> links;
    std::shared_ptr<TweenRecord> record;
    TweenCore* parent = nullptr;  // the sequence it is placed in
    double delay = 0;
    double delayElapsed = 0;  // seconds of the delay already waited
    double localTime = 0;     // seconds into its place in a parent sequence, delay included
    int loops = 1;            // < 0: for ever
    std::uint32_t epoch = 0;  // bumped by outside control, so a running step notices a callback's change
    bool relative = false;

  private:
    Ease ease_ = kDefaultEase;
};

inline void TweenState::Show(int loop, double pos) {
    if (showKept)
        showKept(*this, Eased(loop, pos));
    else
        core->Evaluate(loop, pos);
}

// The frame's common step, taken before Advance: a started tween past its delay, without callbacks,
// that stays inside its current loop only shows its new value. False, changing nothing, otherwise.
inline bool AdvanceWithinLoop(TweenState& s, double dt) {
    if (!s.delayDone || !s.started || s.complete || s.hasCallbacks) return false;
    const double pos = s.position + dt;
    if (!(pos < s.duration - std::min(kTimeEpsilon, s.duration * 0.01))) return false;
    s.position = pos;
    s.Show(s.completedLoops, pos);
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

// What a value tween writes through and between.
template <class T, class Setter>
struct TweenValues {
    Setter setter;
    T start;
    T end;
};

// A float tween whose setter can be moved as plain bytes keeps its setter and values in its state,
// so that its step reads nothing else.
template <class T, class Setter>
inline constexpr bool kKeptInState =
    std::is_trivially_copyable_v<Setter> && sizeof(TweenValues<T, Setter>) <= sizeof(TweenState::values) &&
    alignof(TweenValues<T, Setter>) <= alignof(TweenState) && std::is_same_v<T, float>;

// A value carried from its start (read when the tween starts, or given) to its end.
template <TweenValue T, class Getter, class Setter>
class ValueTween final : public TweenCore {
    using Values = TweenValues<T, Setter>;
    static constexpr bool kKept = kKeptInState<T, Setter>;

  public:
    ValueTween(Getter getter, Setter setter, T end)
        : ValueTween(std::move(getter), std::move(setter), T{}, end, false) {}
    ValueTween(Getter getter, Setter setter, T from, T end)
        : ValueTween(std::move(getter), std::move(setter), from, end, true) {}

    void Startup() override {
        Values& v = values();
        if constexpr (!std::is_same_v<Getter, NoGetter>) {
            if (!fromGiven_) v.start = static_cast<T>(getter_());
        }
        if (relative) v.end = Add(v.start, v.end);
    }
    void Evaluate(int loop, double pos) override {
        Values& v = values();
        v.setter(Lerp(v.start, v.end, Eased(loop, pos)));
    }

  private:
    struct Empty {};
    using Own = std::conditional_t<kKept, Empty, Values>;

    ValueTween(Getter getter, Setter setter, T from, T end, bool fromGiven)
        : fromGiven_(fromGiven),
          getter_(std::move(getter)),
          own_(Place(state(), std::move(setter), from, end)) {}

    static Own Place(TweenState& s, Setter&& setter, T from, T end) {
        if constexpr (kKept) {
            new (s.values) Values{std::move(setter), from, end};
            s.showKept = [](TweenState& kept, float eased) {
                Values& v = Kept(kept);
                v.setter(Lerp(v.start, v.end, eased));
            };
            return {};
        } else {
            return Values{std::move(setter), from, end};
        }
    }
    static Values& Kept(TweenState& s) { return *std::launder(reinterpret_cast<Values*>(s.values)); }
    Values& values() {
        if constexpr (kKept)
            return Kept(state());
        else
            return own_;
    }

    bool fromGiven_;  // first, in the core's tail padding
    Getter getter_;
    [[no_unique_address]] Own own_;
};

// Hands a finished core to the engine; returns the record its handles share.
std::shared_ptr<TweenRecord> Register(std::unique_ptr<TweenCore> core);

}  // namespace detail
}  // namespace engine
