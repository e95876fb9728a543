/*
 * Exercises coroutines hosted by a component: when they first run, what their waits resume on, how
 * they end and what their handles report afterwards. Small Routine functions append to a list of
 * steps or bump a tick counter; a test starts them on an Owner, advances the world by frames or by
 * time, and compares the result. StartCoroutine runs the body up to its first wait straight away,
 * so counts include work done before the first frame. Lists and counters are passed by reference
 * and must outlive the routine's last resumption.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

class Owner : public Component {};

struct Fixture : ::testing::Test {
    World world;
    // Must stay below world: members are initialised in declaration order, and the object needs a
    // world to be created in.
    Owner& owner = GameObject::Create("Owner").AddComponent<Owner>();
    std::vector<std::string> steps;
    static constexpr float kDt = 1.0f / 60.0f;
};

Routine Counter(std::vector<std::string>& steps) {
    steps.push_back("start");
    co_await NextFrame{};
    steps.push_back("frame");
    co_await WaitForSeconds{0.5f};
    steps.push_back("half second");
}

TEST_F(Fixture, RunsSynchronouslyToItsFirstWait) {
    owner.StartCoroutine(Counter(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    world.Step(kDt);
    EXPECT_EQ(steps.size(), 2u);
    // The half second starts at the first frame: 0.45 s falls short of it, and the further 0.1 s
    // makes 0.55 s and passes it.
    world.RunFor(0.45);
    EXPECT_EQ(steps.size(), 2u);
    world.RunFor(0.1);
    EXPECT_EQ(steps.back(), "half second");
}

Routine WaitBoth(std::vector<std::string>& steps) {
    co_await WaitForSeconds{1};
    steps.push_back("scaled");
}
Routine WaitReal(std::vector<std::string>& steps) {
    co_await WaitForSecondsRealtime{1};
    steps.push_back("unscaled");
}

TEST_F(Fixture, TimeScaleZeroFreezesScaledWaitsOnly) {
    owner.StartCoroutine(WaitBoth(steps));
    owner.StartCoroutine(WaitReal(steps));
    Time::SetTimeScale(0);
    world.RunFor(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1);
    // The scaled wait made no progress during the 3 s at scale 0, so it still needs its whole
    // second; the extra 0.05 s leaves room for frame steps.
    world.RunFor(1.05);
    EXPECT_EQ(steps, (std::vector<std::string>{"unscaled", "scaled"}));
}

// Ticks once on start and once per resumption, so three frames after a start the count is 4.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

struct StopCase {
    const char* name;
    std::function<void(Owner&, RoutineHandle&)> stop;
};

TEST_F(Fixture, StopsByHandleByOwnerAndWithItsObject) {
    const std::vector<StopCase> cases = {
        {"by handle", [](Owner& o, RoutineHandle& h) { o.StopCoroutine(h); }},
        {"stop all", [](Owner& o, RoutineHandle&) { o.StopAllCoroutines(); }},
        {"deactivate", [](Owner& o, RoutineHandle&) { o.gameObject().SetActive(false); }},
        {"destroy", [](Owner& o, RoutineHandle&) { GameObject::Destroy(o.gameObject()); }},
    };
    for (const auto& c : cases) {
        Owner& o = GameObject::Create(c.name).AddComponent<Owner>();
        // The routine refers to this local, so it must have ended before the loop moves to the
        // next case.
        int ticks = 0;
        RoutineHandle h = o.StartCoroutine(Forever(ticks));
        world.RunFrames(3);
        EXPECT_EQ(ticks, 4) << c.name;
        c.stop(o, h);
        world.RunFrames(3);
        // Allows one tick after the stop; what matters is that the count then stays put for three
        // more frames.
        EXPECT_LE(ticks, 5) << c.name;
        const int after = ticks;
        world.RunFrames(3);
        EXPECT_EQ(ticks, after) << c.name;
        EXPECT_FALSE(h.IsRunning()) << c.name;
    }
}

TEST_F(Fixture, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    owner.StartCoroutine(Forever(ticks));
    owner.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Fixture, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    owner.gameObject().SetActive(false);
    int ticks = 0;
    RoutineHandle h = owner.StartCoroutine(Forever(ticks));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

Routine Child(std::vector<std::string>& steps) {
    steps.push_back("child start");
    co_await WaitFrames{2};
    steps.push_back("child end");
}
Routine Parent(std::vector<std::string>& steps) {
    steps.push_back("parent start");
    co_await Child(steps);
    steps.push_back("parent end");
}

TEST_F(Fixture, AwaitingAnotherRoutineRunsItInside) {
    owner.StartCoroutine(Parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    // Child ends on the second frame and Parent goes on in that same frame, with no frame lost on
    // the hand-over.
    world.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine WaitFor(RoutineHandle other, std::vector<std::string>& steps) {
    co_await other;
    steps.push_back("other ended");
}

TEST_F(Fixture, WaitsForAStartedRoutineEvenWhenItIsStopped) {
    int ticks = 0;
    RoutineHandle forever = owner.StartCoroutine(Forever(ticks));
    owner.StartCoroutine(WaitFor(forever, steps));
    world.RunFrames(3);
    EXPECT_TRUE(steps.empty());
    // Stopping counts as ending for a waiter; otherwise WaitFor would hang, since Forever never
    // returns.
    owner.StopCoroutine(forever);
    world.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"other ended"}));
}

Routine Until(bool& flag, std::vector<std::string>& steps) {
    co_await WaitUntil{[&] { return flag; }};
    steps.push_back("until");
    co_await WaitWhile{[&] { return flag; }};
    steps.push_back("while");
}

TEST_F(Fixture, ConditionWaits) {
    bool flag = false;
    owner.StartCoroutine(Until(flag, steps));
    world.RunFrames(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    // The first wait ends, and the true flag then holds WaitWhile, so no further step is logged.
    world.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"until"}));
    flag = false;
    world.RunFrames(1);
    EXPECT_EQ(steps.size(), 2u);
}

Routine EndOfFrames(std::vector<std::int64_t>& frames) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitForEndOfFrame{};
        frames.push_back(Time::FrameCount());
    }
}

TEST_F(Fixture, EndOfFrameWaitsOncePerFrame) {
    std::vector<std::int64_t> frames;
    owner.StartCoroutine(EndOfFrames(frames));
    world.RunFrames(4);
    // Started before frame 1, it resumes at the end of frames 1, 2 and 3; the fourth frame finds
    // it finished.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

// Waits of every kind, then an end of frame: what it resumes after, in order.
Routine Waits(std::string name, int kind, std::vector<std::string>& steps) {
    if (kind == 0) co_await NextFrame{};
    if (kind == 1) co_await WaitForSeconds{0};
    if (kind == 2) co_await WaitUntil([] { return true; });
    steps.push_back(name);
    co_await WaitForEndOfFrame{};
    steps.push_back(name + " at end");
    co_await NextFrame{};
    steps.push_back(name + " again");
}

TEST_F(Fixture, RoutinesResumeInStartOrderWhateverTheyWaitFor) {
    // Started in the frame, after a frame in which nothing waited for its end.
    world.Step(kDt);
    // Started as kinds 2, 0, 1, so resuming them grouped by kind in numeric order would give a
    // different list. The first frame logs the names and then the ends; the second logs the rest.
    owner.StartCoroutine(Waits("condition", 2, steps));
    owner.StartCoroutine(Waits("frame", 0, steps));
    owner.StartCoroutine(Waits("seconds", 1, steps));
    world.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"condition", "frame", "seconds", "condition at end",
                                               "frame at end", "seconds at end", "condition again",
                                               "frame again", "seconds again"}));
}

Routine StopsItself(Owner& owner, std::vector<std::string>& steps) {
    steps.push_back("before");
    // Called from inside the running body, so the stop takes hold when the body next suspends, and
    // the line after the wait never runs.
    owner.StopAllCoroutines();
    co_await NextFrame{};
    steps.push_back("after");
}

TEST_F(Fixture, ARoutineThatStopsItselfEndsAtItsNextWait) {
    owner.StartCoroutine(StopsItself(owner, steps));
    world.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
}

Routine Throws() {
    co_await NextFrame{};
    // Thrown after a wait, so it surfaces while the world steps, not in StartCoroutine.
    throw std::runtime_error("boom");
}

TEST_F(Fixture, AnExceptionStopsTheRoutineAndIsLogged) {
    LogCapture log;
    RoutineHandle h = owner.StartCoroutine(Throws());
    world.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(Fixture, DelayedCallsRunOnScaledTimeAndCancel) {
    int calls = 0;
    owner.Invoke([&] { ++calls; }, 0.5f);
    owner.Invoke([&] { calls += 10; }, 1.0f);
    world.RunFor(0.6);
    // At 0.6 s the 0.5 s call has added 1; the 1.0 s call would make it 11.
    EXPECT_EQ(calls, 1);
    int ticks = 0;
    owner.StartCoroutine(Forever(ticks));
    owner.CancelInvoke();
    world.RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(ticks, 30) << "cancel leaves other routines running";
}

}  // namespace

namespace {

Routine UntilShared(std::shared_ptr<bool> flag, std::vector<std::string>& steps) {
    for (int i = 0; i < 2; ++i) {
        // The condition holds its own copy of the pointer, so a copy kept after the wait would
        // show in the use count the test checks.
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("until");
        co_await NextFrame{};
    }
}

TEST_F(Fixture, ConditionsMayOwnWhatTheyCapture) {
    auto flag = std::make_shared<bool>(false);
    owner.StartCoroutine(UntilShared(flag, steps));
    world.RunFrames(2);
    *flag = true;
    world.RunFrames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"until", "until"}));
    EXPECT_EQ(flag.use_count(), 1) << "the condition is released once the wait ends";
}

}  // namespace

namespace {

// Routines live in records side by side, in blocks; ended ones are dropped and the rest move up.
Routine Numbered(int id, int frames, std::vector<int>& resumed) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        resumed.push_back(id);
    }
}

TEST_F(Fixture, HandlesAndStartOrderSurviveDroppingEndedRoutinesAcrossBlocks) {
    constexpr int kCount = 700;  // more than one block of records
    std::vector<int> resumed;
    std::vector<RoutineHandle> handles;
    for (int id = 0; id < kCount; ++id)
        handles.push_back(owner.StartCoroutine(Numbered(id, id % 3 == 0 ? 1 : 1000, resumed)));
    world.Step(kDt);  // every third ends; the others move up in its place
    resumed.clear();
    std::vector<RoutineHandle> later;  // they take the freed slots
    for (int id = kCount; id < kCount + 50; ++id)
        later.push_back(owner.StartCoroutine(Numbered(id, 1000, resumed)));
    // Some of these have already ended, such as 21, and a later routine may hold their slot; a
    // stale handle must not stop it.
    for (int id = 0; id < kCount; id += 7) owner.StopCoroutine(handles[static_cast<size_t>(id)]);
    world.Step(kDt);

    std::vector<int> expected;
    // Id 1 stays, 3 ended after its one frame, 7 was stopped, and ids from 700 up are the later
    // ones.
    for (int id = 0; id < kCount + 50; ++id)
        if (id >= kCount || (id % 3 != 0 && id % 7 != 0)) expected.push_back(id);
    EXPECT_EQ(resumed, expected) << "start order, whatever moved";
    for (int id = 0; id < kCount; ++id)
        EXPECT_EQ(handles[static_cast<size_t>(id)].IsRunning(), id % 3 != 0 && id % 7 != 0) << id;
    for (const RoutineHandle& h : later) {
        EXPECT_TRUE(h.IsRunning());
        EXPECT_TRUE(std::find(handles.begin(), handles.end(), h) == handles.end())
            << "a reused slot names a new routine";
    }
}

Routine Starter(Owner& owner, int& ticks, std::vector<std::string>& steps) {
    co_await NextFrame{};
    steps.push_back("starter");
    owner.StartCoroutine(Forever(ticks));  // its record opens a new block while this one runs
    co_await NextFrame{};
    steps.push_back("starter again");
}

TEST_F(Fixture, ARoutineStartedByARunningOneJoinsTheEndWhileTheRunningOneKeepsItsRecord) {
    int ticks = 0;
    for (int i = 0; i < 255; ++i) owner.StartCoroutine(Forever(ticks));  // a block of records but one
    const RoutineHandle starter = owner.StartCoroutine(Starter(owner, ticks, steps));
    ticks = 0;
    world.Step(kDt);
    EXPECT_EQ(steps, (std::vector<std::string>{"starter"}));
    EXPECT_EQ(ticks, 255 + 1) << "the new one ran to its first wait, and waits for the next frame";
    world.Step(kDt);
    EXPECT_EQ(steps, (std::vector<std::string>{"starter", "starter again"}));
    // 256 in the first step and 256 in the second, where the new routine resumes like the others.
    EXPECT_EQ(ticks, 2 * 256);
    EXPECT_FALSE(starter.IsRunning());
}

// A local of this type lives in the coroutine frame, so its destructor notes the moment the frame
// is destroyed.
struct Guard {
    std::vector<std::string>& steps;
    ~Guard() { steps.push_back("frame destroyed"); }
};

Routine StoppedByItsCondition(Owner& owner, RoutineHandle& self, std::vector<std::string>& steps) {
    Guard guard{steps};
    co_await WaitUntil{[&] {
        // Destroys the coroutine frame while the condition is still running, so the condition must
        // outlive the frame to log the next step; its true result no longer resumes anything.
        owner.StopCoroutine(self);
        steps.push_back("asked");
        return true;
    }};
    steps.push_back("resumed");
}

TEST_F(Fixture, AConditionThatStopsItsRoutineEndsItAtOnce) {
    RoutineHandle self;
    // The routine takes self by reference before it is assigned, which works because the condition
    // is first asked in a later frame.
    self = owner.StartCoroutine(StoppedByItsCondition(owner, self, steps));
    world.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame destroyed", "asked"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST(RoutineHandle, OutlivesItsWorldAndComparesByRoutine) {
    RoutineHandle kept, copy;
    {
        World other;
        Owner& o = GameObject::Create("O").AddComponent<Owner>();
        int ticks = 0;
        kept = o.StartCoroutine(Forever(ticks));
        copy = kept;
        EXPECT_TRUE(kept.IsRunning());
        EXPECT_EQ(kept, copy);
        EXPECT_NE(kept, RoutineHandle());
    }
    // The world is gone, so the handle must answer without reaching into it.
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

}  // namespace
