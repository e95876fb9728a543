/*
 * Builds sequences of tweens, intervals and callbacks, steps them through time and checks where
 * each part lands on the timeline. Frames moves the engine in steps of 0.125 s, so an expected
 * value follows from the frame count and the place of the tween. Setters write into floats and
 * callbacks leave names in events, which records their order. A sequence takes new parts until its
 * first update, and the tweens placed in it are controlled through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// A linear tween of `value` from what it holds when the tween starts to `end`.
Tween LinearTo(float& value, float end, float seconds) {
    // Getter and setter hold a reference, so the float must outlive the tween.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear);
}

class SequenceFixture : public TweenFixture {
  protected:
    // LinearTo reads its start from the variable, so tests set the ones they animate to 0 before
    // the tween starts; from -1 the expected fractions would not hold.
    float a = -1, b = -1, c = -1;
};

TEST_F(SequenceFixture, AppendJoinIntervalAndCallbackTiming) {
    a = b = c = 0;
    Sequence seq = Tweens::NewSequence()
                       .Append(LinearTo(a, 1, 1))
                       .Join(LinearTo(b, 1, 0.5f))
                       .AppendInterval(0.5f)
                       .Append(LinearTo(c, 1, 1))
                       .AppendCallback(Note("callback"))
                       .OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f) << "joined: starts with the tween before it";
    // 1 s in total. The interval follows the end of a, the longer of the joined pair, so c waits
    // until 1.5 s.
    Frames(6);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    Frames(6);  // 1.75 s: the interval is over at 1.5 s
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_TRUE(events.empty());
    Frames(6);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(events, (Strings{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, PrependPrependIntervalAndInsert) {
    a = b = c = 0;
    // Prepend and PrependInterval shift what is already placed: a moves to 0.5 s, then b and a
    // move 0.25 s further. Insert takes an absolute time and shifts nothing.
    Tweens::NewSequence()
        .Append(LinearTo(a, 1, 1))
        .Prepend(LinearTo(b, 1, 0.5f))
        .PrependInterval(0.25f)
        .Insert(0, LinearTo(c, 1, 0.25f));
    // c 0 .. 0.25, b 0.25 .. 0.75, a 0.75 .. 1.75
    Frames(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceFixture, PrependedTweenPlaysBeforeOthersAtTheSameStart) {
    a = 0;
    // The zero-length tween takes no room, so both start at 0 s. With 2 set first, one frame gives
    // 2 + 3 * 0.125 = 2.375; the other order would start from 0.
    Tweens::NewSequence().Append(LinearTo(a, 5, 1)).Prepend(LinearTo(a, 2, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(a, 2.375f) << "the instant tween sets 2 before the other reads its start";
}

TEST_F(SequenceFixture, NestedStartValuesAreReadWhenReached) {
    a = 0;
    Tweens::NewSequence().Append(LinearTo(a, 1, 0.5f)).Append(LinearTo(a, 3, 0.5f));
    Frames(4);
    EXPECT_FLOAT_EQ(a, 1);
    // Halfway through the second tween: 1 + 2 * 0.5 = 2. A start read while building would be 0
    // and give 1.5.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 2) << "the second tween starts where the first ended";
    Frames(2);
    EXPECT_FLOAT_EQ(a, 3);
}

TEST_F(SequenceFixture, RestartLoopsRewindToTheStartValues) {
    a = 0;
    Sequence seq = Tweens::NewSequence()
                       .Append(LinearTo(a, 1, 0.5f))
                       .Append(LinearTo(a, 2, 0.5f))
                       .AppendCallback(Note("end"))
                       .SetLoops(2)
                       .OnStepComplete(Note("step"));
    Frames(6);
    EXPECT_FLOAT_EQ(a, 1.5f);
    // Exactly 1 s belongs to the second loop already, so a is back at 0 instead of resting at 2
    // for a frame.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0) << "second loop starts from the first tween's start";
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_EQ(events, (Strings{"end", "step", "end", "step"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, YoyoLoopsPlayBackwardAndCallbacksFireBothWays) {
    a = 0;
    Tweens::NewSequence()
        .InsertCallback(0, Note("start"))
        .Append(LinearTo(a, 1, 0.5f))
        .Append(LinearTo(a, 2, 0.5f))
        .AppendCallback(Note("end"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("complete"));
    Frames(8);
    EXPECT_FLOAT_EQ(a, 2);
    // Backward from the turn at 1 s: 1.25 s plays the position 0.75 s, where a is 1.5.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 1.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.75f);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0);
    // The callback at the turning point fires once for both passes, the one at 0 s when leaving it
    // and again on return.
    EXPECT_EQ(events, (Strings{"start", "end", "start", "complete"}));
}

TEST_F(SequenceFixture, NestedSequencesKeepTheirTimeline) {
    a = b = 0;
    Sequence inner = Tweens::NewSequence().Append(LinearTo(a, 1, 0.5f)).AppendCallback(Note("inner"));
    Sequence outer = Tweens::NewSequence()
                         .AppendInterval(0.25f)
                         .Append(inner)
                         .Append(LinearTo(b, 1, 0.25f))
                         .OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(2);
    EXPECT_EQ(events, Strings{"inner"});
    EXPECT_FLOAT_EQ(b, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (Strings{"inner", "outer"}));
    EXPECT_TRUE(inner.IsComplete());
}

TEST_F(SequenceFixture, SequenceEaseWarpsItsTimeline) {
    a = 0;
    Tweens::NewSequence().Append(LinearTo(a, 1, 1)).SetEase(Ease::InQuad);
    // Half the time eased by InQuad is 0.5 * 0.5 = 0.25 of the timeline, which the linear nested
    // tween then shows.
    Frames(4);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceFixture, CompleteRunsEverythingToTheEndInOrder) {
    a = b = 0;
    Tween first = LinearTo(a, 1, 1).OnComplete(Note("a"));
    Sequence seq = Tweens::NewSequence()
                       .Append(first)
                       .AppendCallback(Note("callback"))
                       .Append(LinearTo(b, 5, 1).OnComplete(Note("b")))
                       .OnComplete(Note("sequence"))
                       .OnKill(Note("kill"));
    Frames(2);
    // Called at 0.25 s, it has to pass through the rest in timeline order, so the notes come as
    // they would in normal play.
    seq.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(events, (Strings{"a", "callback", "b", "sequence", "kill"}));
    EXPECT_TRUE(first.IsComplete());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, KillEndsTheNestedTweensToo) {
    a = 0;
    Tween nested = LinearTo(a, 1, 1).OnKill(Note("nested kill"));
    Sequence seq = Tweens::NewSequence().Append(nested).OnKill(Note("kill"));
    Frames(2);
    seq.Kill();
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(events, (Strings{"kill", "nested kill"}));
    Frames(4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(SequenceFixture, DestroyedNestedTargetKillsTheSequenceSilently) {
    OwnedTarget target;
    Owned* object = target.object.get();
    Tween nested =
        Tweens::To([object] { return object->value; }, [object](float v) { object->value = v; }, 1.0f, 1)
            .SetTarget(object, target.Token());
    a = 0;
    Sequence seq = Tweens::NewSequence()
                       .Append(LinearTo(a, 1, 0.5f))
                       .Append(nested)
                       .OnComplete(Note("complete"))
                       .OnKill(Note("kill"));
    Frames(2);
    target.Destroy();  // before the sequence reaches the tween
    // These 2 s exceed the 1.25 s left of the timeline, so a sequence still alive would finish and
    // leave a note.
    Frames(16);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f) << "nothing moves after the kill";
}

TEST_F(SequenceFixture, CallbackKillingItsSequenceStopsIt) {
    a = b = 0;
    // Declared first because the callback captures the handle by reference and uses it only after
    // the assignment below.
    Sequence seq;
    seq = Tweens::NewSequence()
              .Append(LinearTo(a, 1, 0.25f))
              .AppendCallback([&] { seq.Kill(); })
              .Append(LinearTo(b, 1, 0.25f))
              .OnUpdate(Note("update"))
              .OnComplete(Note("complete"));
    // The first frame notes an update; the second reaches the callback at 0.25 s, and b never
    // starts.
    Frames(8);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(events, Strings{"update"}) << "no update in the frame that killed it";
}

TEST_F(SequenceFixture, CallbacksOnlySequenceFiresOnItsFirstUpdate) {
    Sequence seq = Tweens::NewSequence().AppendCallback(Note("one")).AppendCallback(Note("two"));
    EXPECT_TRUE(events.empty()) << "nothing runs while building";
    Frames(1);
    EXPECT_EQ(events, (Strings{"one", "two"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, UnscaledSequenceRunsAtTimeScaleZero) {
    a = b = 0;
    Tweens::NewSequence().Append(LinearTo(a, 1, 1)).SetUpdate(UpdateType::Unscaled);
    Tweens::NewSequence().Append(LinearTo(b, 1, 1));
    // The first argument is the scaled delta, the second the unscaled one; 0 for the first stands
    // for a paused game.
    for (int i = 0; i < 4; ++i) TweenEngine::Update(0, 0.125f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
}

TEST_F(SequenceFixture, DelayOfTheSequenceAndOfANestedTween) {
    a = b = 0;
    Tweens::NewSequence()
        .Append(LinearTo(a, 1, 0.5f).SetDelay(0.25f))
        .Append(LinearTo(b, 1, 0.5f))
        .SetDelay(0.5f);
    Frames(6);  // sequence delay 0.5, nested delay 0.25
    EXPECT_EQ(a, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // 1.25 s: the nested delay counts toward the length of its tween, so b begins at 0.75 s of the
    // timeline and is still 0.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceFixture, BuildingRulesAreEnforced) {
    LogCapture log;
    a = b = 0;
    Tween started = LinearTo(a, 1, 1);
    Tween fresh = LinearTo(b, 1, 1);
    Sequence seq = Tweens::NewSequence().Append(fresh);
    Tweens::NewSequence().Append(fresh);  // already placed
    seq.Append(seq);                      // itself
    Frames(1);
    seq.Append(LinearTo(c, 1, 1));  // the sequence has started
    Tweens::NewSequence().Append(started);
    fresh.Kill();  // nested tweens are controlled through their sequence
    fresh.Pause();
    // One warning each for the second placement, the self-append, the append after the start, the
    // append of a running tween, Kill and Pause.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
    Frames(1);
    EXPECT_FLOAT_EQ(b, 0.25f) << "the nested tween still plays";
    EXPECT_TRUE(started.IsActive());
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
}

}  // namespace
}  // namespace engine::testing
