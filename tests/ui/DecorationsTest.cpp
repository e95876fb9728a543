/*
 * Runs the small icon animations on simulated time and reads the results off the transform. Each
 * test sets a component up on an inactive icon, enables it, and then advances a Runtime by known
 * amounts. Setting the time scale to zero separates the animations that follow game time from
 * those that follow real time. The shake tests add a per-frame search for the largest tilt,
 * because a swinging icon can pass through rest at the moment of a single reading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"
#include "ui/AutoRotate.h"
#include "ui/IconScale.h"
#include "ui/IconSwipe.h"
#include "ui/ShakeIcon.h"

using namespace engine;

namespace {

// How far the z angle is from rest, whichever way it turned.
float TiltZ(const Transform& t) {
    // fmod keeps the sign of its dividend, so 360 is added first to bring small negative angles
    // into range. An angle of -10 becomes 350, and the smaller of 350 and 10 gives a tilt of 10.
    // The result lies between 0 and 180.
    const float z = std::fmod(t.localEulerAngles().z + 360.0f, 360.0f);
    return std::min(z, 360.0f - z);
}

// The Runtime is a member, and gtest builds a new fixture object for each test, so it exists
// before the test body creates its first icon.
struct Decoration : ::testing::Test {
    Runtime world;

    // An inactive icon, so each test sets the component up before its first enable.
    GameObject& Icon() {
        auto& icon = GameObject::Create("Icon");
        icon.SetActive(false);
        return icon;
    }
};

TEST_F(Decoration, IconScalePulsesFromRestBackAndForthOnScaledTime) {
    auto& icon = Icon();
    icon.AddComponent<IconScale>();
    // A scale of 3 is set while the icon is still inactive. Reading a scale of one straight after
    // the enable shows that enabling resets it, with no frame needed.
    icon.transform().SetLocalScale({3, 3, 3});
    icon.SetActive(true);
    EXPECT_EQ(icon.transform().localScale(), Vec3::One()) << "starts from rest";
    // One pulse is half a second out to 1.2 and half a second back to 1.
    world.RunFor(0.5);
    EXPECT_NEAR(icon.transform().localScale().x, 1.2f, 1e-3);
    world.RunFor(0.5);
    EXPECT_NEAR(icon.transform().localScale().x, 1.0f, 1e-3) << "and back";
    // A quarter of a second into the next pulse the scale is between its two ends, so a tween that
    // ignored the time scale would show up as a changed value.
    world.RunFor(0.25);
    const float during = icon.transform().localScale().x;
    Time::SetTimeScale(0);
    world.RunFor(1);
    EXPECT_EQ(icon.transform().localScale().x, during) << "stopped with game time";
    Time::SetTimeScale(1);
    icon.SetActive(false);
    EXPECT_FALSE(TweenEngine::IsTweening(&icon.transform()));
    EXPECT_EQ(icon.transform().localScale().x, during) << "killed where it stood";
}

TEST_F(Decoration, IconSwipeMirrorsItsRestHeightAndRestartsEachLoop) {
    auto& icon = Icon();
    // The position has to be in place before the first enable, which is when defaultPos is
    // expected to take it over.
    icon.transform().SetLocalPosition({5, 100, 0});
    auto& swipe = icon.AddComponent<IconSwipe>();
    icon.SetActive(true);
    EXPECT_EQ(swipe.defaultPos, (Vec3{5, 100, 0}));
    // The icon travels from 100 down towards -100 in about a second. At 1.05 s a tween that played
    // backwards would still be near the bottom, while a restarted one is back near the top.
    world.RunFor(0.95);
    EXPECT_LT(icon.transform().localPosition().y, -95);
    world.RunFor(0.1);
    EXPECT_GT(icon.transform().localPosition().y, 80) << "a new loop starts from the top";
    EXPECT_EQ(icon.transform().localPosition().x, 5);
    // Every enable starts again from rest.
    icon.SetActive(false);
    icon.SetActive(true);
    // No frame runs between the enable and this reading, so the enable itself must put the icon
    // back.
    EXPECT_EQ(icon.transform().localPosition(), (Vec3{5, 100, 0}));

    auto& flat = Icon();
    flat.transform().SetLocalPosition({5, 0, 0});
    flat.AddComponent<IconSwipe>();
    flat.SetActive(true);
    world.RunFor(0.5);
    EXPECT_EQ(flat.transform().localPosition(), (Vec3{5, 0, 0})) << "nothing to mirror at a height of 0";
}

TEST_F(Decoration, IconSwipeStopsWhileTheTimeScaleIsZero) {
    auto& icon = Icon();
    icon.transform().SetLocalPosition({0, 100, 0});
    icon.AddComponent<IconSwipe>();
    icon.SetActive(true);
    world.RunFor(0.25);
    const float during = icon.transform().localPosition().y;
    // Makes sure the swipe has really begun; otherwise the unchanged height below would prove
    // nothing.
    ASSERT_LT(during, 100);
    Time::SetTimeScale(0);
    world.RunFor(1);
    EXPECT_EQ(icon.transform().localPosition().y, during) << "stopped with game time";
    Time::SetTimeScale(1);
    world.RunFor(0.25);
    EXPECT_LT(icon.transform().localPosition().y, during) << "and on again with it";
}

TEST_F(Decoration, AutoRotateTurnsLinearlyOnRealTimeWhileTheGameIsPaused) {
    auto& icon = Icon();
    icon.transform().SetLocalEulerAngles({0, 0, 45});
    icon.AddComponent<AutoRotate>();
    // The game is paused before the icon is enabled, so no part of the turn can come from game
    // time.
    Time::SetTimeScale(0);
    icon.SetActive(true);
    // The icon was set to 45 degrees, so a tilt of 0 shows that the turn starts from a reset
    // angle.
    EXPECT_NEAR(TiltZ(icon.transform()), 0, 1e-3);
    world.RunFor(1.5);
    EXPECT_NEAR(icon.transform().localEulerAngles().z, 90, 0.5) << "a quarter turn in a quarter of 6 s";
    world.RunFor(1.5);
    EXPECT_NEAR(TiltZ(icon.transform()), 180, 0.5);
    // The three runs add up to 6.05 s. At 60 degrees a second, the last 0.05 s is 3 degrees into
    // the second turn, just under the limit of 4.
    world.RunFor(3.05);
    EXPECT_LT(TiltZ(icon.transform()), 4) << "a full turn, and on into the next";
    EXPECT_TRUE(TweenEngine::IsTweening(&icon.transform()));
    icon.SetActive(false);
    EXPECT_FALSE(TweenEngine::IsTweening(&icon.transform()));
}

// The shake's shape: when it moves and when it rests, pass by pass.
struct Shake : Decoration {
    // Both pointers stay null until Make or the test body sets them, and neither owns its object.
    Ozmira::ShakeIcon* shake = nullptr;
    GameObject* icon = nullptr;

    // Activation comes last because it may start the shake at once, and the fields must hold their
    // values by then. The component's own delay is left at its default, which the tests below take
    // as 2 s.
    void Make(int loop, float initialPlayDelay = 0, bool autoPlay = true) {
        icon = &Icon();
        shake = &icon->AddComponent<Ozmira::ShakeIcon>();
        shake->autoPlay = autoPlay;
        shake->loop = loop;
        shake->initialPlayDelay = initialPlayDelay;
        icon->SetActive(true);
    }
    // The largest tilt seen over `seconds`.
    float MaxTiltOver(double seconds) {
        float most = 0;
        // The end is measured in unscaled time, so the loop also finishes while the time scale is
        // zero. The small deduction keeps rounding in the summed frame times from adding one more
        // step.
        const double end = Time::UnscaledTime() + seconds - 1e-6;
        while (Time::UnscaledTime() < end) {
            world.Step(1.0f / 60.0f);
            most = std::max(most, TiltZ(icon->transform()));
        }
        return most;
    }
};

TEST_F(Shake, ByDefaultItWaitsTwoSecondsShakesOneAndStopsAfterOnePass) {
    Make(0);
    EXPECT_EQ(MaxTiltOver(1.95), 0) << "the delay comes first";
    EXPECT_GT(MaxTiltOver(1.0), 5);
    world.RunFor(0.1);
    EXPECT_FALSE(shake->sequence.IsActive());
    EXPECT_NEAR(TiltZ(icon->transform()), 0, 1e-3);
    EXPECT_NEAR(icon->transform().localScale().x, 1, 1e-4);
}

TEST_F(Shake, LoopsZeroAndOneBothPlayOnce) {
    // The second round makes a new icon and points the fixture at it. Either way the duration is
    // the 2 s delay plus 1 s of shaking.
    for (const int loop : {0, 1}) {
        SCOPED_TRACE(loop);
        Make(loop);
        EXPECT_NEAR(shake->sequence.Duration(true), 3, 1e-4);
    }
}

TEST_F(Shake, EveryPassHoldsTheDelayAndTheClosingPause) {
    Make(2, 0.5f);
    // A pass is 2 s of delay, 1 s of punches and 0.5 s of closing pause. The punches therefore
    // fall at 2 to 3 s and 5.5 to 6.5 s, and the runs below stop 0.05 s short of each border or
    // past it.
    EXPECT_NEAR(shake->sequence.Duration(true), 2 * 3.5, 1e-4);
    world.RunFor(2.05);
    EXPECT_GT(MaxTiltOver(0.9), 5) << "the first pass's punches";
    world.RunFor(0.1);
    // The closing pause and the second pass's delay: 2.5 s at rest.
    EXPECT_EQ(MaxTiltOver(2.4), 0);
    world.RunFor(0.1);
    EXPECT_GT(MaxTiltOver(0.9), 5) << "the second pass's punches";
}

TEST_F(Shake, StopPutsTheIconAtRestAndKillsTheShakeWhereItWas) {
    Make(-1);
    world.RunFor(2.3);
    // At 2.3 s the shake is 0.3 s into its punches. Without this check the icon might be at rest
    // only because the delay was still running.
    ASSERT_GT(TiltZ(icon->transform()), 0.1f);
    shake->StopShake();
    EXPECT_FALSE(shake->sequence.IsActive());
    // Another second of frames shows that no leftover tween moves the icon after the stop.
    world.RunFor(1);
    EXPECT_NEAR(TiltZ(icon->transform()), 0, 1e-3);
    EXPECT_EQ(icon->transform().localScale(), Vec3::One());
    // Disabling stops it the same way.
    shake->PunchIcon();
    // PunchIcon begins with the delay again, so the same 2.3 s leads back into the punches.
    world.RunFor(2.3);
    ASSERT_GT(TiltZ(icon->transform()), 0.1f);
    icon->SetActive(false);
    EXPECT_NEAR(TiltZ(icon->transform()), 0, 1e-3);
    EXPECT_FALSE(shake->sequence.IsActive());
}

TEST_F(Shake, OnUnscaledTimeItShakesWhileTheGameIsPaused) {
    icon = &Icon();
    shake = &icon->AddComponent<Ozmira::ShakeIcon>();
    shake->unscaleTime = true;
    // Make is not used here, because unscaleTime and delay must both be set before the icon is
    // enabled.
    shake->delay = 0;
    icon->SetActive(true);
    shake->PunchIcon();
    Time::SetTimeScale(0);
    EXPECT_GT(MaxTiltOver(0.9), 5);
    // The running shake keeps the clock it was started with, so it is stopped and started again
    // after the switch.
    shake->unscaleTime = false;
    shake->StopShake();
    shake->PunchIcon();
    EXPECT_EQ(MaxTiltOver(0.9), 0) << "a scaled shake waits for game time";
    Time::SetTimeScale(1);
}

}  // namespace
