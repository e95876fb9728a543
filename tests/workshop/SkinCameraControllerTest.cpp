/*
 * Checks that a drag turns the turntable by 0.1 degrees per pixel of vertical travel, downward
 * being positive. The fixture puts a turntable and one UI button on a 1080 by 1920 screen; the
 * tests feed pointer positions to InputFeed, run a frame so that the world takes them in, then
 * read the angle back. Where the press began and whether a second finger came down decide if the
 * drag counts.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "simulator/InputManager.h"
#include "workshop/SkinCameraController.h"

using engine::GameObject;
using engine::InputFeed;
using engine::Vec2;

namespace {

// The skin scene's drag: a turntable and a button on the screen.
struct SkinTurntable : ::testing::Test {
    engine::Runtime world;
    SkinCameraController* turntable = nullptr;
    static constexpr Vec2 kButton{540, 300};

    SkinTurntable() {
        engine::Screen::SetResolution(1080, 1920);
        InputFeed::Reset();
        engine::World::Batch batch(world);
        GameObject::Create("InputManager").AddComponent<InputManager>();
        turntable = &GameObject::Create("Turntable").AddComponent<SkinCameraController>();
        auto& canvas = GameObject::Create("Canvas");
        canvas.SetLayer(engine::Layers::UI);
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& button = GameObject::Create("Button", &canvas.transform());
        button.SetLayer(engine::Layers::UI);
        // Taking off half the screen size turns the pixel position into an offset from the centre,
        // (0, -660).
        button.AddComponent<engine::ui::RectTransform>().Place(kButton - Vec2{540, 960}, {400, 200});
        button.AddComponent<engine::ui::Image>();
    }
    // InputFeed is static and outlives the fixture, so a press still down at the end of a test
    // must not reach the next one.
    ~SkinTurntable() override { InputFeed::Reset(); }

    void Frames(int n = 1) { world.RunFrames(n, 1.0f / 64); }
    float Turn() const {
        float y = turntable->transform().localEulerAngles().y;
        // 355 reads as -5, so the sign gives the direction.
        return y > 180 ? y - 360 : y;
    }
    void DragTo(Vec2 to) {
        InputFeed::PointerMove(to);
        Frames();
    }
};

TEST_F(SkinTurntable, TurnsByTheVerticalTravelFromThePress) {
    InputFeed::PointerDown({540, 1200});
    Frames();
    DragTo({900, 1200});
    EXPECT_FLOAT_EQ(Turn(), 0);  // sideways alone
    DragTo({900, 900});
    EXPECT_NEAR(Turn(), 30, 1e-3);
    // Travel counts from the press, not from the last point: 1250 is 50 above 1200, hence -5.
    DragTo({100, 1250});
    EXPECT_NEAR(Turn(), -5, 1e-3);
    InputFeed::PointerUp();
    Frames();
    // The next press starts from where the last one left the angle.
    InputFeed::PointerDown({540, 1000});
    Frames();
    DragTo({540, 900});
    EXPECT_NEAR(Turn(), 5, 1e-3);
    InputFeed::PointerUp();
    Frames();
    EXPECT_FALSE(turntable->isDrag);
}

TEST_F(SkinTurntable, APressOnTheUiDoesNotTurn) {
    InputFeed::PointerDown(kButton);
    Frames();
    EXPECT_TRUE(turntable->isClickUi);
    DragTo(kButton - Vec2{0, 250});
    EXPECT_FLOAT_EQ(Turn(), 0);
    InputFeed::PointerUp();
    Frames();
    EXPECT_FALSE(turntable->isClickUi);
}

TEST_F(SkinTurntable, ASecondFingerStopsTheTurnAtOnce) {
    InputFeed::PointerDown({540, 1200});
    Frames();
    DragTo({540, 1100});
    InputFeed::TouchDown(1, {200, 200});
    Frames();
    DragTo({540, 800});
    EXPECT_NEAR(Turn(), 10, 1e-3);
    InputFeed::TouchUp(1);
    Frames();
    // Lifting the second finger does not resume the turn; 500 px of travel would read 50.
    DragTo({540, 700});
    EXPECT_NEAR(Turn(), 10, 1e-3);
}

}  // namespace
