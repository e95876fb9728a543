/*
 * The settings popup is opened, closed and tapped while the tests watch the player record, the
 * click sounds and the count of blocks on native-ad clicks. SetUp() builds the popup together with
 * the objects it affects and clears the recorded sounds. A tap on a switch goes through to the
 * record and on to the simulator's own vibration button. Opening blocks native clicks only after a
 * delay, while closing lifts the block at once, so the order of calls and frames matters in these
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/NativeAdsUI.h"
#include "content/scenes/SettingPopup.h"
#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "simulator/SettingButton.h"
#include "simulator/VibrationButton.h"
#include "tests/support/ClickSound.h"
#include "tests/support/DataFolder.h"
#include "ui/SettingSoundButton.h"
#include "ui/SettingVibrationButton.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The authored settings popup on a canvas, over the game state (with a fresh player record), the sound
// service, one native-ad view and the simulator HUD's vibration button.
struct SettingPopup : ::testing::Test {
    // Comes before the runtime so that it outlives it; members are destroyed in reverse order.
    DataFolder data;
    Runtime world;
    SettingUIHandler* settings = nullptr;
    NativeAdsUI* nativeView = nullptr;
    VibrationButton* hudVibration = nullptr;
    SettingButton* opener = nullptr;

    void SetUp() override {
        {
            World::Batch batch(world);
            AddGameStateAndClickSound();
            auto& canvas = GameObject::Create("Canvas");
            canvas.SetLayer(Layers::UI);
            canvas.AddComponent<ui::RectTransform>().Stretch();
            canvas.AddComponent<ui::Canvas>();
            settings = &BuildSettingPopup(canvas.transform());
            nativeView = &GameObject::Create("NativeAd").AddComponent<NativeAdsUI>();
            hudVibration = &GameObject::Create("BtnVibration").AddComponent<VibrationButton>();
            opener = &GameObject::Create("BtnSetting").AddComponent<SettingButton>();
            opener->settingUIHandler = settings->HandleAs<SettingUIHandler>();
        }
        world.RunFor(0.2);
        ASSERT_TRUE(GameManager::Instance->HasUserData());
        // Sounds played during start-up are dropped, so Clicks() counts from zero in each test.
        AudioBackend::Instance().Clear();
    }

    GameObject& Window() const { return settings->gameObject(); }
    static UserData& Record() { return GameManager::Instance->UserData(); }
    static std::size_t Clicks() { return AudioBackend::Instance().PlaysOf("click").size(); }
    // A failed assertion here leaves only this helper, and the calling test goes on. The frame
    // after the tap lets its effects show before the caller checks them.
    void Tap(const char* name) {
        GameObject* widget = GameObject::Find(name);
        ASSERT_TRUE(widget && ui::TapWidget(*widget)) << name;
        world.Step(kDt);
    }
};

TEST_F(SettingPopup, OpensAfterTheButtonAndBlocksNativeClicksFromTheNextFrame) {
    // The settings button opens the window first and plays its click after.
    bool openWhenClicked = false;
    // The sink looks at the window at the very moment the sound is played, which a check after
    // OnClick() could not do. It refers to a local variable, so it is removed right after the
    // click.
    const int sink = Trace::AddSink([&](const nlohmann::json& record) {
        if (record.value("source", "") == "audio" && record.value("event", "") == "play")
            openWhenClicked = Window().activeSelf();
    });
    opener->OnClick();
    Trace::RemoveSink(sink);
    EXPECT_TRUE(openWhenClicked);
    EXPECT_EQ(nativeView->OpenBlocks(), 0);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(nativeView->OpenBlocks(), 1);
    world.RunFor(0.4);

    Tap("BtnSettingClose");
    EXPECT_EQ(nativeView->OpenBlocks(), 0) << "unblocked at once";
    // One click came from the button that opened the window and one from the close button.
    EXPECT_EQ(Clicks(), 2u);
    // With the frame inside Tap() this is about 0.27 seconds after the close, and the window is
    // still active. The 0.1 added below makes about 0.37, by which time it must be inactive.
    world.RunFor(0.25);
    EXPECT_TRUE(Window().activeSelf()) << "fading out";
    const float shrinking = GameObject::Find("SettingPanel")->transform().localScale().x;
    EXPECT_LT(shrinking, 0.8f) << "the panel shrinks while the window fades";
    world.RunFor(0.1);
    EXPECT_FALSE(Window().activeSelf());
}

TEST_F(SettingPopup, ClosedBeforeItsBlockArrivesLeavesNativeClicksFree) {
    settings->TurnOn();
    // No frame runs between opening and closing, so the block is still pending. If the close
    // didn't cancel it, it would arrive later with no window left to lift it.
    settings->CloseBtnClick();
    world.RunFor(1);
    EXPECT_EQ(nativeView->OpenBlocks(), 0);
    EXPECT_FALSE(settings->BlocksNative());
    // And a block another window holds is not lifted by this close.
    NativeAdsUI::BlockNative(true);
    settings->TurnOn();
    settings->CloseBtnClick();
    world.RunFor(1);
    // The count must stay at exactly 1: a leftover block from this window would make it 2, and a
    // close that lifted a block it never placed would make it 0.
    EXPECT_EQ(nativeView->OpenBlocks(), 1);
}

TEST_F(SettingPopup, ShowsTheRecordsSwitchesEachTimeItOpens) {
    // The two switches get opposite values, so a button that read the other one's setting would be
    // noticed.
    Record().soundOn = false;
    Record().vibrateOn = true;
    settings->TurnOn();
    world.Step(kDt);
    const auto* sound = GameObject::Find("BtnSettingSound")->GetComponent<SettingSoundButton>();
    const auto* vibration = GameObject::Find("BtnSettingVibration")->GetComponent<SettingVibrationButton>();
    EXPECT_FALSE(sound->Value());
    EXPECT_EQ(sound->state->sprite(), sound->offIcon);
    EXPECT_TRUE(vibration->Value());
    EXPECT_EQ(vibration->state->sprite(), vibration->onIcon);
    settings->CloseBtnClick();
    world.RunFor(0.5);
    // Changed elsewhere (the simulator's vibration button) while closed.
    SoundManager::Instance->SetVibrateOn(false);
    settings->TurnOn();
    world.Step(kDt);
    // The pointer from the first opening still works because closing deactivates the window
    // without destroying it. The new value shows that the button reads the record again on
    // opening.
    EXPECT_FALSE(vibration->Value());
}

TEST_F(SettingPopup, TwoClicksOfASwitchLeaveItAsItWasWithTwoClickSounds) {
    settings->TurnOn();
    world.RunFor(0.4);
    // A fresh record has vibration on, so the first tap turns it off and the second restores it.
    Tap("BtnSettingVibration");
    EXPECT_FALSE(Record().vibrateOn);
    EXPECT_FALSE(SoundManager::Instance->VibrateOn());
    EXPECT_EQ(hudVibration->currentState, SimulatorFeatureButton::States::Deactive)
        << "the simulator's vibration button follows at once";
    Tap("BtnSettingVibration");
    EXPECT_TRUE(Record().vibrateOn);
    EXPECT_EQ(hudVibration->currentState, SimulatorFeatureButton::States::Active);
    EXPECT_EQ(Clicks(), 2u);

    Tap("BtnSettingSound");
    EXPECT_FALSE(Record().soundOn);
    // The switch takes effect before its click is played, so turning the sound off is silent and
    // the count stays at 2. Turning it on again is heard, which makes 3.
    EXPECT_EQ(Clicks(), 2u) << "the sound went off before its click";
    Tap("BtnSettingSound");
    EXPECT_TRUE(Record().soundOn);
    EXPECT_EQ(Clicks(), 3u);
}

}  // namespace
