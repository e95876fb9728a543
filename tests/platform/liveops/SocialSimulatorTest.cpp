/*
 * Runs SocialSimulator against a stepped engine::World and checks that its answers come on later
 * frames, never inside the call that asked for them. Init takes a completion and a handler for the
 * game being covered or shown, and failures are counted through the captured trace.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/social/SocialSimulator.h"

using engine::SocialSimulator;

namespace {

class SocialTest : public testing::Test {
  protected:
    // Cleared before and after, so that work queued by one test cannot run in another's frames.
    SocialTest() { engine::MainThread::Clear(); }
    ~SocialTest() override { engine::MainThread::Clear(); }

    engine::World world;
    engine::TraceCapture trace;
};

TEST_F(SocialTest, InitialisingCompletesOnALaterFrameAsConfigured) {
    struct Case {
        const char* what;
        SocialSimulator::Options options;
        bool initialised;
    };
    const Case cases[] = {
        {"configured", {"000000000000001", false, 0}, true},
        {"no app id", {"", false, 0}, false},
        {"failing", {"000000000000001", true, 0}, false},
    };
    for (const auto& c : cases) {
        SocialSimulator sdk(c.options);
        int completions = 0;
        sdk.Init([&] { ++completions; }, nullptr);
        EXPECT_EQ(completions, 0) << c.what;
        world.Step(1.0f / 60);
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_EQ(sdk.IsInitialized(), c.initialised) << c.what;
        sdk.ActivateApp();
        EXPECT_EQ(sdk.Activations(), c.initialised ? 1 : 0) << c.what;
    }
    // Two of the three cases fail to initialise, and each leaves one error.
    EXPECT_EQ(trace.Of("social", "error").size(), 2u);
}

TEST_F(SocialTest, HideHandlerHearsTheGameCoveredAndUncovered) {
    SocialSimulator sdk({"000000000000001", false, 0.5});
    std::vector<bool> shown;
    bool completed = false;
    sdk.Init([&] { completed = true; }, [&](bool isGameShown) { shown.push_back(isGameShown); });
    // The delay is 0.5 seconds: 0.4 is too early, 0.4 + 0.2 is past it.
    world.RunFor(0.4);
    EXPECT_FALSE(completed);
    world.RunFor(0.2);
    EXPECT_TRUE(completed);
    sdk.SimulateHideGame(false);
    sdk.SimulateHideGame(true);
    EXPECT_TRUE(shown.empty());
    world.Step(1.0f / 60);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(SocialTest, AnswersDoNotOutliveTheSimulator) {
    bool completed = false;
    {
        // The inner scope destroys the simulator while its completion is still waiting.
        SocialSimulator sdk({"000000000000001", false, 0});
        sdk.Init([&] { completed = true; }, nullptr);
    }
    world.RunFrames(2);
    EXPECT_FALSE(completed);
}

}  // namespace
