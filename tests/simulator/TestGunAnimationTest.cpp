/*
 * Drives the gun animation and the camera aspect toggle through a simulated runtime, advancing
 * time by hand in fixed steps. The gun tests share a fixture that builds a small scene and runs
 * one frame; each then triggers an action, steps the world and checks poses, shot times or
 * recorded sound starts. The camera test builds its own world and never steps it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "simulator/rig/Test.h"
#include "simulator/rig/TestGunAnimation.h"

using namespace engine;

namespace {

// A power of two, so frame times add up exactly in binary: 192 frames are exactly 3 seconds.
constexpr float kDt = 1.0f / 64;

// A gun on the rig with its magazine, a source and the two shot sounds.
struct Rig : ::testing::Test {
    Runtime world;
    // Non-owning, like magazine; both point into objects created in SetUp.
    TestGunAnimation* rig = nullptr;
    Transform* magazine = nullptr;

    void SetUp() override {
        auto& gun = GameObject::Create("Gun");
        gun.transform().SetPosition({1, 2, 3});
        auto& mag = GameObject::Create("Magazine", &gun.transform());
        mag.transform().SetLocalPosition({0, -0.5f, 0});
        magazine = &mag.transform();
        rig = &gun.AddComponent<TestGunAnimation>();
        rig->magazine = mag.handle();
        rig->audioSource = gun.AddComponent<AudioSource>().HandleAs<AudioSource>();
        rig->shot = AudioClips::Register("rig_shot", 0.3);
        rig->distance = AudioClips::Register("rig_echo", 0.8);
        // The references are wired before this first frame, so no frame runs with them unset.
        world.Step(kDt);
    }
    Vec3 Position() const { return rig->transform().position(); }
};

TEST_F(Rig, FiredEveryFrameItShootsTwiceASecond) {
    std::vector<float> shots;
    for (int frame = 0; frame < 192; ++frame) {
        rig->AnimationGun();
        // The first frame is recorded unconditionally, so shots[0] may be just the initial value;
        // the gap check therefore starts at index 2.
        if (shots.empty() || rig->lastShotTime != shots.back()) shots.push_back(rig->lastShotTime);
        world.Step(kDt);
    }
    ASSERT_GE(shots.size(), 6u);
    for (size_t i = 2; i < shots.size(); ++i) EXPECT_FLOAT_EQ(shots[i] - shots[i - 1], 0.5f) << i;
}

TEST_F(Rig, ASecondShotRestartsFromTheStoredPose) {
    rig->Shoot();
    world.RunFor(0.1, kDt);
    // Confirms the first recoil is still displacing the gun when the second shot interrupts it.
    EXPECT_NE(Position().x, 1.0f);
    rig->Shoot();
    world.RunFor(0.5, kDt);
    EXPECT_NEAR(Position().x, 1, 1e-4);
    EXPECT_NEAR(Position().y, 2, 1e-4);
}

TEST_F(Rig, ReloadDropsTheGunAndTheMagazineAndASecondReloadMeanwhileIsIgnored) {
    rig->ReloadAnim();
    world.RunFor(0.65, kDt);
    EXPECT_NEAR(Position().y, 1.25f, 1e-3);
    rig->ReloadAnim();
    world.RunFor(0.75, kDt);
    // Local position excludes the gun's own drop: the magazine moves 2 down from -0.5.
    EXPECT_NEAR(magazine->localPosition().y, -2.5f, 1e-3);
    EXPECT_TRUE(rig->IsReloading());
    world.RunFor(1.3, kDt);
    EXPECT_FALSE(rig->IsReloading());
    EXPECT_NEAR(Position().y, 2, 1e-4) << "one reload: the gun is back where it was";
    EXPECT_NEAR(magazine->localPosition().y, -0.5f, 1e-4);
    rig->ReloadAnim();
    EXPECT_TRUE(rig->IsReloading()) << "a later reload runs again";
}

TEST_F(Rig, TheEchoFollowsTheShotAfterTheInterval) {
    rig->interval = 0.25f;
    rig->PlaySound();
    world.RunFor(0.5, kDt);
    const auto shots = AudioBackend::Instance().PlaysOf("rig_shot");
    const auto echoes = AudioBackend::Instance().PlaysOf("rig_echo");
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(echoes.size(), 1u);
    // The tolerance is far below one frame (about 0.0156 s), so an echo one frame late fails.
    EXPECT_NEAR(echoes[0].start - shots[0].start, 0.25, 1e-6);
}

TEST(RigCamera, FixAspectCamFlipsTheAspectEachCall) {
    Runtime world;
    auto& object = GameObject::Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.SetAspect(0.5f);
    auto& test = object.AddComponent<rig::Test>();
    test.cam = camera.HandleAs<Camera>();
    test.FixAspectCam();
    // The flip is a reciprocal: 1 / 0.5 = 2, and the next call returns 0.5.
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    test.FixAspectCam();
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
}

}  // namespace
