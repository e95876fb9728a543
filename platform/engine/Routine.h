#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Time.h"

namespace engine {

class Component;
class Routine;

enum class WaitKind : std::uint8_t { None, Frame, ScaledTime, UnscaledTime, EndOfFrame, Condition, Routine };

// The scheduler's record of one started routine, shared with its handles: the root frame it owns, the
// innermost frame that is waiting, and what it waits for. What the frame's scan reads comes first.
struct RoutineState {
    std::coroutine_handle<> leaf;  // the waiting frame; null while running or once ended
    std::int64_t frame = 0;        // the frame from which the wait may end
    double until = 0;              // for timed waits: the clock value to reach
    Component* owner = nullptr;
    const Clock* clock = nullptr;  // its world's
    WaitKind kind = WaitKind::None;
    bool done = false;
    bool stopped = false;
    bool delayedCall = false;
    int running = 0;
    std::coroutine_handle<> root;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { DestroyFrames(); }
    void DestroyFrames() {
        if (root) std::exchange(root, nullptr).destroy();
        leaf = nullptr;
    }
};

// Waits a routine can co_await. They hold no state of their own, so one object may be shared by many
// routines at once.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitFrames {
    int frames;
};
struct WaitForEndOfFrame {};
// Constructors rather than aggregates: GCC 12 destroys an aggregate temporary of a co_await twice.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& f) : condition(std::forward<F>(f)) {}
    std::function<bool()> condition;
};

// A handle on a started routine; safe to keep after the routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& State() const { return state_; }

  private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Fills in the state for a suspension. Frames and time are read off the routine's clock here, since
// every routine waits on every frame; the other waits ask the world.
inline void Suspend(RoutineState& state, std::coroutine_handle<> leaf, WaitKind kind, double amount) {
    const Clock& clock = *state.clock;
    state.leaf = leaf;
    state.kind = kind;
    switch (kind) {
        case WaitKind::Frame:
            state.frame = clock.frameCount + static_cast<std::int64_t>(amount);
            break;
        case WaitKind::ScaledTime:
            state.frame = clock.frameCount + 1;
            state.until = clock.time + amount;
            break;
        case WaitKind::UnscaledTime:
            state.frame = clock.frameCount + 1;
            state.until = clock.unscaledTime + amount;
            break;
        default:
            state.frame = clock.frameCount + 1;
            break;
    }
}
void SuspendToEndOfFrame(RoutineState& state, std::coroutine_handle<> leaf);
void SuspendOn(RoutineState& state, std::coroutine_handle<> leaf, std::function<bool()> condition);
void SuspendOnRoutine(RoutineState& state, std::coroutine_handle<> leaf, std::weak_ptr<RoutineState> other);
void ReportRoutineException();
}  // namespace detail

template <class T>
concept TweenLike = requires(const T& t) {
    { t.IsActive() } -> std::convertible_to<bool>;
};
template <class T>
concept OperationLike = requires(const T& t) {
    { t->isDone() } -> std::convertible_to<bool>;
};

// A timed sequence: a coroutine started on a component with StartCoroutine. It runs synchronously up
// to its first wait and is destroyed, never resumed, when stopped or when its owner goes away.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        WaitKind kind;
        double amount;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const {
            if (kind == WaitKind::EndOfFrame)
                detail::SuspendToEndOfFrame(*h.promise().state, h);
            else
                detail::Suspend(*h.promise().state, h, kind, amount);
        }
        void await_resume() const noexcept {}
    };
    struct ConditionAwaiter {
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) { detail::SuspendOn(*h.promise().state, h, std::move(condition)); }
        void await_resume() const noexcept {}
    };
    struct RoutineAwaiter {
        std::weak_ptr<RoutineState> other;
        bool await_ready() const noexcept {
            auto s = other.lock();
            return !s || s->done || s->stopped;
        }
        void await_suspend(Handle h) { detail::SuspendOnRoutine(*h.promise().state, h, other); }
        void await_resume() const noexcept {}
    };
    // Runs a child routine inside the caller: the child's waits suspend the whole chain and the
    // caller carries on when the child returns.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation && !(p.state && p.state->stopped)) return p.continuation;
            if (!p.continuation && p.state) p.state->done = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            detail::ReportRoutineException();
            if (state) state->stopped = true;
        }

        Awaiter await_transform(WaitForSeconds w) { return {WaitKind::ScaledTime, w.seconds}; }
        Awaiter await_transform(WaitForSecondsRealtime w) { return {WaitKind::UnscaledTime, w.seconds}; }
        Awaiter await_transform(NextFrame) { return {WaitKind::Frame, 1}; }
        Awaiter await_transform(WaitFrames w) {
            return {WaitKind::Frame, double(w.frames < 1 ? 1 : w.frames)};
        }
        Awaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame, 0}; }
        ConditionAwaiter await_transform(const WaitUntil& w) { return {w.condition}; }
        ConditionAwaiter await_transform(const WaitWhile& w) {
            return {[c = w.condition] { return !c(); }};
        }
        RoutineAwaiter await_transform(const RoutineHandle& h) { return {h.State()}; }
        NestedAwaiter await_transform(Routine&& child) { return {child.handle_}; }
        // A tween: waits until it has completed or been killed.
        template <TweenLike T>
        ConditionAwaiter await_transform(const T& tween) {
            return {[tween] { return !tween.IsActive(); }};
        }
        // An asynchronous operation (a scene load): waits until it reports done.
        template <OperationLike T>
        ConditionAwaiter await_transform(const T& operation) {
            return {[operation] { return !operation || operation->isDone(); }};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, nullptr); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
