/*
 * Runs the same tests over two bridge components and checks that their calls reach the one light
 * state held behind Flashlight. The fixture registers two scenes, loads the one that builds the
 * bridge and steps a frame, so a test starts with a component that has had its first frame. The
 * second scene is empty and serves only to make the first one go away.
 */
#include <gtest/gtest.h>

#include "platform/device/Flashlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/MyAwesomeFlashlightAndroid.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The bridge and its unused twin behave alike.
template <class Bridge>
struct Torch : ::testing::Test {
    Runtime world;
    Bridge* bridge = nullptr;
    void SetUp() override {
        SceneManager::Register("TorchScene",
                               [this] { bridge = &GameObject::Create("Simulator").AddComponent<Bridge>(); });
        SceneManager::Register("TorchOtherScene", [] {});
        ASSERT_TRUE(world.LoadSceneNow("TorchScene"));
        world.Step(kDt);
        // The pointer is set by the scene's builder, so a null here means that the builder did not
        // run.
        ASSERT_TRUE(bridge);
    }
};

using Bridges = ::testing::Types<FlashlightPlugin, MyAwesomeFlashlightAndroid>;
TYPED_TEST_SUITE(Torch, Bridges);

TYPED_TEST(Torch, OnLightsOffDarkensAndASecondOffIsHarmless) {
    TraceCapture trace;
    EXPECT_TRUE(this->bridge->javaObject) << "opened on the first frame";
    this->bridge->TurnOn();
    EXPECT_TRUE(Flashlight::IsOn());
    this->bridge->TurnOff();
    this->bridge->TurnOff();
    EXPECT_FALSE(Flashlight::IsOn());
    EXPECT_EQ(trace.Of("flashlight", "on").size(), 1u);
    // Both calls leave a trace entry: the second off is passed on and simply changes nothing.
    EXPECT_EQ(trace.Of("flashlight", "off").size(), 2u);
    EXPECT_EQ(Flashlight::TimesLit(), 1);
}

TYPED_TEST(Torch, NeverStaysLitAfterItsSceneOrAPause) {
    this->bridge->TurnOn();
    this->world.SendApplicationPause(true);
    EXPECT_FALSE(Flashlight::IsOn());
    this->world.SendApplicationPause(false);
    // Lit again after the resume, since the scene change below proves something only with a
    // burning torch.
    this->bridge->TurnOn();
    ASSERT_TRUE(Flashlight::IsOn());
    ASSERT_TRUE(this->world.LoadSceneNow("TorchOtherScene"));
    this->world.Step(kDt);
    EXPECT_FALSE(Flashlight::IsOn());
}

TYPED_TEST(Torch, ACallBeforeTheFirstFrameStillReachesTheTorch) {
    // No Step follows, so this component is called before its first frame, unlike the fixture's
    // bridge.
    auto& early = GameObject::Create("Early").AddComponent<TypeParam>();
    early.TurnOn();
    EXPECT_TRUE(Flashlight::IsOn());
    early.TurnOff();
    EXPECT_FALSE(Flashlight::IsOn());
}

TYPED_TEST(Torch, ADeviceWithoutATorchIgnoresTheBridge) {
    Flashlight::SetAvailable(false);
    this->bridge->TurnOn();
    EXPECT_FALSE(Flashlight::IsOn());
    this->bridge->TurnOff();
    // Availability is set through a static call and would outlast this test. The checks above are
    // EXPECTs, which do not return early, so the reset is reached even when one fails.
    Flashlight::Reset();
}

}  // namespace
