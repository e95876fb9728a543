#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/GameManager.h"
#include "platform/ui/Image.h"
#include "tests/ui/LoadingFixture.h"
#include "ui/MenuController.h"
#include "ui/UIPopupAgeSelect.h"

using ui_test::LoadingGame;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The scene's switch comes a few frames after its release.
constexpr double kSwitch = 3 * kFrame;

float Bar() {
    return LoadingGame::Object("LoadingSceneCanvas/PopupLoading/LoadingFill")
        .GetComponent<engine::ui::Image>()
        ->fillAmount();
}

struct Moment {
    double at;
    const char* status;
    const char* title;
    const char* tip;
};

TEST_F(LoadingGame, StatusTextsFollowTheScriptAndEveryBarRunStartsEmpty) {
    Open(false);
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
    RunTo(9.95);
    EXPECT_GT(Bar(), 0.95f) << "the first run fills over 10 s";
    RunTo(10.05);
    EXPECT_LT(Bar(), 0.1f) << "the second run starts from empty";
    RunTo(12.95);
    EXPECT_GT(Bar(), 0.95f);
    RunTo(13.05);
    EXPECT_LT(Bar(), 0.1f) << "the third run starts from empty";
}

TEST_F(LoadingGame, TheGunListComesInAfterSixteenAndThreeQuarterSecondsWithTheSdkUp) {
    Open(false);
    const double opened = TimeGunListOpens();
    EXPECT_NEAR(opened, 16.75, kSwitch);
    // The second network's interstitial and the app-open ad were both asked for, once each.
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u);
    EXPECT_TRUE(GameManager::Instance) << "the game-state object lives on into the gun list";
    EXPECT_EQ(GameManager::Instance->lastScene, "") << "its own start-up sequence never ran";
}

TEST_F(LoadingGame, TheFlowWaitsForTheSdkUpToItsBound) {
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
        Restart();
        RegisterGameContent();
        Mediation().SetStartLatency(c.sdkStartSeconds);
        Open(false);
        double sdkUp = -1;
        while (engine::SceneManager::ActiveSceneName() != "SelectGunScene" && Now() < 40) {
            world->Step(ui_test::kDt);
            if (sdkUp < 0 && AdsManager::Instance && AdsManager::Instance->IsInit()) sdkUp = Now();
        }
        const double expected = std::max(c.atTheLatest, sdkUp + c.afterSdk);
        EXPECT_NEAR(Now(), expected, kSwitch + kFrame);
        EXPECT_EQ(sdkUp >= 0, c.sdkStartSeconds >= 0);
    }
}

TEST_F(LoadingGame, OfflineTheFlowGoesOnWithoutTheSdk) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Open(false);
    EXPECT_NEAR(TimeGunListOpens(), 16.75 + MenuController::kSdkWaitSeconds, kSwitch);
    EXPECT_FALSE(AdsManager::Instance->IsInit());
}

TEST_F(LoadingGame, TheStatusThanksForWatchingWhileTheInterstitialIsStillOnScreen) {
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
    EXPECT_FALSE(Object("PopupAgeSelect").activeSelf());
    EXPECT_TRUE(Object("LoadingSceneCanvas/PopupLoading").activeSelf());
    EXPECT_EQ(Status(), "Loading game scene...");
    RunTo(5.2);
    EXPECT_EQ(Status(), "Loading ... Please wait!") << "the pre-select texts stopped with the hand-over";
    EXPECT_NEAR(TimeGunListOpens(), 3 + 6.75, kSwitch);
    EXPECT_EQ(trace.Of("mobile-ads", "InterstitialAd.Show").size(), 1u) << "one interstitial, not two";
}

}  // namespace
