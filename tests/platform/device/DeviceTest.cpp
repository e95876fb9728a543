/*
 * Drives the simulated device services: torch, haptics, network state and cultures. Their state is
 * static and outlives a test, so the torch fixture and several tests call Reset around their work.
 * The torch tests switch between two registered scenes and check that leaving a scene, pausing or
 * ending the world darkens it. The other tests set values and compare what a service reports, in
 * some cases with its trace records too, and the last one checks that InstallDevice restores the
 * defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Culture.h"
#include "platform/device/Flashlight.h"
#include "platform/device/Haptics.h"
#include "platform/device/InstallDevice.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// ---- flashlight -------------------------------------------------------------------------------

// Notes whether the torch is lit when its scene wakes.
class TorchProbe : public Component {
  public:
    // Static because the scene factory creates the probe, so the tests hold no reference to it;
    // the fixture zeroes the count before a scene is loaded.
    static inline int wakes = 0;
    static inline bool litAtWake = false;

  protected:
    void Awake() override {
        ++wakes;
        litAtWake = Flashlight::IsOn();
    }
};

// Starts a test in TorchSceneA with a reset torch. Members are built before the constructor body
// and destroyed after the destructor body, so the world exists during both resets.
class Torch : public ::testing::Test {
  protected:
    Torch() {
        Flashlight::Reset();
        SceneManager::Register("TorchSceneA", [] { GameObject::Create("Gun"); });
        SceneManager::Register("TorchSceneB", [] { GameObject::Create("Probe").AddComponent<TorchProbe>(); });
        TorchProbe::wakes = 0;
        world.LoadSceneNow("TorchSceneA");
    }
    ~Torch() override { Flashlight::Reset(); }

    // Steps the world until the load is done, giving up at a limit of 5. A failed ASSERT leaves
    // this helper, not the calling test.
    void Load(const char* scene) {
        auto op = world.LoadSceneAsync(scene);
        ASSERT_TRUE(op);
        ASSERT_TRUE(world.RunUntil([&] { return op->isDone(); }, 5));
    }

    World world;
};

TEST_F(Torch, LeavingTheSceneThatLitItDarkensItBeforeTheNextSceneWakes) {
    TraceCapture trace;
    Flashlight::TurnOn();
    world.RunFrames(3);
    EXPECT_TRUE(Flashlight::IsOn());
    Load("TorchSceneB");
    // One wake proves that the probe ran, so the false litAtWake below is a real reading and not
    // the initial value.
    EXPECT_EQ(TorchProbe::wakes, 1);
    EXPECT_FALSE(TorchProbe::litAtWake);
    EXPECT_FALSE(Flashlight::IsOn());
    const auto offs = trace.Of("flashlight", "off");
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_EQ(offs[0]["reason"], "scene-left");
}

TEST_F(Torch, EachSceneThatLightsItAgainIsGuardedAgain) {
    Flashlight::TurnOn();
    Load("TorchSceneB");
    Flashlight::TurnOn();
    EXPECT_TRUE(Flashlight::IsOn());
    Load("TorchSceneA");
    EXPECT_FALSE(Flashlight::IsOn());
    EXPECT_EQ(Flashlight::TimesLit(), 2);
}

TEST_F(Torch, LitFromAnObjectThatOutlivesTheSceneItStillGoesDarkWithTheScene) {
    auto& keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Flashlight::TurnOn();
    Load("TorchSceneB");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_FALSE(Flashlight::IsOn());
}

TEST_F(Torch, PausingTheAppDarkensItAndResumingLeavesItDark) {
    Flashlight::TurnOn();
    world.Step(1.0f / 60);
    world.SendApplicationPause(true);
    EXPECT_FALSE(Flashlight::IsOn());
    world.SendApplicationPause(false);
    EXPECT_FALSE(Flashlight::IsOn());
    Flashlight::TurnOn();
    EXPECT_TRUE(Flashlight::IsOn());
}

TEST_F(Torch, FlashingOnAndOffInOneSceneKeepsOneGuardAndOffIsHarmlessWhenDark) {
    TraceCapture trace;
    Flashlight::TurnOff();
    EXPECT_FALSE(Flashlight::IsOn());
    Flashlight::TurnOn();
    world.Step(1.0f / 60);
    // Counted after the first lighting and a step, so whatever the torch adds to the world is
    // already included; the loop must add nothing.
    const size_t objects = world.ObjectCount();
    for (int i = 0; i < 5; ++i) {
        Flashlight::TurnOn();
        world.Step(1.0f / 60);
        Flashlight::TurnOff();
        world.Step(1.0f / 60);
    }
    EXPECT_EQ(world.ObjectCount(), objects);
    // The lighting before the loop counts 1, the first pass finds the torch lit and adds nothing,
    // and the other four passes add 4, giving 5. Trace records count calls instead: 1 + 5 for on,
    // and 1 + 5 for off, where the extra one is the call made while dark.
    EXPECT_EQ(Flashlight::TimesLit(), 5) << "lighting a lit torch is not another lighting";
    EXPECT_EQ(trace.Of("flashlight", "on").size(), 6u);
    EXPECT_EQ(trace.Of("flashlight", "off").size(), 6u);
    EXPECT_EQ(trace.Of("flashlight", "off")[0]["wasOn"], false);
}

TEST_F(Torch, ADeviceWithoutATorchStaysDark) {
    Flashlight::SetAvailable(false);
    Flashlight::TurnOn();
    EXPECT_FALSE(Flashlight::IsOn());
    Flashlight::SetAvailable(true);
    Flashlight::TurnOn();
    Flashlight::SetAvailable(false);
    EXPECT_FALSE(Flashlight::IsOn()) << "losing the torch darkens it";
}

TEST(TorchWorld, TheEndOfTheWorldDarkensIt) {
    Flashlight::Reset();
    {
        World world;
        Flashlight::TurnOn();
    }
    EXPECT_FALSE(Flashlight::IsOn());
    Flashlight::TurnOn();  // no world: lit without a guard, nothing to crash on
    EXPECT_TRUE(Flashlight::IsOn());
    // The torch is still lit here, so clear it before another test sees it.
    Flashlight::Reset();
}

// ---- haptics ----------------------------------------------------------------------------------

struct PulseCase {
    float intensity, sharpness;
    float wantIntensity, wantSharpness;
};

class Pulses : public ::testing::TestWithParam<PulseCase> {};

TEST_P(Pulses, AreKeptWithinTheUnitRange) {
    Haptics::Reset();
    Haptics::Transient(GetParam().intensity, GetParam().sharpness);
    ASSERT_EQ(Haptics::Pulses().size(), 1u);
    // Compared exactly: a value in range must come through unchanged, and a clamped one lands on
    // exactly 0 or 1.
    EXPECT_EQ(Haptics::Pulses()[0].intensity, GetParam().wantIntensity);
    EXPECT_EQ(Haptics::Pulses()[0].sharpness, GetParam().wantSharpness);
    Haptics::Reset();
}

// 2 is cut to 1 and -1 raised to 0. NAN compares false with any number, so a plain pair of range
// checks would let it through; it must become 0.
INSTANTIATE_TEST_SUITE_P(Cases, Pulses,
                         ::testing::Values(PulseCase{0.1f, 0.5f, 0.1f, 0.5f}, PulseCase{2, -1, 1, 0},
                                           PulseCase{NAN, 1, 0, 1}, PulseCase{0, 0, 0, 0}));

TEST(HapticsDevice, PulsesAreTracedAndADeviceWithoutHapticsKeepsNone) {
    Haptics::Reset();
    TraceCapture trace;
    Haptics::Transient(0.1f, 0.5f);
    Haptics::SetSupported(false);
    Haptics::Transient(0.1f, 0.5f);
    EXPECT_EQ(Haptics::Pulses().size(), 1u);
    const auto records = trace.Of("haptics", "transient");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0]["intensity"].get<float>(), 0.1f);
    EXPECT_EQ(records[1]["supported"], false);
    Haptics::Reset();
}

// ---- network and cultures ---------------------------------------------------------------------

TEST(NetworkDevice, StartsOnWifiAndRecordsOnlyChanges) {
    Network::Reset();
    TraceCapture trace;
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachability(NetworkReachability::NotReachable);
    Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Network::IsReachable());
    // Pins the numeric value, since the records carry the state as a number: 0 for not reachable,
    // 1 for carrier.
    EXPECT_EQ(static_cast<int>(Network::Reachability()), 1);
    const auto records = trace.Of("device", "network");
    // Three calls give two records because the repeated NotReachable changes nothing.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["reachability"], 0);
    EXPECT_EQ(records[1]["name"], "carrier");
    EXPECT_EQ(ToString(NetworkReachability::ReachableViaLocalAreaNetwork), "wifi");
    Network::Reset();
}

TEST(CultureDevice, InstalledUiAndCurrentCulturesAreSeparate) {
    Culture::Reset();
    EXPECT_EQ(Culture::InstalledUiCulture(), "en-US");
    Culture::SetInstalledUiCulture("fa-IR");
    Culture::SetCurrentCulture("sv-SE");
    EXPECT_EQ(Culture::InstalledUiCulture(), "fa-IR");
    EXPECT_EQ(Culture::CurrentCulture(), "sv-SE");
    Culture::SetInstalledUiCulture("");
    EXPECT_EQ(Culture::InstalledUiCulture(), "") << "no installed culture";
    Culture::Reset();
    EXPECT_EQ(Culture::CurrentCulture(), "en-US");
}

TEST(NewWorld, StartsOnAFreshPhone) {
    // Dirties the static state first, so the defaults seen below can't be the state the services
    // happened to start with.
    Haptics::Transient(1, 1);
    Network::SetReachability(NetworkReachability::NotReachable);
    Culture::SetCurrentCulture("sv-SE");
    Flashlight::SetAvailable(false);
    World world;
    InstallDevice(world);
    EXPECT_TRUE(Haptics::Pulses().empty());
    EXPECT_TRUE(Network::IsReachable());
    EXPECT_EQ(Culture::CurrentCulture(), "en-US");
    EXPECT_TRUE(Flashlight::Available());
    Flashlight::TurnOn();
    EXPECT_TRUE(Flashlight::IsOn());
    InstallDevice(world);
    EXPECT_FALSE(Flashlight::IsOn());
}

}  // namespace
}  // namespace engine
