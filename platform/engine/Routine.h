#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Time.h"

namespace engine {

class Component;
class Routine;

enum class WaitKind : std::uint8_t { None, Frame, ScaledTime, UnscaledTime, EndOfFrame, Condition, Routine };

// A handle on a started routine; safe to keep after the routine has ended, and after its world has
// gone. Two handles are equal when they name the same start of a routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

  private:
    friend class World;
    friend class Component;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    // Its owner while it runs, else null.
    Component* Owner() const;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // a slot's generations start at 1, so a default handle names none
};

// What the frame's scan reads of one started routine; its world keeps these side by side in start
// order. The rest (owner, root frame) sits in the slot its handles name.
struct RoutineRecord {
    std::coroutine_handle<> leaf;  // the waiting frame; null once ended
    std::int64_t frame = 0;        // the frame from which the wait may end
    // What the wait needs besides its frame. A condition or a routine waited on is held by the waiting
    // frame's awaiter, which lives as long as the wait.
    union {
        double until = 0;  // timed waits: the clock value to reach
        std::function<bool()>* condition;
        const RoutineHandle* other;
    };
    std::uint32_t slot = 0;  // kEnded once it has ended and its slot is free
    // What it waits for: None while it runs (its frames stay until it suspends) and once it has ended.
    WaitKind kind = WaitKind::None;
    bool done = false;  // its root frame returned
    bool stopped = false;

    static constexpr std::uint32_t kEnded = static_cast<std::uint32_t>(-1);
    bool ended() const { return slot == kEnded; }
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

namespace detail {
// The record of the routine a world is resuming: a wait that suspends the routine fills it in. Saved
// and restored around each resumption, since a running routine may start another.
extern RoutineRecord* resuming;

// Fills in the record for a suspension, counted from the current frame and clock value: the world
// that resumed the routine adds them once it has suspended.
inline void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double amount) {
    RoutineRecord& record = *resuming;
    record.leaf = leaf;
    record.kind = kind;
    if (kind == WaitKind::Frame) {
        record.frame = static_cast<std::int64_t>(amount);
    } else {
        record.frame = 1;
        record.until = amount;
    }
}
inline void SuspendOn(std::coroutine_handle<> leaf, std::function<bool()>& condition) {
    RoutineRecord& record = *resuming;
    record.leaf = leaf;
    record.kind = WaitKind::Condition;
    record.frame = 1;
    record.condition = &condition;
}
inline void SuspendOnRoutine(std::coroutine_handle<> leaf, const RoutineHandle& other) {
    RoutineRecord& record = *resuming;
    record.leaf = leaf;
    record.kind = WaitKind::Routine;
    record.frame = 0;
    record.other = &other;
}
void SuspendToEndOfFrame(std::coroutine_handle<> leaf);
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
                detail::SuspendToEndOfFrame(h);
            else
                detail::Suspend(h, kind, amount);
        }
        void await_resume() const noexcept {}
    };
    struct ConditionAwaiter {
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) { detail::SuspendOn(h, condition); }
        void await_resume() const noexcept {}
    };
    struct RoutineAwaiter {
        RoutineHandle other;
        bool await_ready() const { return !other.IsRunning(); }
        void await_suspend(Handle h) const { detail::SuspendOnRoutine(h, other); }
        void await_resume() const noexcept {}
    };
    // Runs a child routine inside the caller: the child's waits suspend the whole chain and the
    // caller carries on when the child returns.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            const promise_type& p = h.promise();
            RoutineRecord& record = *detail::resuming;
            if (p.continuation && !record.stopped) return p.continuation;
            if (!p.continuation) record.done = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    // A frame runs only inside its world's resumption of its routine, which tells it its record.
    struct promise_type {
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            detail::ReportRoutineException();
            detail::resuming->stopped = true;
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
        RoutineAwaiter await_transform(const RoutineHandle& h) { return {h}; }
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
