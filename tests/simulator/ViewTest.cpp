/*
 * Runs the camera background, pinch zoom, screen fitting and press feedback in a simulated world
 * and compares sizes, positions and scales with worked values. The fixtures build their scenes on
 * the runtime held by View, tests script the feed, fingers or screen through static calls, and
 * stepped frames let the components react. Those static settings outlive a world, so View puts
 * screen, input and time back when a test ends.
 */
#include <gtest/gtest.h>

#include "platform/camera/WebCam.h"
#include "platform/engine/Time.h"
#include "platform/input/InputFeed.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "simulator/CameraBackgroundRender.h"
#include "simulator/CameraController.h"
#include "simulator/FixCamSize.h"
#include "simulator/PressDetector.h"
#include "simulator/ScaleScreenController.h"

using namespace engine;
namespace eui = engine::ui;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct View : ::testing::Test {
    Runtime world;
    // Tests leave these changed: the first pinch test ends with two fingers down and the paused
    // press test with a time scale of 0. The body runs before world is destroyed, so the reset
    // happens while the scene still exists.
    ~View() override {
        Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
        InputFeed::Reset();
        Time::SetTimeScale(1);
    }

    GameObject& Canvas(const char* name = "Canvas") {
        auto& canvas = GameObject::Create(name);
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<eui::RectTransform>().Stretch();
        canvas.AddComponent<eui::Canvas>();
        return canvas;
    }
};

// ---- the camera-feed background ----------------------------------------------------------------------

struct FeedBackground : View {
    eui::RectTransform* image = nullptr;
    CameraBackgroundRender* background = nullptr;

    void Open() {
        {
            World::Batch batch(world);
            auto& canvas = Canvas();
            auto& feed = GameObject::Create("Feed", &canvas.transform());
            image = &feed.AddComponent<eui::RectTransform>();
            image->Place({0, 0}, {100, 100});
            background = &canvas.AddComponent<CameraBackgroundRender>();
            background->_canvasRect =
                canvas.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
            background->_rawImageRect = image->HandleAs<eui::RectTransform>();
            background->_rawImage = feed.AddComponent<eui::RawImage>().HandleAs<eui::RawImage>();
        }
        world.RunFrames(3, kDt);
    }
};

TEST_F(FeedBackground, CoversTheCanvasAtTheFeedsAspect) {
    struct Case {
        int feedWidth, feedHeight;
        Vec2 size;
    };
    // The height stays 1920 and the width follows the feed: 1920 * 1280 / 720 is about 3413, wider
    // than the 1080 canvas, while a 720x1280 feed gives exactly 1080.
    for (const Case c : {Case{1280, 720, {1920 * 1280 / 720.0f, 1920}}, Case{720, 1280, {1080, 1920}}}) {
        WebCam::SetFeedSize(c.feedWidth, c.feedHeight);
        Open();
        ASSERT_TRUE(background->_backCam);
        EXPECT_TRUE(background->_backCam->isPlaying());
        EXPECT_EQ(background->_backCam->requestedWidth(), 1080);
        EXPECT_NEAR(image->sizeDelta().x, c.size.x, 0.01f) << c.feedWidth << "x" << c.feedHeight;
        EXPECT_NEAR(image->sizeDelta().y, c.size.y, 0.01f);
        EXPECT_EQ(background->_rawImage->texture(), background->_backCam->texture());
        // Destroying the canvas takes the feed image with it. The step lets the removal finish
        // before running captures are counted; both fixture pointers are then stale until Open
        // sets them again.
        GameObject::Destroy(background->gameObject());
        world.Step(kDt);
        EXPECT_EQ(WebCam::CapturesRunning(), 0) << "capture stops with the scene";
    }
}

TEST_F(FeedBackground, OfSeveralFrontCamerasTheLastWins) {
    // The flag marks a front camera. Front A also qualifies, so the check fails if the search
    // stops at its first match.
    WebCam::SetDevices({{"Front A", true}, {"Back", false}, {"Front B", true}});
    Open();
    ASSERT_TRUE(background->_backCam);
    EXPECT_EQ(background->_backCam->deviceName(), "Front B");
}

TEST_F(FeedBackground, WithoutAPictureTheImageKeepsItsSize) {
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"no front camera", [] { WebCam::SetDevices(WebCam::BackOnly()); }},
        {"permission refused", [] { WebCam::SetPermissionAnswer(false); }},
        {"a feed of height 0", [] { WebCam::SetFeedSize(1280, 0); }},
    };
    for (const Case& c : cases) {
        // Each script changes a different setting, so without the reset the missing camera of the
        // first case would also hold the picture back in the later ones and hide what they test.
        WebCam::Reset();
        c.script();
        Open();
        EXPECT_EQ(image->sizeDelta().x, 100) << c.name;
        EXPECT_EQ(image->sizeDelta().y, 100) << c.name;
        GameObject::Destroy(background->gameObject());
        world.Step(kDt);
    }
}

// ---- pinch zoom --------------------------------------------------------------------------------------

struct Pinch : View {
    Transform* camera = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        object.AddComponent<Camera>();
        object.transform().SetLocalPosition({1, 2, -10});
        camera = &object.transform();
        GameObject::Create("Zoom").AddComponent<CameraController>();
        world.Step(kDt);
    }
    // Moves both fingers before the one step, so the new gap is seen in a single frame. Both must
    // already be down.
    void Fingers(Vec2 a, Vec2 b) {
        InputFeed::TouchMove(0, a);
        InputFeed::TouchMove(1, b);
        world.Step(kDt);
    }
};

