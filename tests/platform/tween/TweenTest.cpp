/*
 * Exercises single tweens and delayed calls: timing with delays and loops, the order of callbacks,
 * the ways to end, targets that are destroyed, and changes made from inside a running update.
 * Tests create a tween that writes into a local variable, step the engine, then compare the value,
 * the handle's state and the names left in events. Frames steps by 0.125 s; where the exact step
 * or the split between scaled and unscaled time matters, TweenEngine::Update is called directly.
 * TweenEngine is reached without an instance, so active counts cover the whole engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace engine::testing {
namespace {

// A linear 0 -> 1 tween into `value`.
Tween Linear01(float& value, float seconds) {
    // Both ends are given, so the old content of the variable plays no part and a preset such as
    // -1 stays until the first write. The setter holds a reference, so the variable must outlive
    // the tween.
    return Tweens::Value(
               0.0f, 1.0f, [&value](float v) { value = v; }, seconds)
        .SetEase(Ease::Linear);
}

// The state expected after a number of frames; the frames of one case must ascend, since the test
// steps by the difference.
struct Checkpoint {
    int frames;  // of 0.125 s, counted from the start
    float value;
    bool active;
};

// A loops value of -1 repeats without end, and 0 counts as 1.
struct TimingCase {
    const char* name;
    float duration;
    float delay;
    int loops;
    LoopType loopType;
    std::vector<Checkpoint> checkpoints;
};

class TweenTiming : public TweenFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, FollowsDurationDelayAndLoops) {
    const TimingCase& c = GetParam();
    // Outside the range 0 to 1, so a checkpoint with -1 shows that nothing was written yet.
    float value = -1;
    Tween tween = Linear01(value, c.duration).SetDelay(c.delay).SetLoops(c.loops, c.loopType);
    int frames = 0;
    for (const Checkpoint& point : c.checkpoints) {
        Frames(point.frames - frames);
        frames = point.frames;
        EXPECT_FLOAT_EQ(value, point.value) << c.name << " after " << frames << " frames";
        EXPECT_EQ(tween.IsActive(), point.active) << c.name << " after " << frames << " frames";
    }
}

// A boundary between loops belongs to the next loop: restart reads 0 at frame 8, and 1 only at the
// final end. Endless at frame 41 is 5.125 s, ten loops of 0.5 s and 0.125 s more, so 0.25. Endless
// yoyo at frame 5 is 0.125 s into its way back, so 1 - 0.25 = 0.75; at frame 401 a hundred loops
// have passed, an even number, and it runs forward again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenTiming,
    ::testing::Values(
        TimingCase{"once",
                   1,
                   0,
                   1,
                   LoopType::Restart,
                   {{0, -1, true}, {1, 0.125f, true}, {7, 0.875f, true}, {8, 1, false}}},
        // Nothing is written during the delay; the tween starts where the delay ends.
        TimingCase{"delay",
                   1,
                   0.5f,
                   1,
                   LoopType::Restart,
                   {{3, -1, true}, {4, 0, true}, {6, 0.25f, true}, {12, 1, false}}},
        TimingCase{"restart",
                   1,
                   0,
                   3,
                   LoopType::Restart,
                   {{8, 0, true}, {10, 0.25f, true}, {23, 0.875f, true}, {24, 1, false}}},
        TimingCase{"yoyo even", 1, 0, 2, LoopType::Yoyo, {{8, 1, true}, {10, 0.75f, true}, {16, 0, false}}},
        TimingCase{"yoyo odd", 1, 0, 3, LoopType::Yoyo, {{16, 0, true}, {18, 0.25f, true}, {24, 1, false}}},
        TimingCase{"loops 0 plays once", 1, 0, 0, LoopType::Restart, {{8, 1, false}}},
        TimingCase{"endless", 0.5f, 0, -1, LoopType::Restart, {{41, 0.25f, true}, {400, 0, true}}},
        TimingCase{"endless yoyo",
                   0.5f,
                   0,
                   -1,
                   LoopType::Yoyo,
                   {{2, 0.5f, true}, {5, 0.75f, true}, {401, 0.25f, true}}},
        TimingCase{"zero length", 0, 0, 1, LoopType::Restart, {{1, 1, false}}},
        TimingCase{"zero length loops", 0, 0, 3, LoopType::Yoyo, {{1, 1, false}}}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so the spaces of the case
        // names are replaced. The cast matters because isalnum is undefined for a negative char.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TweenFixture, FloatFrameDeltasEndATweenOnTime) {
    // 18 frames of 1/60 s make 0.3 s; the fade must end on the 18th, not one frame late.
    float value = 0;
    Tween tween = Linear01(value, 0.3f);
    // About 0.283 s: the tolerance that ends the tween on time must not end it a frame early.
    for (int i = 0; i < 17; ++i) TweenEngine::Update(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(tween.IsActive());
    TweenEngine::Update(1.0f / 60, 1.0f / 60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 1.0f);
    // Three frames of 0.1f sum to a hair under 0.3f.
    Tween short3 = Linear01(value, 0.3f);
    for (int i = 0; i < 3; ++i) TweenEngine::Update(0.1f, 0.1f);
    EXPECT_FALSE(short3.IsActive());
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    float value = 2;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1).SetDelay(0.25f);
    tween.SetEase(Ease::Linear);
    Frames(1);
    value = 6;  // changed by someone else during the delay
    Frames(1);  // delay over: start read now
    // A start read at creation would show 2 here, and 2 + 8 * 0.5 = 6 four frames later instead of
    // 6 + 4 * 0.5 = 8.
    EXPECT_FLOAT_EQ(value, 6);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
    Vec3 value{1, 2, 3};
    Tweens::To([&] { return value; }, [&](Vec3 v) { value = v; }, Vec3{10, 0, -1}, 1).SetRelative();
    Frames(8);
    EXPECT_EQ(value, (Vec3{11, 2, 2}));
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndEndsExactly) {
    double value = 0;
    Tween tween = Tweens::Value(
        0.0, 1e30, [&](double v) { value = v; }, 1);
    Frames(4);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75. The size and the double comparison would
    // expose a value carried through float, which cannot hold 1e30 closely enough.
    EXPECT_DOUBLE_EQ(value, 0.75e30);
    Frames(4);
    EXPECT_EQ(value, 1e30);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenFixture, EndValuesAreExactEvenWhereFloatSumsAreNot) {
    // 1.1f + (3.3f - 1.1f) is not 3.3f; a finished tween must still read exactly its end.
    float f = 0;
    Vec3 v;
    engine::Color c;
    Tweens::Value(
        1.1f, 3.3f, [&](float x) { f = x; }, 1);
    Tweens::Value(
        Vec3{1.1f, -0.3f, 0.7f}, Vec3{3.3f, 0.9f, 0.1f}, [&](Vec3 x) { v = x; }, 1);
    Tweens::Value(
        engine::Color{1.1f, -0.3f, 0.7f, 1.1f}, engine::Color{3.3f, 0.9f, 0.1f, 3.3f},
        [&](engine::Color x) { c = x; }, 1);
    Frames(8);
    // EXPECT_FLOAT_EQ would accept an error in the last bits, which is just what is tested here.
    EXPECT_EQ(f, 3.3f);
    EXPECT_EQ(v, (Vec3{3.3f, 0.9f, 0.1f}));
    EXPECT_EQ(c, (engine::Color{3.3f, 0.9f, 0.1f, 3.3f}));
}

TEST_F(TweenFixture, TimeScaleZeroFreezesOnlyScaledTweens) {
    float scaled = 0, unscaled = 0;
    bool scaledCall = false, unscaledCall = false;
    Linear01(scaled, 1);
    Linear01(unscaled, 1).SetUpdate(UpdateType::Unscaled);
    Tweens::DelayedCall(0.25f, [&] { scaledCall = true; });
    Tweens::DelayedCall(
        0.25f, [&] { unscaledCall = true; }, UpdateType::Unscaled);
    for (int i = 0; i < 4; ++i) TweenEngine::Update(0, 0.125f);
    EXPECT_EQ(scaled, 0);  // never even started
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);
    TweenEngine::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenFixture, BadDeltasMoveNothing) {
    float value = 0;
    Linear01(value, 1);
    TweenEngine::Update(-1, -1);
    // NaN added to a clock would stay there for good; the normal frame below gives 0.125, so the
    // bad steps left no trace.
    TweenEngine::Update(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(value, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenFixture, CallbacksOfANormalLifeInOrder) {
    float value = 0;
    Linear01(value, 0.25f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Frames(4);
    // With one update a frame: the first frame starts, the second crosses into loop two and notes
    // the step before its update, the third just updates, the last updates and then ends with
    // step, complete and kill.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "update", "update",
                                                "step", "complete", "kill"}));
}

// One way to end a tween. The anonymous namespace keeps this type apart from the EndCase of
// TransformTweensTest.
struct EndCase {
    const char* name;
    void (*end)(const Tween&);
    float value;  // after the end, from 0.25 of the way
    std::vector<std::string> events;
    bool complete;
};

class TweenEnding : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEnding, EndsWithTheRightValueAndCallbacks) {
    const EndCase& c = GetParam();
    float value = 0;
    Tween tween = Linear01(value, 1)
                      .SetLoops(2)
                      .OnStepComplete(Note("step"))
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
    // A quarter of the first of two loops, so a completion with callbacks has two steps to note.
    Frames(2);
    c.end(tween);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.IsComplete(), c.complete);
    Frames(8);
    EXPECT_FLOAT_EQ(value, c.value) << "an ended tween moves no more";
    EXPECT_EQ(events, c.events);
}

// Complete(false) still reaches 1 and notes the kill, but skips step and complete; Reset drops the
// tween where it is and notes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenEnding,
    ::testing::Values(
        EndCase{"Kill", [](const Tween& t) { t.Kill(); }, 0.25f, {"kill"}, false},
        EndCase{"KillComplete",
                [](const Tween& t) { t.Kill(true); },
                1,
                {"step", "step", "complete", "kill"},
                true},
        EndCase{
            "Complete", [](const Tween& t) { t.Complete(); }, 1, {"step", "step", "complete", "kill"}, true},
        EndCase{"CompleteQuiet", [](const Tween& t) { t.Complete(false); }, 1, {"kill"}, true},
        EndCase{"KillTweensOf",
                [](const Tween& t) {
                    // Static so that its address stays valid after the lambda returns; the lambda
                    // must capture nothing to convert to the function pointer.
                    static const int target = 0;
                    Tween(t).SetTarget(&target);
                    TweenEngine::KillTweensOf(&target);
                },
                0.25f,
                {"kill"},
                false},
        EndCase{"Reset", [](const Tween&) { TweenEngine::Reset(); }, 0.25f, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, CompleteDoesNothingToEndlessLoopsButKillStillEnds) {
    float value = 0;
    Tween tween = Linear01(value, 1).SetLoops(-1).OnComplete(Note("complete"));
    Frames(2);
    // An endless tween has no end to jump to, so this changes nothing; Kill(true) below ends it
    // without the complete note.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenFixture, KillAndCompleteByTarget) {
    int a = 0, b = 0;
    float va = 0, vb = 0, vb2 = 0;
    Linear01(va, 1).SetTarget(&a).OnComplete(Note("a complete"));
    Linear01(vb, 1).SetTarget(&b).OnComplete(Note("b complete"));
    Linear01(vb2, 1).SetTarget(&b).OnComplete(Note("b2 complete"));
    Frames(2);
    EXPECT_TRUE(TweenEngine::IsTweening(&a));
    // Both tweens of b count, and they complete in the order they were made. The one of a is
    // untouched until its own call.
    EXPECT_EQ(TweenEngine::KillTweensOf(&b, true), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"b complete", "b2 complete"}));
    EXPECT_EQ(vb, 1);
    EXPECT_EQ(vb2, 1);
    EXPECT_FALSE(TweenEngine::IsTweening(&b));
    EXPECT_EQ(TweenEngine::CompleteTweensOf(&a, false), 1);
    EXPECT_EQ(va, 1);
    EXPECT_EQ(events.size(), 2u) << "completion without callbacks";
    EXPECT_EQ(TweenEngine::KillTweensOf(&a), 0);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenFixture, PauseAndPlayByHandleAndTarget) {
    float value = 0;
    int target = 0;
    Tween tween = Linear01(value, 1).SetTarget(&target);
    Frames(1);
    tween.Pause();
    // These 4 frames must not count: after Play one frame leads to 0.25, not to 0.75.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(TweenEngine::PauseTweensOf(&target), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    TweenEngine::PlayTweensOf(&target);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.375f);
}

TEST_F(TweenFixture, DestroyedTargetIsKilledSilentlyWithoutATouch) {
    OwnedTarget target;
    Owned* object = target.object.get();
    Tween tween =
        Tweens::To([object] { return object->value; }, [object](float v) { object->value = v; }, 1.0f, 1)
            .SetTarget(object, target.Token())
            .OnUpdate(Note("update"))
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    Frames(1);
    events.clear();
    target.Destroy();  // the getter and setter now point at freed memory
    Frames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenFixture, CompletingOnceTheTargetIsGoneWritesNothing) {
    // The target went after the last update; a completion must not write to it.
    for (bool byTarget : {false, true}) {
        OwnedTarget target;
        Owned* object = target.object.get();
        Tween tween =
            Tweens::To([object] { return object->value; }, [object](float v) { object->value = v; }, 1.0f, 1)
                .SetTarget(object, target.Token())
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
        Frames(1);
        target.Destroy();
        // Both ways ask for a completion, yet with the owner gone they turn into a silent kill: by
        // target it still counts as one, but nothing is noted and IsComplete stays false.
        if (byTarget)
            EXPECT_EQ(TweenEngine::KillTweensOf(object, true), 1);
        else
            tween.Kill(true);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(TweenFixture, NullTargetMatchesNothing) {
    float value = 0;
    Tween tween = Linear01(value, 1);
    // A tween without a target must not match null, or this call would end every tween that never
    // had one set.
    EXPECT_EQ(TweenEngine::KillTweensOf(nullptr), 0);
    EXPECT_FALSE(TweenEngine::IsTweening(nullptr));
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenFixture, LinkedOwnerEndsADelayedCall) {
    OwnedTarget owner;
    Tween call = Tweens::DelayedCall(0.5f, Note("called")).SetLink(owner.Token());
    Frames(2);
    owner.Destroy();
    Frames(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenFixture, DelayedCallFiresOnceAfterItsTime) {
    Tween call = Tweens::DelayedCall(0.5f, Note("called"));
    Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(call.Elapsed(), 0.375f);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"called"});
    Frames(8);
    EXPECT_EQ(events.size(), 1u);
    Tween cancelled = Tweens::DelayedCall(0.25f, Note("cancelled"));
    cancelled.Kill();
    Frames(4);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenFixture, CallbackKillingItsOwnTweenStopsItThere) {
    float value = 0;
    Tween tween;
    tween = Linear01(value, 1).OnUpdate([&] {
        if (value >= 0.25f) tween.Kill();
    });
    tween.OnKill(Note("kill"));
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(TweenFixture, CallbackReplacingItselfWhileRunning) {
    float value = 0;
    Tween tween;
    tween = Linear01(value, 1).OnUpdate([&] {
        events.push_back("first");
        tween.OnUpdate(Note("second"));  // destroys the running callback's slot content
    });
    // The running callback must stay whole until it returns; the replacement takes over from the
    // next update, so each name appears once.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenFixture, CallbackKillingAnotherTweenOfTheSameTarget) {
    int target = 0;
    float first = 0, second = 0;
    // Made first, so updated first in each pass: in frame 2 it completes and kills the other
    // before its turn.
    Linear01(first, 0.25f).SetTarget(&target).OnComplete([&] { TweenEngine::KillTweensOf(&target); });
    Tween other = Linear01(second, 1).SetTarget(&target).OnKill(Note("other killed"));
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(second, 0.125f) << "killed before its update of the frame in which the first completed";
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"other killed"});
}

TEST_F(TweenFixture, TweenMadeInACallbackStartsNextFrameFromTheValueThen) {
    float value = 0;
    Tween next;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .OnComplete([&] {
            next = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.25f)
                       .SetEase(Ease::Linear);
        });
    Frames(2);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(next.IsActive());
    // The new tween was made inside frame 2 and has not moved in that pass; the next frame reads 1
    // as its start and gives 1 + 1 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(next.Elapsed(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.5f);
}

TEST_F(TweenFixture, ResetFromACallbackIsSafe) {
    float a = 0, b = 0;
    Linear01(a, 1).OnUpdate([] { TweenEngine::Reset(); });
    Tween second = Linear01(b, 1);
    // The reset empties the engine in the middle of the first pass, before b's turn; the second
    // frame has nothing left to move.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.125f);
    EXPECT_EQ(b, 0) << "killed by the reset before its turn";
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenFixture, HandlesStaySafeAfterTheTweenIsGone) {
    float value = 0;
    Tween done = Linear01(value, 0.125f);
    Tween killed = Linear01(value, 1);
    Tween empty;
    killed.Kill();
    Frames(2);  // both freed by now
    // A finished, a killed and a never assigned handle have to answer alike here; calls and
    // setters on them do nothing and still chain.
    for (const Tween& t : {done, killed, empty}) {
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsPlaying());
        t.Kill(true);
        t.Complete();
        t.Pause();
        Tween(t).SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("never"));
        EXPECT_EQ(t.Duration(), 0);
    }
    EXPECT_TRUE(done.IsComplete());
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_TRUE(events.empty());
}

// More tweens than one block of the engine's update list holds, so that freeing some moves the rest
// across blocks.
constexpr int kManyTweens = 1500;

TEST_F(TweenFixture, TweensMovedByTheFreeingOfOthersKeepTheirValuesHandlesAndOrder) {
    // Sized once, so the pointers and references the setters keep stay valid.
    std::vector<float> values(kManyTweens);
    std::vector<Tween> tweens;
    int bigWrites = 0;
    for (int i = 0; i < kManyTweens; ++i) {
        float* out = &values[i];
        if (i % 3 == 0) {  // a setter too big to be kept beside the tween's state
            tweens.push_back(Tweens::Value(
                                 0.0f, 1.0f,
                                 [out, &bigWrites](float v) {
                                     *out = v;
                                     ++bigWrites;
                                 },
                                 1)
                                 .SetEase(Ease::Linear));
        } else {
            tweens.push_back(Linear01(values[i], 1));
        }
    }
    // Two tweens write the same variable and the later made one wins: 2 * 0.375 = 0.75. Were the
    // order lost when tweens move, 0.375 could show instead.
    float shared = 0, first = 0, second = 0;
    Linear01(shared, 1);
    Tweens::Value(
        0.0f, 2.0f, [&shared](float v) { shared = v; }, 1)
        .SetEase(Ease::Linear);  // made last, so it writes last
    Tweens::NewSequence().Append(Linear01(first, 0.25f)).Append(Linear01(second, 0.25f));
    Frames(1);
    for (int i = 0; i < kManyTweens; i += 2) tweens[i].Kill();  // each kill frees at once
    tweens[1].Pause();
    Frames(2);
    for (int i = 0; i < kManyTweens; ++i) {
        const bool killed = i % 2 == 0;
        const float expected = killed || i == 1 ? 0.125f : 0.375f;
        EXPECT_FLOAT_EQ(values[i], expected) << i;
        EXPECT_EQ(tweens[i].IsActive(), !killed) << i;
        if (!killed) EXPECT_FLOAT_EQ(tweens[i].Elapsed(), expected) << i;
    }
    // 500 writes in the first frame, then 250 in each of the next two: of the multiples of 3, the
    // odd ones survive, one in 6 of all indices. The paused tween 1 is not among them.
    EXPECT_EQ(bigWrites, kManyTweens / 3 + 2 * (kManyTweens / 6)) << "each live one once a frame";
    EXPECT_TRUE(tweens[1].IsPaused());
    EXPECT_FLOAT_EQ(shared, 0.75f);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenFixture, ManyTweensMadeByACallbackLeaveTheRunningStepIntact) {
    float value = 0;
    std::vector<float> made(kManyTweens);
    Tween maker = Linear01(value, 1).OnUpdate([&] {
        // 0.125 is exact in binary, so the comparison holds, and in the first frame alone; the new
        // tweens are made once.
        if (value == 0.125f)
            for (float& m : made) Linear01(m, 1);
    });
    maker.OnStepComplete(Note("step"));
    Frames(1);
    EXPECT_EQ(TweenEngine::ActiveCount(), static_cast<std::size_t>(kManyTweens) + 1);
    EXPECT_EQ(made.back(), 0) << "tweens made during a pass first move on the next";
    // Frame 8 completes the maker; those it made are one frame behind at 7 * 0.125 = 0.875.
    Frames(7);
    EXPECT_EQ(value, 1);
    EXPECT_FLOAT_EQ(made.front(), 0.875f);
    EXPECT_FLOAT_EQ(made.back(), 0.875f);
    EXPECT_EQ(events, std::vector<std::string>{"step"});
}

TEST_F(TweenFixture, ElapsedAndDurationQueries) {
    float value = 0;
    Tween tween = Linear01(value, 1).SetLoops(3).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1);
    EXPECT_FLOAT_EQ(tween.Duration(true), 3);
    EXPECT_FLOAT_EQ(tween.Delay(), 0.5f);
    // 1.75 s less the 0.5 s delay leaves 1.25 s: one loop done and 0.25 s of the next. Neither
    // form of Elapsed counts the delay.
    Frames(4 + 10);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(true), 1.25f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_EQ(Linear01(value, 1).SetLoops(-1).Duration(true), std::numeric_limits<float>::infinity());
}

TEST_F(TweenFixture, HugeStepOverTinyEndlessLoopsStaysBounded) {
    int steps = 0;
    float value = 0;
    Linear01(value, 1e-6f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    TweenEngine::Update(100, 100);
    // The step spans about 100 million loops. Noting each one would stall the frame, so the count
    // has to be capped, with the value still in range.
    EXPECT_LE(steps, 2000);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 1);
}

}  // namespace
}  // namespace engine::testing
