#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenRuntime.h"

namespace engine {
namespace {

void Warn(const char* operation, const char* why) {
    Log::Warning(std::string("Tween: ") + operation + " ignored: " + why);
}

// Seconds from callers: negative and not-a-number mean none.
double Seconds(float seconds) {
    return seconds > 0 ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

detail::TweenCore* TweenRef::Live() const {
    return record_ && !record_->killed ? record_->core : nullptr;
}

detail::TweenCore* TweenRef::Configurable(const char* operation) const {
    detail::TweenCore* core = Live();
    if (core && core->parent) {
        Warn(operation, "the tween is inside a sequence; control the sequence");
        return nullptr;
    }
    return core;
}

bool TweenRef::IsActive() const {
    const detail::TweenCore* core = Live();
    return core && !core->state().complete;
}

bool TweenRef::IsPlaying() const {
    detail::TweenCore* core = Live();
    return core && !core->state().complete && !detail::Root(*core).state().paused;
}

bool TweenRef::IsPaused() const {
    detail::TweenCore* core = Live();
    return core && detail::Root(*core).state().paused;
}

bool TweenRef::IsComplete() const {
    return record_ && record_->completed;
}

bool TweenRef::IsSequence() const {
    const detail::TweenCore* core = Live();
    return core && core->state().isSequence;
}

float TweenRef::Duration(bool includeLoops) const {
    const detail::TweenCore* core = Live();
    if (!core) return 0;
    if (!includeLoops) return static_cast<float>(core->state().duration);
    if (core->Infinite()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(core->state().duration * core->loops);
}

float TweenRef::Elapsed(bool includeLoops) const {
    const detail::TweenCore* core = Live();
    if (!core) return 0;
    const detail::TweenState& s = core->state();
    if (!includeLoops) return static_cast<float>(s.position);
    if (s.complete) return static_cast<float>(s.duration * std::max(1, core->loops));
    return static_cast<float>(s.completedLoops * s.duration + s.position);
}

float TweenRef::Delay() const {
    const detail::TweenCore* core = Live();
    return core ? static_cast<float>(core->delay) : 0.0f;
}

int TweenRef::Loops() const {
    const detail::TweenCore* core = Live();
    return core ? core->loops : 0;
}

int TweenRef::CompletedLoops() const {
    const detail::TweenCore* core = Live();
    return core ? core->state().completedLoops : 0;
}

const void* TweenRef::Target() const {
    const detail::TweenCore* core = Live();
    return core ? core->Target() : nullptr;
}

void TweenRef::Kill(bool complete) const {
    detail::TweenCore* core = Configurable("Kill");
    if (!core) return;
    detail::BusyScope busy;  // keeps the tween in memory while its callbacks run
    if (complete) detail::Complete(*core, true);
    detail::Kill(*core, false);
}

void TweenRef::Complete(bool withCallbacks) const {
    detail::TweenCore* core = Configurable("Complete");
    if (!core) return;
    detail::BusyScope busy;
    detail::Complete(*core, withCallbacks);
}

void TweenRef::Pause() const {
    if (detail::TweenCore* core = Configurable("Pause"); core && !core->state().paused) {
        core->state().paused = true;
        ++core->epoch;
    }
}

void TweenRef::Play() const {
    if (detail::TweenCore* core = Configurable("Play")) core->state().paused = false;
}

void TweenRef::TogglePause() const {
    if (IsPaused())
        Play();
    else
        Pause();
}

void TweenRef::SetEaseImpl(Ease ease) const {
    if (detail::TweenCore* core = Live()) core->SetEase(ease);
}

void TweenRef::SetDelayImpl(float seconds) const {
    detail::TweenCore* core = Configurable("SetDelay");
    if (!core || core->state().delayDone) return;  // a delay already waited out stays as it was
    core->delay = Seconds(seconds);
}

void TweenRef::SetLoopsImpl(int loops, LoopType type) const {
    detail::TweenCore* core = Configurable("SetLoops");
    if (!core) return;
    core->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    core->state().loopType = type;
}

void TweenRef::SetUpdateImpl(UpdateType type) const {
    if (detail::TweenCore* core = Configurable("SetUpdate")) core->state().updateType = type;
}

void TweenRef::SetRelativeImpl(bool relative) const {
    detail::TweenCore* core = Live();
    if (core && !core->state().started) core->relative = relative;
}

void TweenRef::SetTargetImpl(const void* id, std::weak_ptr<const void> token) const {
    detail::TweenCore* core = Live();
    if (!core) return;
    detail::TweenLinks& links = core->Links();
    links.target = id;
    core->state().hasTargetToken = !detail::IsUnbound(token);
    links.targetToken = std::move(token);
}

void TweenRef::SetLinkImpl(std::weak_ptr<const void> owner) const {
    detail::TweenCore* core = Live();
    if (!core) return;
    core->state().hasLinkToken = !detail::IsUnbound(owner);
    core->Links().linkToken = std::move(owner);
}

void TweenRef::SetCallbackImpl(std::function<void()> detail::TweenCallbacks::*slot, std::function<void()> f,
                               const char* /*operation*/) const {
    if (detail::TweenCore* core = Live()) core->Callbacks().*slot = std::move(f);
}

// Sequences.

namespace {

detail::SequenceCore* Buildable(detail::TweenCore* core, const char* operation) {
    if (!core || !core->state().isSequence) return nullptr;
    if (core->parent) {
        Warn(operation, "the sequence is nested in another sequence");
        return nullptr;
    }
    if (core->state().started || core->delayElapsed > 0) {
        Warn(operation, "the sequence has already started playing");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(core);
}

}  // namespace

namespace detail {

// Takes `child` out of the engine for `sequence`, when it may be placed there.
std::unique_ptr<TweenCore> TakeForSequence(SequenceCore& sequence, TweenCore* child, const char* operation) {
    if (!child) {
        Warn(operation, "the tween has ended");
        return nullptr;
    }
    if (child == &sequence) {
        Warn(operation, "a sequence cannot hold itself");
        return nullptr;
    }
    if (child->parent) {
        Warn(operation, "the tween is already in a sequence");
        return nullptr;
    }
    if (child->state().started || child->delayElapsed > 0) {
        Warn(operation, "the tween has already started playing");
        return nullptr;
    }
    std::unique_ptr<TweenCore> taken = TakeTopLevel(*child);
    if (!taken) return nullptr;
    if (taken->Infinite()) {
        Warn("SetLoops(-1)", "endless loops inside a sequence play once");
        taken->loops = 1;
    }
    taken->state().paused = false;
    return taken;
}

}  // namespace detail

Sequence& Sequence::Append(const TweenRef& tween) {
    if (auto* seq = Buildable(Live(), "Append"))
        if (auto child = detail::TakeForSequence(*seq, tween.Live(), "Append"))
            seq->Place(seq->state().duration, std::move(child));
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (auto* seq = Buildable(Live(), "Join"))
        if (auto child = detail::TakeForSequence(*seq, tween.Live(), "Join"))
            seq->Place(seq->lastStart, std::move(child));
    return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
    if (auto* seq = Buildable(Live(), "Prepend")) {
        if (auto child = detail::TakeForSequence(*seq, tween.Live(), "Prepend")) {
            seq->Shift(child->FullDuration());
            seq->Place(0, std::move(child));
            // Placed first, so it plays before anything else that starts at 0.
            std::rotate(seq->entries.begin(), seq->entries.end() - 1, seq->entries.end());
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenRef& tween) {
    if (auto* seq = Buildable(Live(), "Insert"))
        if (auto child = detail::TakeForSequence(*seq, tween.Live(), "Insert"))
            seq->Place(Seconds(seconds), std::move(child));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = Buildable(Live(), "AppendInterval")) seq->state().duration += Seconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* seq = Buildable(Live(), "PrependInterval")) seq->Shift(Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Buildable(Live(), "AppendCallback"))
        seq->PlaceCallback(seq->state().duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* seq = Buildable(Live(), "InsertCallback"))
        seq->PlaceCallback(Seconds(seconds), std::move(callback));
    return *this;
}

}  // namespace engine
