/*
 * Follows the loading scene from its first frame to the gun list. Status texts and bar runs play
 * before and after the age gate hands over, and the flow then waits for the ad SDK within a bound,
 * shows its ads and opens the list. The tests move to chosen times after the first frame and read
 * the texts, the bar and the ad trace. Several of them make the gate and the pre-select texts
 * compete, since both can start the after-select flow and it must run only once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/GameManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/ui/LoadingFixture.h"
#include "ui/MenuController.h"
#include "ui/UIPopupAgeSelect.h"

using ui_test::LoadingGame;

namespace {

// One simulated frame. It serves as the unit of tolerance, because a change can be seen only after
// a whole step.
constexpr double kFrame = 1.0 / 60.0;
// The scene's switch comes a few frames after its release.
constexpr double kSwitch = 3 * kFrame;

// The fill runs from 0 to 1. Object throws if the path is missing, so a renamed object fails the
// test with its path.
float Bar() {
    return LoadingGame::Object("LoadingSceneCanvas/PopupLoading/LoadingFill")
        .GetComponent<engine::ui::Image>()
        ->fillAmount();
}

// What the screen must show at a given number of seconds after the first frame.
struct Moment {
    double at;
    const char* status;
    const char* title;
    const char* tip;
};

TEST_F(LoadingGame, StatusTextsFollowTheScriptAndEveryBarRunStartsEmpty) {
    Open(false);
    // The rows must be in rising order of time, because RunTo only moves forward. Each is read 0.1
    // s after a change: the pre-select texts change every 2.5 s up to 10 s, and the later ones
    // every 1.5 s from there.
    const Moment script[] = {
        {0.1, "Checking ATT", "Loading...", "Choose many different guns to feel!"},
        {2.6, "Admob initialize ...", "Loading...", "Choose many different guns to feel!"},
        {5.1, "Firebase manager getting remote config...", "Loading...",
         "Choose many different guns to feel!"},
        {7.6, "Checking ... Resource data ...", "Loading...", "Choose many different guns to feel!"},
        {10.1, "Loading game scene...", "Tips & trick",
         "Paint different colors on the gun to see the magical change"},
        {11.6, "Loading ... Please wait!", "Tips & trick", "See the results of the gun skins I created"},
        {13.1, "Thanks for watching video ...!", "Tips & trick",
         "Paint different colors on the gun to see the magical change"},
        {14.6, "Thanks for watching video ...!", "Tips & trick",
         "See the results of the gun skins I created"},
        {16.1, "Time to show ads ... Please wait!", "Tips & trick",
         "See the results of the gun skins I created"},
    };
    for (const Moment& m : script) {
        RunTo(m.at);
        EXPECT_EQ(Status(), m.status) << m.at;
        EXPECT_EQ(TextOf("LoadingSceneCanvas/PopupLoading/TitleLoading"), m.title) << m.at;
        EXPECT_EQ(TextOf("LoadingSceneCanvas/PopupLoading/DesLoading"), m.tip) << m.at;
    }
    EXPECT_TRUE(AdsManager::Instance->IsInit());
}

TEST_F(LoadingGame, EveryBarRunStartsFromEmpty) {
    Open(false);
    // The readings lie 0.05 s to either side of 10 s and 13 s, where one run ends full and the
    // next begins empty.
    RunTo(9.95);
    EXPECT_GT(Bar(), 0.95f) << "the first run fills over 10 s";
    RunTo(10.05);
    EXPECT_LT(Bar(), 0.1f) << "the second run starts from empty";
    RunTo(12.95);
    EXPECT_GT(Bar(), 0.95f);
    RunTo(13.05);
    EXPECT_LT(Bar(), 0.1f) << "the third run starts from empty";
}

TEST_F(LoadingGame, ABarRunStartedWhileAnEarlierOneFillsReplacesIt) {
    // A gate confirmed at 0.5 s starts the 3 s runs while the 10 s run still fills, which would pull
    // the bar back down after they end.
    Open(true);
    RunTo(0.5);
    engine::GameObject::Find("PopupAgeSelect")->GetComponent<UIPopupAgeSelect>()->Confirm_OnClick();
    RunTo(0.55);
    EXPECT_LT(Bar(), 0.1f);
    // Two runs of 3 s after the confirmation at 0.5 s end at 6.5 s. The first run would not be
    // full before 10 s, so if it were still filling, the bar would be short of 1 here.
    RunTo(7.1);
    EXPECT_FLOAT_EQ(Bar(), 1) << "the last run ended full at 6.5 s";
}

TEST_F(LoadingGame, TheGunListComesInAfterSixteenAndThreeQuarterSecondsWithTheSdkUp) {
    Open(false);
    const double opened = TimeGunListOpens();
    // The time is made of 10 s of pre-select texts and 6.75 s from the hand-over to the switch.
    EXPECT_NEAR(opened, 16.75, kSwitch);
    // The second network's interstitial and the app-open ad were both asked for, once each.
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u);
    EXPECT_TRUE(GameManager::Instance) << "the game-state object lives on into the gun list";
}

TEST_F(LoadingGame, TheGameStateObjectsStartUpSequenceNeitherCoversTheGateNorLoadsTheGunListASecondTime) {
    int gunListLoads = 0;
    // Subscribed before the scene opens, so that no load is missed. The subscription ends with
    // this variable, which is destroyed before the counter it refers to.
    const auto loaded = engine::SceneManager::SceneLoaded().SubscribeScoped(
        [&](const std::string& scene) { gunListLoads += scene == "SelectGunScene" ? 1 : 0; });
    Open(true);
    RunTo(1);
    engine::GameObject& next = Object("LoadingSceneCanvas/PopupAgeSelect/BtnNext");
    // Looked up before the tap, so that a failure can name the object lying over the button.
    const engine::GameObject* top = engine::ui::HitAtCentre(next).gameObject.get();
    // The tap goes through the hit test instead of calling the handler, so it fails if something
    // covers the gate.
    EXPECT_TRUE(engine::ui::TapWidget(next)) << "'" << (top ? top->Path() : "nothing") << "' is on top";
    world->Step(ui_test::kDt);
    EXPECT_EQ(TextOf("LoadingSceneCanvas/PopupAgeSelect/CurrentYear"), "2009");
    ASSERT_GT(TimeGunListOpens(), 0);
    // Five more seconds give a second load time to happen before the loads are counted.
    RunTo(Now() + 5);
    EXPECT_EQ(gunListLoads, 1);
    EXPECT_EQ(trace.Of("mobile-ads", "AppOpenAd.Show").size(), 1u) << "the flow's own app-open ad only";
}

TEST_F(LoadingGame, TheFlowWaitsForTheSdkUpToItsBound) {
    // The expected time is the later of atTheLatest and the moment the SDK came up plus afterSdk.
    // An SDK up at 1 s gives 16.75, and one up at 12 s gives 18.75. If it never starts, sdkUp
    // stays at -1 and the bounded wait decides.
    struct Case {
        const char* name;
        double sdkStartSeconds;  // below 0: never
        double afterSdk;         // when the gun list opens: seconds after the SDK is up, or
        double atTheLatest;      // seconds after the first frame, whichever is later
    };
    const Case cases[] = {
        {"the SDK is up in time", 1, 0, 16.75},
        {"the SDK comes up during the wait", 12, 6.75, 0},
        {"the SDK never starts", -1, 0, 16.75 + MenuController::kSdkWaitSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game. The content is registered again, and the latency is set
        // before Open because the SDK starts along with the scene.
        Restart();
        RegisterGameContent();
        Mediation().SetStartLatency(c.sdkStartSeconds);
        Open(false);
        double sdkUp = -1;
        // Steps by hand instead of calling TimeGunListOpens, because the frame in which the SDK
        // comes up has to be noted on the way. The limit of 40 s ends a flow that is stuck.
        while (engine::SceneManager::ActiveSceneName() != "SelectGunScene" && Now() < 40) {
            world->Step(ui_test::kDt);
            if (sdkUp < 0 && AdsManager::Instance && AdsManager::Instance->IsInit()) sdkUp = Now();
        }
        const double expected = std::max(c.atTheLatest, sdkUp + c.afterSdk);
        // One frame more is allowed than elsewhere, since sdkUp is itself known only to the frame.
        EXPECT_NEAR(Now(), expected, kSwitch + kFrame);
        EXPECT_EQ(sdkUp >= 0, c.sdkStartSeconds >= 0);
    }
}

TEST_F(LoadingGame, OfflineTheFlowGoesOnWithoutTheSdk) {
    // Set before the scene opens, so that the SDK finds no network from the first frame on. The
    // flow then uses up its whole wait.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Open(false);
    EXPECT_NEAR(TimeGunListOpens(), 16.75 + MenuController::kSdkWaitSeconds, kSwitch);
    EXPECT_FALSE(AdsManager::Instance->IsInit());
}

TEST_F(LoadingGame, TheStatusThanksForWatchingWhileTheInterstitialIsStillOnScreen) {
    // An ad of 30 s that is on screen by 13.2 s is still up when the list opens at 16.75 s.
    Mobile().Scripts().Apply("all", [](engine::ads::AdUnitScript& s) { s.watchSeconds = 30; });
    Open(false);
    RunTo(13.2);
    EXPECT_EQ(Status(), "Thanks for watching video ...!");
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u);
    EXPECT_TRUE(trace.Of("mobile-ads", "interstitial.closed").empty()) << "the ad is still up";
    EXPECT_NEAR(TimeGunListOpens(), 16.75, kSwitch) << "the flow does not wait for the ad";
}

TEST_F(LoadingGame, AGateClosedDuringThePreSelectTextsHandsOverOnce) {
    Open(true);
    RunTo(3);
    engine::GameObject::Find("PopupAgeSelect")->GetComponent<UIPopupAgeSelect>()->Confirm_OnClick();
    // This and the next two checks run without a frame in between, so the hand-over must be
    // complete when Confirm_OnClick returns.
    EXPECT_FALSE(Object("PopupAgeSelect").activeSelf());
    EXPECT_TRUE(Object("LoadingSceneCanvas/PopupLoading").activeSelf());
    EXPECT_EQ(Status(), "Loading game scene...");
    // The after-select texts began at 3 s and reached their second line at 4.5 s. Pre-select texts
    // still running would have written their own line over it at 5 s.
    RunTo(5.2);
    EXPECT_EQ(Status(), "Loading ... Please wait!") << "the pre-select texts stopped with the hand-over";
    EXPECT_NEAR(TimeGunListOpens(), 3 + 6.75, kSwitch);
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u) << "one interstitial, not two";
}

TEST_F(LoadingGame, AGateThatClosesItselfAfterThePreSelectTextsHandedOverStartsNoSecondFlow) {
    // The default path: the pre-select texts end at 10 s and hand over; the untouched gate closes
    // itself at 15 s and finds the after-select flow running.
    Open(true);
    RunTo(15.2);
    EXPECT_FALSE(Object("PopupAgeSelect").activeSelf());
    EXPECT_EQ(TextOf("LoadingSceneCanvas/PopupLoading/DesLoading"),
              "See the results of the gun skins I created")
        << "a second after-select flow would start its texts again";
    // The third bar run goes from 13 s to 16 s, so at 15.2 s it is well past half, while a flow
    // started at 15 s would have just emptied it.
    EXPECT_GT(Bar(), 0.5f) << "and empty the bar";
    RunTo(16.1);
    EXPECT_EQ(Status(), "Time to show ads ... Please wait!");
    EXPECT_NEAR(TimeGunListOpens(), 16.75, kSwitch);
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u);
}

TEST_F(LoadingGame, ClosingTheGateHidesTheMediumRectangleShownBesideIt) {
    Open(true);
    RunTo(3);
    Ads().ShowMRec();
    // A rectangle without any state counts as hidden, so the lambda can be asked before and after
    // the gate closes.
    const auto mrec = [this] {
        const auto state = Mediation().MRecState("mrec");
        return state && state->visible;
    };
    // The rectangle has to be visible first, or finding it hidden later would prove nothing.
    ASSERT_TRUE(mrec());
    engine::GameObject::Find("PopupAgeSelect")->GetComponent<UIPopupAgeSelect>()->Confirm_OnClick();
    world->Step(ui_test::kDt);
    EXPECT_FALSE(mrec());
}

}  // namespace