TEST_F(Pinch, SpreadingMovesForwardUpToFiveUnitsAndPinchingNeverPastTheStart) {
    InputFeed::TouchDown(0, {400, 900});
    InputFeed::TouchDown(1, {600, 900});
    world.Step(kDt);
    Fingers({300, 900}, {700, 900});  // 200 px wider: 2 units forward
    EXPECT_NEAR(camera->localPosition().z, -8, 1e-4);
    EXPECT_FLOAT_EQ(camera->localPosition().x, 1);
    // The gap is now 1080, 880 more than at the start, which would be 8.8 units without the limit.
    Fingers({0, 900}, {1080, 900});
    EXPECT_NEAR(camera->localPosition().z, -5, 1e-4) << "held at 5 units beyond the start";
    // A gap of 10 is 190 less than at the start and would put the camera at -11.9.
    Fingers({500, 900}, {510, 900});
    EXPECT_NEAR(camera->localPosition().z, -10, 1e-4) << "never behind the start";
}

TEST_F(Pinch, LiftingAFingerEndsThePinchAndTheNextStartsWhereTheCameraIs) {
    InputFeed::TouchDown(0, {400, 900});
    InputFeed::TouchDown(1, {600, 900});
    world.Step(kDt);
    Fingers({300, 900}, {700, 900});
    InputFeed::TouchUp(1);
    // Frames with one finger down part the two pinches. Finger 0 still rests at 300, so finger 1
    // at 500 starts the next one with a gap of 200 and the camera at -8.
    world.Step(kDt);
    world.Step(kDt);
    InputFeed::TouchDown(1, {500, 900});  // 200 px apart again: the new pinch's start
    world.Step(kDt);
    Fingers({300, 900}, {600, 900});  // 100 px wider: one unit more
    EXPECT_NEAR(camera->localPosition().z, -7, 1e-4);
}

// ---- screen fit ----------------------------------------------------------------------------------------

TEST_F(View, TheCanvasScalerMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        int width, height;
        float match;
    };
    for (const Case c : {Case{1080, 1920, 0.5f}, Case{1080, 2340, 0}, Case{1536, 2048, 1}}) {
        Screen::SetResolution(c.width, c.height);
        auto& canvas = Canvas();
        auto& scaler = canvas.AddComponent<eui::CanvasScaler>();
        // 0.25 is none of the expected results, so a controller that does nothing fails every
        // case. No frame is run before the check, so the match has to be set while the component
        // is being added.
        scaler.matchWidthOrHeight = 0.25f;
        canvas.AddComponent<ScaleScreenController>();
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
}

TEST_F(View, AnOrthographicCameraKeepsTheReferenceWidth) {
    struct Case {
        int width, height;
        float size;
    };
    // The visible width is twice the size times width / height: 10 * 1080 / 1920 = 5.625. At
    // 1080x2340 the size grows by 2340 / 1920 = 1.21875, and at 1536x2048 it falls to 3.75, since
    // 7.5 * 0.75 is 5.625 again.
    for (const Case c : {Case{1080, 1920, 5}, Case{1080, 2340, 5 * 1.21875f}, Case{1536, 2048, 3.75f}}) {
        Screen::SetResolution(c.width, c.height);
        auto& object = GameObject::Create("Camera");
        // While the object is inactive the camera can be given its size of 5 before FixCamSize
        // acts; activating it must then apply the fit at once, as no frame follows.
        object.SetActive(false);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        object.AddComponent<FixCamSize>();
        object.SetActive(true);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4) << c.width << "x" << c.height;
    }
}

// ---- press feedback ------------------------------------------------------------------------------------

struct Press : View {
    PressDetector* press = nullptr;
    GameObject* button = nullptr;

    void Make(PressDetector::ScaleType type) {
        {
            World::Batch batch(world);
            auto& canvas = Canvas();
            button = &GameObject::Create("Button", &canvas.transform());
            button->SetLayer(Layers::UI);
            button->AddComponent<eui::RectTransform>().Place({0, 0}, {300, 300});
            button->AddComponent<eui::Image>();
            press = &button->AddComponent<PressDetector>();
            press->scaleType = type;
        }
        world.Step(kDt);
    }
    Vec3 Scale() const { return button->transform().localScale(); }
};

TEST_F(Press, GrowsWhileHeldAndSpringsBackWhilePaused) {
    Make(PressDetector::ScaleType::Normal);
    // With game time stopped, the tween reaches 1.1 only if it runs on unscaled time.
    Time::SetTimeScale(0);
    InputFeed::PointerDown({540, 960});
    world.RunFor(0.2, kDt);
    EXPECT_NEAR(Scale().x, 1.1f, 1e-4);
    EXPECT_NEAR(Scale().z, 1.1f, 1e-4);
    InputFeed::PointerUp();
    world.RunFor(0.3, kDt);
    EXPECT_NE(Scale().x, 1.0f) << "springing";
    world.RunFor(0.8, kDt);
    EXPECT_FLOAT_EQ(Scale().x, 1);
}

TEST_F(Press, ASweetOneSquashesAndAnEarlyReleaseJumpsToThePressedScaleFirst) {
    Make(PressDetector::ScaleType::Sweet);
    InputFeed::PointerDown({540, 960});
    // Two frames are about 0.033 s, too short for the press tween to end, so the release comes in
    // the middle of it.
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_LT(Scale().x, 1.25f) << "still growing";
    InputFeed::PointerUp();
    world.Step(kDt);
    // The press tween jumped to its end, then the spring began from there.
    EXPECT_GT(Scale().x, 1.2f);
    EXPECT_LT(Scale().y, 0.9f);
    world.RunFor(1.1, kDt);
    EXPECT_FLOAT_EQ(Scale().x, 1);
    EXPECT_FLOAT_EQ(Scale().y, 1);
}

}  // namespace
