/*
 * Checks two pieces of window behaviour on a hand-stepped Runtime: the fade and routine of a
 * UIHandler, and the scale animation of a popup panel. The Window fixture uses a small subclass
 * that counts its routines and runs the opener's action a frame late, so tests can close or reopen
 * the window in between. Several tests set the time scale to 0 to show that the animations use
 * unscaled time, and both fixtures restore it in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/PopupScale.h"
#include "ui/UIHandler.h"

using namespace engine;
namespace eui = engine::ui;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A window whose routine runs the opener's action one frame after it turns on.
class ActionWindow : public UIHandler {
  public:
    int routinesStarted = 0;

  protected:
    Routine OnTurnOn(Value value) override {
        ++routinesStarted;
        // The wait leaves a gap in which a close can stop the routine before the action runs.
        co_await NextFrame{};
        // TurnOn may be called without an action, and calling an empty one would fail.
        if (value) value();
    }
};

struct Window : ::testing::Test {
    Runtime world;
    ActionWindow* window = nullptr;
    eui::CanvasGroup* group = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("Window");
        group = &object.AddComponent<eui::CanvasGroup>();
        window = &object.AddComponent<ActionWindow>();
        object.SetActive(false);
    }
    // Restored here rather than in the tests, so a failed ASSERT cannot leave time frozen for the
    // next test.
    void TearDown() override { Time::SetTimeScale(1); }
    GameObject& object() { return window->gameObject(); }
};

TEST_F(Window, TurnsOnFromTransparentAndRunsItsRoutineWithTheValue) {
    // Set to opaque first, so the 0 read after TurnOn must come from TurnOn itself.
    group->SetAlpha(1);
    int ran = 0;
    window->TurnOn([&] { ++ran; });
    EXPECT_TRUE(object().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "a window always fades in from nothing";
    EXPECT_EQ(window->routinesStarted, 1);
    EXPECT_EQ(ran, 0);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(ran, 1);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(window->CanvasGroup(), group);
}

TEST_F(Window, FadesAndClosesOnUnscaledTime) {
    Time::SetTimeScale(0);
    window->TurnOn();
    world.RunFor(0.35);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    window->TurnOff();
    // The fade-out is still going at 0.25 s and over by 0.35 s; the window switches off at its
    // end, not at the call.
    world.RunFor(0.25);
    EXPECT_TRUE(object().activeSelf()) << "still fading out";
    EXPECT_GT(group->alpha(), 0);
    world.RunFor(0.1);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(Window, ReopenedWhileFadingOutStaysOpen) {
    window->TurnOn();
    world.RunFor(0.4);
    window->TurnOff();
    world.RunFor(0.1);
    window->TurnOn();
    // A full second outlasts the old fade-out, so its end would have shown by now.
    world.RunFor(1);
    EXPECT_TRUE(object().activeSelf()) << "the old fade-out's end must not switch the window off";
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(Window, ClosedWhileFadingInOnlyFadesOutAndEndsClosed) {
    // With a fade-in longer than the fade-out, a fade-in left running would bring the closed window's
    // group back up after the fade-out ends.
    for (const float fadeIn : {0.3f, 1.0f}) {
        SCOPED_TRACE(fadeIn);
        window->fadeInDur = fadeIn;
        window->TurnOn();
        world.RunFor(0.1);
        window->TurnOff();
        float last = group->alpha();
        int rose = -1;  // the first frame after the close whose alpha is higher than the one before
        // 90 frames are 1.5 s, longer than the 1 s fade-in, so a fade-in still running would have
        // time to show.
        for (int frame = 0; frame < 90; ++frame) {
            world.Step(kDt);
            // Keeps the first rise only; an unchanged alpha does not count, so the flat stretch
            // after the fade passes.
            if (rose < 0 && group->alpha() > last) rose = frame;
            last = group->alpha();
        }
        EXPECT_EQ(rose, -1) << "the group grew more opaque after the close";
        EXPECT_FALSE(object().activeSelf());
        EXPECT_FLOAT_EQ(group->alpha(), 0);
    }
}

TEST_F(Window, ClosingStopsTheRoutine) {
    int ran = 0;
    window->TurnOn([&] { ++ran; });
    window->TurnOff();
    // Switches the object off at once instead of waiting for the fade, while the routine is still
    // in its one-frame wait.
    object().SetActive(false);
    world.RunFor(0.5);
    EXPECT_EQ(ran, 0);
}

// ---- the popup panel's scale -------------------------------------------------------------------------

struct Panel : ::testing::Test {
    Runtime world;
    PopupScale* popup = nullptr;

    void SetUp() override { popup = &GameObject::Create("Panel").AddComponent<PopupScale>(); }
    void TearDown() override { Time::SetTimeScale(1); }
    Vec3 scale() const { return popup->transform().localScale(); }
};

TEST_F(Panel, GrowsInWithAnOvershootAndShrinksAway) {
    Time::SetTimeScale(0);
    // ScaleOut is the growing move and ScaleIn the shrinking one. The scale drops to 0 at the
    // call, before any frame.
    popup->ScaleOut();
    EXPECT_FLOAT_EQ(scale().x, 0);
    float largest = 0;
    // 20 frames are about 0.33 s, enough to pass the peak and settle at exactly 1.
    for (int i = 0; i < 20; ++i) {
        world.Step(kDt);
        largest = std::max(largest, scale().x);
    }
    EXPECT_GT(largest, 1.01f) << "out-back passes full size";
    EXPECT_FLOAT_EQ(scale().x, 1);
    popup->ScaleIn();
    world.RunFor(0.31);
    EXPECT_FLOAT_EQ(scale().x, 0);
    EXPECT_FLOAT_EQ(scale().y, 0);
}

TEST_F(Panel, SweetScaleOutSquashesThenSpringsBackInOnePointOneSeconds) {
    popup->SweetScaleOut();
    world.RunFor(0.1);
    EXPECT_NEAR(scale().x, 1.08f, 1e-3);
    EXPECT_NEAR(scale().y, 0.95f, 1e-3);
    world.RunFor(0.5);
    EXPECT_NE(scale().x, 1.0f) << "still springing";
    // Brings the total to 1.15 s, just past the 1.1 s the whole move takes.
    world.RunFor(0.55);
    EXPECT_FLOAT_EQ(scale().x, 1);
    EXPECT_FLOAT_EQ(scale().y, 1);
}

TEST_F(Panel, GrowsInOnEnableOnlyWhenAskedTo) {
    popup->gameObject().SetActive(false);
    popup->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(scale().x, 1);
    popup->activeOnEnable = true;
    // The flag acts when the object is enabled, so it takes another off and on to see it work.
    popup->gameObject().SetActive(false);
    popup->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(scale().x, 0);
    world.RunFor(0.31);
    EXPECT_FLOAT_EQ(scale().x, 1);
}

}  // namespace
