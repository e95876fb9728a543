/*
 * Checks when and in what order the ad scheduler runs its work, then how scripted ad outcomes and
 * unit names are looked up. The scheduler tests share a fixture whose world ticks the scheduler in
 * EarlyUpdate, so work runs only while a test advances the world. The script and name tests need
 * no world and call a book or a name table directly. Both keep state between calls, so the order
 * of calls inside a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdScheduler.h"
#include "platform/ads/AdScript.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;
using namespace engine::ads;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() {
        world.AddFrameHook(FramePhase::EarlyUpdate, [this] { scheduler.Tick(); });
    }
    // Filled by the scheduled work itself. Some entries carry the frame number, so one comparison
    // covers both order and timing.
    std::vector<std::string> ran;
    World world;
    AdScheduler scheduler;
};

TEST_F(SchedulerTest, WorkWithNoDelayRunsOnTheNextFrameNotInTheCall) {
    // Moves the frame count to 3, so the step after scheduling is frame 4 and gives "a@4".
    world.RunFrames(3);
    scheduler.After(0, [this] { ran.push_back("a@" + std::to_string(Time::FrameCount())); });
    EXPECT_TRUE(ran.empty());
    world.Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@4"}));
}

// Both delays are zero, yet the inner work waits a frame. Without that rule, work that reschedules
// itself with no delay would keep one tick going forever.
TEST_F(SchedulerTest, WorkScheduledWhileTickingWaitsForTheFollowingFrame) {
    scheduler.After(0, [this] {
        ran.push_back("outer@" + std::to_string(Time::FrameCount()));
        scheduler.After(0, [this] { ran.push_back("inner@" + std::to_string(Time::FrameCount())); });
    });
    world.RunFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer@1", "inner@2"}));
}

// "late" is scheduled first but has the longest delay, so it runs last. The two 0.1 entries tie
// and keep their calling order.
TEST_F(SchedulerTest, DueWorkRunsByDueTimeThenBySchedulingOrder) {
    scheduler.After(0.5, [this] { ran.push_back("late"); });
    scheduler.After(0.1, [this] { ran.push_back("early-1"); });
    scheduler.After(0.1, [this] { ran.push_back("early-2"); });
    world.Step(1.0f);  // everything is due in one frame
    EXPECT_EQ(ran, (std::vector<std::string>{"early-1", "early-2", "late"}));
}

TEST_F(SchedulerTest, DelaysCountRealTimeSoAStoppedGameClockDoesNotHoldThem) {
    Time::SetTimeScale(0);
    scheduler.After(1.0, [this] { ran.push_back("done"); });
    // 0.9 is short of the 1.0 delay, and the further 0.2 takes real time to 1.1, past it.
    world.RunFor(0.9);
    EXPECT_TRUE(ran.empty());
    world.RunFor(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"done"}));
}

TEST_F(SchedulerTest, CancelledWorkNeverRuns) {
    const AdScheduler::Id id = scheduler.After(0.2, [this] { ran.push_back("x"); });
    EXPECT_TRUE(scheduler.Cancel(id));
    // The id is no longer pending after the first cancel, so a second one reports false.
    EXPECT_FALSE(scheduler.Cancel(id));
    world.RunFor(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(scheduler.Pending(), 0u);
}

// ---- scripts ---------------------------------------------------------------------------------------

TEST(AdScriptBookTest, UnitScriptsResolveByIdentifierThenNameThenFamilyThenDefaults) {
    // Each level gets its own number, so the result tells which one answered. "banner#3" has no
    // entry and falls back to its family "banner", giving 2.
    AdScriptBook book;
    book.Defaults().watchSeconds = 1;
    book.For("banner").watchSeconds = 2;
    book.For("banner#2").watchSeconds = 3;
    book.For("unit-x").watchSeconds = 4;
    EXPECT_EQ(book.Resolve("unit-x", "banner#2").watchSeconds, 4);
    EXPECT_EQ(book.Resolve("unit-y", "banner#2").watchSeconds, 3);
    EXPECT_EQ(book.Resolve("unit-y", "banner#3").watchSeconds, 2);
    EXPECT_EQ(book.Resolve("unit-y", "interstitial").watchSeconds, 1);
}

TEST(AdScriptBookTest, TheLatestStandingInstructionWinsWhetherForOneUnitOrAll) {
    AdScriptBook book;
    book.Apply("interstitial", [](AdUnitScript& s) { s.load = LoadOutcome::NoFill(); });
    book.Apply("all", [](AdUnitScript& s) { s.load = LoadOutcome::Fill(); });
    EXPECT_EQ(book.TakeLoad("id", "interstitial").kind, LoadOutcome::Kind::Fill);
    book.Apply("interstitial", [](AdUnitScript& s) { s.load = LoadOutcome::NoFill(); });
    EXPECT_EQ(book.TakeLoad("id", "interstitial").kind, LoadOutcome::Kind::NoFill);
    EXPECT_EQ(book.TakeLoad("id", "rewarded").kind, LoadOutcome::Kind::Fill);
}

// The shared failure is queued first, yet "rewarded" takes its own before it. The shared one is
// left for "interstitial", and after that both units display normally.
TEST(AdScriptBookTest, OneShotsAreUsedOnceUnitsOwnFirstThenWhicheverUnitAsksNext) {
    AdScriptBook book;
    book.QueueShow("all", ShowOutcome::Fails("any"));
    book.QueueShow("rewarded", ShowOutcome::Fails("own"));
    EXPECT_EQ(book.TakeShow("r", "rewarded").message, "own");
    EXPECT_EQ(book.TakeShow("i", "interstitial").message, "any");
    EXPECT_TRUE(book.TakeShow("i", "interstitial").displays);
    EXPECT_TRUE(book.TakeShow("r", "rewarded").displays);
}

TEST(AdUnitNamesTest, UnitsAreNamedByConfigurationOrAfterTheirFormatNeverByIdentifier) {
    AdUnitNames auto_named;
    // Names are given out on first sight: id-1 takes the plain format, id-2 the next number, and
    // asking for id-1 again returns the same name.
    EXPECT_EQ(auto_named.Of("id-1", "banner"), "banner");
    EXPECT_EQ(auto_named.Of("id-2", "banner"), "banner#2");
    EXPECT_EQ(auto_named.Of("id-1", "banner"), "banner");
    EXPECT_TRUE(auto_named.Accepts("anything"));
    EXPECT_FALSE(auto_named.Accepts(""));

    const std::map<std::string, std::string> names = {{"id-9", "menu-inters"}};
    AdUnitNames configured(names);
    EXPECT_EQ(configured.Of("id-9", "interstitial"), "menu-inters");
    EXPECT_EQ(configured.Of("id-1", "interstitial"), "interstitial");
    EXPECT_TRUE(configured.Accepts("id-1"));
    // With true as second argument, only configured identifiers are accepted. Without it, the
    // unlisted id-1 passed and was named after its format.
    AdUnitNames strict(names, true);
    EXPECT_TRUE(strict.Accepts("id-9"));
    EXPECT_FALSE(strict.Accepts("id-1"));
}

}  // namespace
