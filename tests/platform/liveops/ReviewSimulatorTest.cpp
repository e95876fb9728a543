/*
 * Runs the review manager's request and launch steps against a simulator installed as the current
 * review service. The steps finish later, as the world's clock advances, so a test starts one,
 * awaits it, then reads its error or result. The info from a finished request is what a launch
 * consumes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/review/ReviewSimulator.h"

namespace {

using namespace engine::review;

class ReviewTest : public testing::Test {
  protected:
    // Members are built before this body runs, so the simulator already exists when it is
    // installed. The current service outlives a single test, which is why the destructor takes it
    // out again.
    ReviewTest() {
        engine::MainThread::Clear();
        ReviewService::SetCurrent(review);
    }
    ~ReviewTest() override {
        ReviewService::SetCurrent(nullptr);
        engine::MainThread::Clear();
    }
    // Runs until the step has answered; the seconds it took.
    double Await(const ReviewOperationPtr& step) {
        // Time is read from the world's unscaled clock, so the result is simulated time. The limit
        // of 10 makes a step that never answers fail here.
        const double start = world.clock().unscaledTime;
        EXPECT_TRUE(world.RunUntil([&] { return step->isDone(); }, 10));
        return world.clock().unscaledTime - start;
    }

    engine::World world;
    engine::TraceCapture trace;
    std::shared_ptr<ReviewSimulator> review = std::make_shared<ReviewSimulator>();
    ReviewManager manager;
};

TEST_F(ReviewTest, ARequestGivesInfoThatServesOneLaunchAfterTheScriptedDelays) {
    review->request.delaySeconds = 0.25;
    const auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone()) << "never inside the call";
    // The tolerance accepts 0.23 to 0.27.
    EXPECT_NEAR(Await(request), 0.25, 0.02);
    ASSERT_FALSE(request->Error());
    ASSERT_TRUE(request->GetResult());

    const auto launch = manager.LaunchReviewFlow(request->GetResult());
    Await(launch);
    EXPECT_FALSE(launch->Error());
    const auto again = manager.LaunchReviewFlow(request->GetResult());
    Await(again);
    EXPECT_EQ(again->Error().message, "invalid review info") << "review info serves once";
    // The refused launch is traced too, as the second record with ok false.
    EXPECT_EQ(trace.Of("review", "launch-done").size(), 2u);
    EXPECT_EQ(trace.Of("review", "launch-done")[1]["ok"], false);
}

TEST_F(ReviewTest, ScriptedErrorsAnswerEachStep) {
    review->request.error = "no store";
    const auto request = manager.RequestReviewFlow();
    Await(request);
    EXPECT_EQ(request->Error().message, "no store");
    EXPECT_FALSE(request->GetResult());

    // The request must succeed this time, because the launch needs its info to get as far as the
    // scripted quota error.
    review->request.error.clear();
    review->launch.error = "quota";
    const auto info = manager.RequestReviewFlow();
    Await(info);
    const auto launch = manager.LaunchReviewFlow(info->GetResult());
    Await(launch);
    EXPECT_EQ(launch->Error().message, "quota");
    // Failed steps count too: two requests, one of them refused, and one launch.
    EXPECT_EQ(review->Requests(), 2);
    EXPECT_EQ(review->Launches(), 1);
}

TEST_F(ReviewTest, WithoutAServiceEveryStepFailsAtOnce) {
    ReviewService::SetCurrent(nullptr);
    const auto request = manager.RequestReviewFlow();
    // Nothing is awaited, as the step is already done when the call returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->Error());
    EXPECT_TRUE(manager.LaunchReviewFlow(nullptr)->Error());
}

}  // namespace
