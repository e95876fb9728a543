/*
 * Checks the simulator's feature buttons: how each pushes its state into the simulator's shooting
 * data, when a tap clicks, and how auto reload and vibration differ from the plain switch. The
 * fixture builds the scene in one batch and runs it briefly, so the buttons have applied their
 * starting states when a test begins. Vibration takes its state from the sound service, while auto
 * reload stays locked until a reward is granted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "simulator/AutoReloadButton.h"
#include "simulator/MuzzleVfxButton.h"
#include "simulator/SimulatorSceneManager.h"
#include "simulator/VibrationButton.h"
#include "tests/support/ClickSound.h"
#include "tests/support/DataFolder.h"

using namespace engine;
using States = SimulatorFeatureButton::States;

namespace {

// The feature buttons over the simulator's settings and the sound service, with no ads facade: a
// rewarded ad is never ready.
struct Features : ::testing::Test {
    // Declared before the world, so the folder outlives the objects that may still use it.
    DataFolder data;
    Runtime world;
    SimulatorSceneManager* simulator = nullptr;
    AutoReloadButton* autoReload = nullptr;
    MuzzleVfxButton* muzzle = nullptr;
    VibrationButton* vibration = nullptr;
    GameObject* badge = nullptr;

    void SetUp() override {
        {
            // All objects are created and wired inside this block, before the first frame, so the
            // buttons find their icons, their default state and the simulator when they start.
            World::Batch batch(world);
            AddGameStateAndClickSound();
            simulator = &GameObject::Create("Simulator").AddComponent<SimulatorSceneManager>();
            auto& autoObject = GameObject::Create("AutoReload");
            autoReload = &autoObject.AddComponent<AutoReloadButton>();
            badge = &GameObject::Create("Badge", &autoObject.transform());
            autoReload->adsIcon = badge->handle();
            autoReload->activeImg = GameObject::Create("AutoOn", &autoObject.transform()).handle();
            muzzle = &GameObject::Create("Muzzle").AddComponent<MuzzleVfxButton>();
            muzzle->defaultState = States::Active;
            vibration = &GameObject::Create("Vibration").AddComponent<VibrationButton>();
        }
        world.RunFor(0.2);
        // Forgets the sounds of the start-up, so Clicks counts only what the test itself causes.
        AudioBackend::Instance().Clear();
    }
    static std::size_t Clicks() { return AudioBackend::Instance().PlaysOf("click").size(); }
};

TEST_F(Features, TheFirstFrameAppliesEachStartingState) {
    EXPECT_EQ(muzzle->currentState, States::Active);
    EXPECT_TRUE(simulator->shootingData.muzzleVfx);
    EXPECT_EQ(vibration->currentState, States::Active) << "from the sound service's switch";
    EXPECT_TRUE(simulator->shootingData.vibration);
    // Auto reload was given no default state, so it starts switched off and its "on" image is
    // hidden.
    EXPECT_FALSE(simulator->shootingData.autoReload);
    EXPECT_FALSE(autoReload->activeImg->activeSelf());
}

TEST_F(Features, EveryStateIsPushedAgainEvenWhenItStays) {
    // Changes the simulator behind the button's back. The button is already Active, so an update
    // that skipped equal states would leave the flag false.
    simulator->shootingData.muzzleVfx = false;
    muzzle->UpdateState(States::Active);
    EXPECT_TRUE(simulator->shootingData.muzzleVfx);
    muzzle->OnClick();
    EXPECT_FALSE(simulator->shootingData.muzzleVfx);
    EXPECT_EQ(Clicks(), 1u);
    // Toggles like a tap but without the sound, so the click belongs to OnClick and not to the
    // change of state.
    muzzle->SwitchState();
    EXPECT_TRUE(simulator->shootingData.muzzleVfx);
    EXPECT_EQ(Clicks(), 1u) << "SwitchState is silent";
}

TEST_F(Features, AutoReloadStaysLockedWithoutAnAdAndTogglesOnceRewarded) {
    // With no ad ready, the tap changes neither the lock nor the state, and the badge stays
    // visible.
    autoReload->OnClick();
    EXPECT_EQ(Clicks(), 1u) << "the click sound plays anyway";
    EXPECT_FALSE(autoReload->isUnlock);
    EXPECT_EQ(autoReload->currentState, States::Deactive);
    EXPECT_TRUE(badge->activeSelf());
    // The reward does three things at once: it unlocks the button, switches the feature on and
    // hides the badge. The next tap therefore switches it off.
    autoReload->OnRewardAdsSuccess();
    EXPECT_TRUE(autoReload->isUnlock);
    EXPECT_TRUE(simulator->shootingData.autoReload);
    EXPECT_FALSE(badge->activeSelf());
    autoReload->OnClick();
    EXPECT_FALSE(simulator->shootingData.autoReload) << "unlocked: a tap toggles";
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(Features, TwoVibrationTapsReturnTheSwitchTheButtonAndTheSimulator) {
    // One tap has to change four places together: the sound service, the saved user data, the
    // button and the simulator. The second tap brings all four back.
    vibration->OnClick();
    EXPECT_FALSE(SoundManager::Instance->VibrateOn());
    EXPECT_FALSE(GameManager::Instance->UserData().vibrateOn);
    EXPECT_EQ(vibration->currentState, States::Deactive);
    EXPECT_FALSE(simulator->shootingData.vibration);
    vibration->OnClick();
    EXPECT_TRUE(SoundManager::Instance->VibrateOn());
    EXPECT_TRUE(GameManager::Instance->UserData().vibrateOn);
    EXPECT_EQ(vibration->currentState, States::Active);
    EXPECT_TRUE(simulator->shootingData.vibration);
    EXPECT_EQ(Clicks(), 2u);
    // While disabled it no longer follows the switch.
    vibration->gameObject().SetActive(false);
    // The two taps left the switch on, so this is a real change that an enabled button would
    // follow.
    SoundManager::Instance->SetVibrateOn(false);
    EXPECT_EQ(vibration->currentState, States::Active);
}

}  // namespace
