/*
 * Checks a scripted phone camera: permission is answered in a later step, and a feed captures once
 * permission is granted and its device exists. The fixture gives tests a fresh world and a trace,
 * and Ask requests permission and steps the world once. Tests then play feeds and compare the
 * count of running captures with the traced records.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/camera/WebCam.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"

using namespace engine;

namespace {

struct Cameras : ::testing::Test {
    Runtime world;
    TraceCapture trace;

    // Asks for the camera and lets the answer arrive.
    std::optional<bool> Ask() {
        // The callback writes into this local, so the single step below must deliver the answer
        // before Ask returns; an empty result means no answer came.
        std::optional<bool> answer;
        WebCam::RequestPermission([&](bool granted) { answer = granted; });
        EXPECT_FALSE(answer) << "never inside the call";
        world.Step(1.0f / 60);
        return answer;
    }
};

TEST_F(Cameras, APhoneStartsWithAFrontAndABackCamera) {
    ASSERT_EQ(WebCam::devices().size(), 2u);
    EXPECT_TRUE(WebCam::devices()[0].isFrontFacing);
    EXPECT_FALSE(WebCam::devices()[1].isFrontFacing);
    EXPECT_FALSE(WebCam::HasPermission()) << "not before it was asked";
}

TEST_F(Cameras, AFeedPlaysWithThePermissionAtTheScriptedSize) {
    WebCam::SetFeedSize(640, 480);
    // The requested 1080 by 1920 differs from the scripted 640 by 480, which is the size the
    // playing feed must report.
    WebCamTexture feed("Front Camera", 1080, 1920);
    const auto texture = feed.texture();
    feed.Play();
    EXPECT_FALSE(feed.isPlaying()) << "no permission yet";
    EXPECT_EQ(feed.height(), 0);
    EXPECT_EQ(Ask(), true);
    feed.Play();
    EXPECT_TRUE(feed.isPlaying());
    EXPECT_EQ(feed.width(), 640);
    EXPECT_EQ(feed.height(), 480);
    EXPECT_EQ(feed.texture(), texture) << "one texture for the feed's life";
    EXPECT_EQ(WebCam::CapturesRunning(), 1);
    feed.Stop();
    EXPECT_EQ(WebCam::CapturesRunning(), 0);
    // The Play before permission is the one refusal; the Play after it is the one start.
    EXPECT_EQ(trace.Of("camera", "capture-refused").size(), 1u);
    ASSERT_EQ(trace.Of("camera", "capture-start").size(), 1u);
    EXPECT_EQ(trace.Of("camera", "capture-stop").size(), 1u);
}

TEST_F(Cameras, ARefusedPermissionStaysRefusedAndNothingCaptures) {
    WebCam::SetPermissionAnswer(false);
    EXPECT_EQ(Ask(), false);
    EXPECT_EQ(Ask(), false);
    EXPECT_EQ(trace.Of("camera", "permission-answer").size(), 1u) << "the player answers once";
    WebCamTexture feed("Front Camera", 100, 100);
    feed.Play();
    EXPECT_FALSE(feed.isPlaying());
}

TEST_F(Cameras, AFeedOfADeviceThePhoneLacksNeverPlaysAndAFeedStopsWhenDropped) {
    WebCam::SetDevices(WebCam::BackOnly());
    Ask();
    WebCamTexture front("Front Camera", 100, 100);
    front.Play();
    EXPECT_FALSE(front.isPlaying());
    {
        // No Stop here: leaving the block destroys the feed, and that must end its capture.
        WebCamTexture back("Back Camera", 100, 100);
        back.Play();
        EXPECT_EQ(WebCam::CapturesRunning(), 1);
    }
    EXPECT_EQ(WebCam::CapturesRunning(), 0);
}

}  // namespace
