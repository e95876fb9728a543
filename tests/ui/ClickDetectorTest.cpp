/*
 * Plays presses through the pointer feed onto a box seen by the main camera and counts the clicks
 * its detector reports. Release moves the pointer before lifting it, so a release is judged at the
 * place it names. The trace of mouse events tells whether the box heard a press or release at all,
 * apart from whether that became a click. The shared input feed is reset before and after every
 * test.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/input/InputFeed.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ClickDetector.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr Vec2 kCentre{540, 960};

// A main camera looking at a box that fills the middle of the screen, and a UI panel that can cover it.
struct Clicks : ::testing::Test {
    Runtime world;
    TraceCapture trace;
    ClickDetector* detector = nullptr;
    GameObject* panel = nullptr;
    int clicks = 0;

    void SetUp() override {
        InputFeed::Reset();
        auto& camera = GameObject::Create("Main Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.AddComponent<Camera>();
        auto& box = GameObject::Create("Target");
        box.transform().SetPosition({0, 0, 10});
        box.AddComponent<BoxCollider>(Vec3{}, Vec3{4, 4, 1});
        detector = &box.AddComponent<ClickDetector>();
        detector->clickEvent.Subscribe([this] { ++clicks; });
        auto& canvas = GameObject::Create("Canvas");
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::RectTransform>().Stretch();
        panel = &GameObject::Create("Panel", &canvas.transform());
        panel->SetLayer(Layers::UI);
        panel->AddComponent<ui::RectTransform>().Place({0, 0}, {400, 400});
        panel->AddComponent<ui::Image>();
        panel->SetActive(false);
        world.Step(kDt);
    }
    void TearDown() override { InputFeed::Reset(); }

    void Press(Vec2 at, int frames) {
        InputFeed::PointerDown(at);
        world.RunFrames(frames);
    }
    void Release(Vec2 at = kCentre) {
        InputFeed::PointerMove(at);
        InputFeed::PointerUp();
        world.Step(kDt);
    }
};

TEST_F(Clicks, AShortStillPressFiresOnce) {
    struct Case {
        const char* name;
        // With 0 the press and release fall in one frame, which still counts. At 60 frames a
        // second 5 frames are 0.083 s and 7 are 0.117 s, either side of the 0.1 s limit; 6 would
        // sit on it.
        int heldFrames;  // frames between the press and the release
        Vec2 releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {"a tap in one frame", 0, kCentre, 1},
        {"held under 0.1 s", 5, kCentre, 1},
        {"held over 0.1 s", 7, kCentre, 0},
        {"moved a pixel", 2, {541, 960}, 0},
        {"released off the box still goes to it, and moved", 2, {10, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        InputFeed::PointerDown(kCentre);
        if (c.heldFrames > 0) world.RunFrames(c.heldFrames);
        Release(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks);
        world.Step(kDt);
    }
    // The last case let go at 10, 10, off the box, yet the release is still traced to the box that
    // was pressed.
    EXPECT_EQ(trace.Of("mouse", "up").back()["target"], "Target");
}

TEST_F(Clicks, APressOverTheUiIsNotRecordedAndItsReleaseIsJudgedByTheLastOne) {
    Press(kCentre, 1);
    Release();
    ASSERT_EQ(clicks, 1);
    const float recorded = detector->clickTime;
    world.RunFrames(10);
    // Pressed over the panel: the box still hears the press, but nothing is recorded.
    panel->SetActive(true);
    world.Step(kDt);
    // The release below lands on the same point as the recorded press, so position cannot refuse
    // the click. About 14 frames have passed since that press, well over 0.1 s, so time does.
    Press(kCentre, 1);
    EXPECT_EQ(detector->clickTime, recorded);
    Release();
    EXPECT_EQ(clicks, 1) << "the last recorded press was long ago";
    EXPECT_EQ(trace.Of("mouse", "down").size(), 2u);
}

TEST_F(Clicks, APressBesideTheColliderReachesNothing) {
    Press({20, 20}, 1);
    Release({20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(trace.Of("mouse").empty());
}

TEST_F(Clicks, TheReleaseGoesToThePressedObjectOnlyWhileItLives) {
    Press(kCentre, 1);
    // The step completes the removal before the release. The detector must not be used after it,
    // so the check reads the fixture's own count.
    GameObject::Destroy(detector->gameObject());
    world.Step(kDt);
    Release();
    EXPECT_TRUE(trace.Of("mouse", "up").empty());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
