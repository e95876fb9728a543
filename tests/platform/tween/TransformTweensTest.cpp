/*
 * Runs tweens that drive a Transform (moves, scales, rotations and punches) and samples
 * PunchOffset directly. The fixture places the object under a shifted parent, so world and local
 * positions differ and a write in the wrong space shows. Parameterised cases pair a function that
 * starts a tween with one that reads the property back, and the tests step the engine past the end
 * before comparing. The ends of moves and scales, and the pose after a punch, are compared
 * exactly, because a small leftover would add up over repeated shots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Punch.h"
#include "platform/tween/TransformTweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace engine::testing {
namespace {

class TransformTweens : public TweenFixture {
  protected:
    // Order of declaration matters: the references below bind to objects the world creates, so it
    // must exist first. They dangle once world is reset.
    std::unique_ptr<World> world = std::make_unique<World>();
    GameObject& parent = world->CreateObject("Parent");
    GameObject& object = world->CreateObject("Gun", &parent.transform());
    Transform& t = object.transform();

    void SetUp() override {
        TweenFixture::SetUp();
        // The parent's shift puts the object at {11, 2, 3} in world space while its local position
        // is {1, 2, 3}.
        parent.transform().SetPosition({10, 0, 0});
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalScale({1, 1, 1});
    }
};

// One shortcut to check. expected holds the whole vector, so an axis that should stay put is
// checked too.
struct EndCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vec3(const Transform&)> read;
    Vec3 expected;
};

class TransformEnds : public TransformTweens, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TransformEnds, LandExactlyOnTheEndValue) {
    const EndCase& c = GetParam();
    // OutBack runs past the end and comes back, so landing exactly cannot come from simply
    // stopping when the value is reached.
    Tween tween = c.start(t).SetEase(Ease::OutBack);
    Frames(4);
    EXPECT_TRUE(tween.IsActive());
    Frames(4);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(c.read(t), c.expected) << c.name;
}

// MoveY works in world space and changes y alone, so x stays at 10 + 1 = 11. LocalMoveX replaces 1
// by -7 and leaves 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, TransformEnds,
    ::testing::Values(EndCase{"Move",
                              [](Transform& t) {
                                  return Tweens::Move(t, {4, 5, 6}, 1);
                              },
                              [](const Transform& t) { return t.position(); },
                              {4, 5, 6}},
                      EndCase{"LocalMove",
                              [](Transform& t) {
                                  return Tweens::LocalMove(t, {4, 5, 6}, 1);
                              },
                              [](const Transform& t) { return t.localPosition(); },
                              {4, 5, 6}},
                      EndCase{"MoveY",
                              [](Transform& t) { return Tweens::MoveY(t, -7, 1); },
                              [](const Transform& t) { return t.position(); },
                              {11, -7, 3}},
                      EndCase{"LocalMoveX",
                              [](Transform& t) { return Tweens::LocalMoveX(t, -7, 1); },
                              [](const Transform& t) { return t.localPosition(); },
                              {-7, 2, 3}},
                      EndCase{"LocalMoveZ",
                              [](Transform& t) { return Tweens::LocalMoveZ(t, 0.5f, 1); },
                              [](const Transform& t) { return t.localPosition(); },
                              {1, 2, 0.5f}},
                      EndCase{"Scale",
                              [](Transform& t) {
                                  return Tweens::Scale(t, Vec3{2, 3, 4}, 1);
                              },
                              [](const Transform& t) { return t.localScale(); },
                              {2, 3, 4}},
                      EndCase{"ScaleUniform",
                              [](Transform& t) { return Tweens::Scale(t, 0.0f, 1); },
                              [](const Transform& t) { return t.localScale(); },
                              {0, 0, 0}},
                      EndCase{"RelativeMove",
                              [](Transform& t) {
                                  return Tweens::LocalMove(t, {1, 1, 1}, 1).SetRelative();
                              },
                              [](const Transform& t) { return t.localPosition(); },
                              {2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweens, AxisMovesOfOneTransformRunSideBySide) {
    Tweens::LocalMoveX(t, 5, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, -2, 0.5f).SetEase(Ease::Linear);
    // At 0.5 s x is halfway from 1 to 5 and y has finished. Each tween may write just its own
    // axis; writing a whole stored position would undo the other's work.
    Frames(4);
    EXPECT_EQ(t.localPosition(), (Vec3{3, -2, 3}));
    Frames(4);
    EXPECT_EQ(t.localPosition(), (Vec3{5, -2, 3}));
}

TEST_F(TransformTweens, RotationsEndOnTheEulerTarget) {
    Tweens::LocalRotate(t, {0, 0, -5}, 1);
    Frames(8);
    EXPECT_EQ(t.localRotation(), Quaternion::Euler({0, 0, -5}));
    Tweens::Rotate(t, {30, 60, 0}, 1);
    Frames(8);
    const Quaternion q = t.rotation(), e = Quaternion::Euler({30, 60, 0});
    // q and -q describe the same rotation, so the absolute dot product is compared: it is 1 for
    // equal rotations whichever sign came out.
    EXPECT_NEAR(std::fabs(q.x * e.x + q.y * e.y + q.z * e.z + q.w * e.w), 1.0f, 1e-5f);
}

TEST_F(TransformTweens, FastRotationTakesTheShortWay) {
    Tweens::LocalRotate(t, {0, 0, 350}, 1).SetEase(Ease::Linear);
    // 350 degrees is the same rotation as -10, so halfway is -5, which the angle readout gives as
    // 355.
    Frames(4);
    EXPECT_NEAR(t.localEulerAngles().z, 355, 1e-3f) << "through -5, not through 175";
}

TEST_F(TransformTweens, BeyondRotationTurnsTheWholeWayRoundAndLoops) {
    // As an orientation 360 degrees equals 0, so the short way would show no turn; this mode keeps
    // the full angle.
    Tween tween = Tweens::LocalRotate(t, {0, 0, 360}, 6, Tweens::RotateMode::FastBeyond360)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .SetUpdate(UpdateType::Unscaled);
    for (int i = 0; i < 24; ++i) TweenEngine::Update(0, 0.125f);  // 3 s of 6, while paused
    EXPECT_NEAR(t.localEulerAngles().z, 180, 1e-3f);
    // 60 frames are 7.5 s, one turn of 6 s and 1.5 s more: 1.5 / 6 * 360 = 90.
    for (int i = 0; i < 36; ++i) TweenEngine::Update(0, 0.125f);  // 1.5 s into the second turn
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
}

// start is a plain function pointer, which fits because the three punch functions share one
// signature.
struct PunchCase {
    const char* name;
    Tween (*start)(Transform&, Vec3, float, int, float);
    Vec3 punch;
    std::function<Vec3(const Transform&)> read;
};

class Punches : public TransformTweens, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punches, SwingTowardThePunchAndReturnExactly) {
    const PunchCase& c = GetParam();
    // A tilted start makes the exact return a real check: a punch that ended on the identity
    // rotation would fail.
    t.SetLocalEulerAngles({10, 20, 30});
    const Vec3 start = c.read(t);
    const Quaternion startRotation = t.localRotation();
    Tween tween = c.start(t, c.punch, 0.34f, 7, 1).SetEase(Ease::OutElastic);
    float furthest = 0;
    const Vec3 direction = c.punch.Normalized();
    // Steps of 1 ms catch the peak of a swing that frames of 0.125 s would skip. 400 steps are 0.4
    // s, enough for the 0.34 s punch, and they keep a tween that never ends from hanging the test.
    for (int i = 0; i < 400 && tween.IsActive(); ++i) {
        TweenEngine::Update(0.001f, 0.001f);
        const Vec3 offset = c.read(t) - start;
        // The dot product with the unit direction is the signed distance along the punch, so a
        // move of -1.5 in x counts as +1.5 for the position case.
        furthest = std::max(furthest, Vec3::Dot(offset, direction));
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_GT(furthest, 0.8f * c.punch.Magnitude()) << c.name;
    EXPECT_EQ(c.read(t), start) << c.name;
    EXPECT_EQ(t.localRotation(), startRotation) << c.name;
    EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Punches,
                         ::testing::Values(PunchCase{"Position",
                                                     Tweens::PunchPosition,
                                                     {-1.5f, 0, 0},
                                                     [](const Transform& t) { return t.localPosition(); }},
                                           PunchCase{"Scale",
                                                     Tweens::PunchScale,
                                                     {0.1f, 0.1f, 0.1f},
                                                     [](const Transform& t) { return t.localScale(); }},
                                           PunchCase{
                                               "Rotation",
                                               Tweens::PunchRotation,
                                               {0, 0, 5},
                                               [](const Transform& t) { return t.localEulerAngles(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PunchOffsetShape, SwingsAlternateAndFallOff) {
    int signChanges = 0;
    float previous = 0, largestBack = 0;
    for (int i = 1; i < 1000; ++i) {
        const float v = PunchOffset({1, 0, 0}, static_cast<float>(i) / 1000, 7, 1, Ease::Linear).x;
        if ((v > 0 && previous < 0) || (v < 0 && previous > 0)) ++signChanges;
        // Samples of exactly 0 are skipped, or a crossing that hits 0 would have no sign to
        // compare with and go uncounted.
        if (v != 0) previous = v;
        largestBack = std::min(largestBack, v);
    }
    EXPECT_EQ(signChanges, 6) << "7 swings: out, back, out, ...";
    EXPECT_NEAR(largestBack, -1.0f, 1e-3f) << "at full elasticity a swing back goes as far as the one out";
    EXPECT_EQ(PunchOffset({1, 2, 3}, 0, 7, 1, Ease::OutQuad), Vec3{});
    EXPECT_EQ(PunchOffset({1, 2, 3}, 1, 7, 1, Ease::OutQuad), Vec3{});
}

TEST(PunchOffsetShape, StaysWithinItsSwingsWhateverTheEase) {
    // Back and elastic eases leave the range 0 to 1, so the offset has to stay bounded even when
    // the eased value does not.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutElastic, Ease::InOutBack, Ease::OutBounce}) {
        for (int i = 0; i <= 1000; ++i) {
            const float t = static_cast<float>(i) / 1000;
            const float stiff = PunchOffset({2, 0, 0}, t, 5, 0, ease).x;
            EXPECT_GE(stiff, 0.0f) << ToString(ease) << " at " << t
                                   << ": no elasticity never passes the start";
            EXPECT_LE(stiff, 2.0f) << ToString(ease) << " at " << t;
            const float loose = PunchOffset({2, 0, 0}, t, 5, 1, ease).x;
            EXPECT_GE(loose, -2.0f) << ToString(ease) << " at " << t;
            EXPECT_LE(loose, 2.0f) << ToString(ease) << " at " << t;
        }
    }
}

TEST_F(TransformTweens, ANewShotKillsThePunchAndStartsFromTheRestPose) {
    const Vec3 rest = t.position();
    bool firstCompleted = false;
    Tweens::PunchPosition(t, {-1.5f, 0, 0}, 0.34f, 7, 1).OnComplete([&] { firstCompleted = true; });
    Frames(1);
    EXPECT_NE(t.position(), rest);
    EXPECT_EQ(TweenEngine::KillTweensOf(&t), 1);
    // A kill leaves the object where the punch had moved it. Without this line the second punch
    // would take that displaced position as its rest and return there.
    t.SetPosition(rest);
    Tween second = Tweens::PunchPosition(t, {-1.5f, 0, 0}, 0.34f, 7, 1);
    Frames(3);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(t.position(), rest);
}

TEST_F(TransformTweens, ShakeSequenceWaitsShakesAndComesToRest) {
    // Delay 2 s, rotation and scale punches together for 1 s, two passes, unscaled.
    const Quaternion restRotation = t.localRotation();
    const Vec3 restScale = t.localScale();
    // AppendInterval(0) adds no length and PrependInterval shifts both punches by 2 s, so a pass
    // lasts 3 s and the whole sequence 6 s.
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::PunchRotation(t, {0, 0, 15}, 1, 5, 1))
                       .Join(Tweens::PunchScale(t, {0.1f, 0.1f, 0.1f}, 1, 5, 1))
                       .AppendInterval(0)
                       .SetUpdate(UpdateType::Unscaled)
                       .SetLoops(2)
                       .PrependInterval(2);
    auto run = [](int frames) {
        for (int i = 0; i < frames; ++i) TweenEngine::Update(0, 0.125f);
    };
    run(15);  // 1.875 s
    EXPECT_EQ(t.localRotation(), restRotation);
    run(3);  // 2.25 s
    EXPECT_NE(t.localScale(), restScale);
    run(6);  // 3 s: first pass over
    EXPECT_EQ(t.localRotation(), restRotation);
    EXPECT_EQ(t.localScale(), restScale);
    EXPECT_TRUE(seq.IsActive());
    // 38 frames so far: 1.75 s into the second pass, whose leading interval is repeated with the
    // loop.
    run(14);  // 4.75 s: second pass, still in its delay
    EXPECT_EQ(t.localScale(), restScale);
    run(6);  // 5.5 s
    EXPECT_NE(t.localScale(), restScale);
    run(4);  // 6 s
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(t.localRotation(), restRotation);
    EXPECT_EQ(t.localScale(), restScale);
}

TEST_F(TransformTweens, DestroyedObjectEndsItsTweensWithoutATouch) {
    int callbacks = 0;
    Tween move = Tweens::Move(t, {0, 0, 0}, 1).OnUpdate([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tween punch = Tweens::PunchScale(t, {1, 1, 1}, 1);
    Frames(1);
    world.reset();  // the objects and their transforms are freed
    Frames(8);
    // The one count is the update of the first frame. The kill that follows the loss of the object
    // runs no OnKill.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
}

}  // namespace
}  // namespace engine::testing
