/*
 * Each case sets a simulated network reachability, lets frames pass, and then looks at what is on
 * screen and which calls were recorded. The panel cases share one fixture whose Go() makes the
 * network change, while Covered() and Calls() read the outcome. The remote values are set before
 * the services start, and the last two cases create their own objects without starting the
 * services.
 */
#include <gtest/gtest.h>

#include "platform/android/ActivityBridge.h"
#include "platform/device/NetworkReachability.h"
#include "tests/ads/AdsFixture.h"
#include "ui/CheckInternetPopup.h"
#include "ui/NetworkFailedUIHandler.h"
#include "ui/PanelNoInternet.h"

namespace {

using engine::Network;
using engine::NetworkReachability;

constexpr NetworkReachability kOffline = NetworkReachability::NotReachable;
constexpr NetworkReachability kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr NetworkReachability kWifi = NetworkReachability::ReachableViaLocalAreaNetwork;

// The services with the no-internet panel on them, the mediation SDK up.
struct NoInternet : ads_test::AdsGame {
    void Start(bool offlinePlay = true) {
        UseRemote({{"offline_play_on_off", offlinePlay}});
        StartReady();
    }
    PanelNoInternet& Panel() {
        return *engine::GameObject::Find("NoInternetCanvas")->GetComponent<PanelNoInternet>();
    }
    // This reads the covering child object, while Panel() returns the component on the canvas
    // above it. The lookup has to find the child while it is inactive too, since its result is
    // used without a null check.
    bool Covered() {
        return engine::GameObject::Find("Services/NoInternetCanvas/PanelNoInternet")->activeSelf();
    }
    void Go(NetworkReachability reachability) {
        Network::SetReachability(reachability);
        world->RunFrames(2);
    }
    // The count runs from the start of the test, so a test with several rounds must compare it
    // with an earlier reading.
    size_t Calls(const char* call) const { return trace.Of("mediation", call).size(); }
};

TEST_F(NoInternet, TheSwitchOffKeepsThePanelAwayOffline) {
    Start(false);
    Go(kOffline);
    // Go() has run only two frames, and the further second would also catch a panel that came up
    // late.
    world->RunFor(1);
    EXPECT_FALSE(Covered());
}

TEST_F(NoInternet, EitherNetworkTakesThePanelAwayAndTheMediumRectangleComesBackOnlyIfItShowed) {
    struct Case {
        const char* name;
        bool mrecShowing;
        NetworkReachability back;
    };
    for (const Case& c : {Case{"mrec, wifi", true, kWifi}, Case{"mrec, carrier", true, kCarrier},
                          Case{"none, wifi", false, kWifi}}) {
        SCOPED_TRACE(c.name);
        // The services start only in the first round. Later rounds go on in the same world with
        // call counts that keep growing.
        if (!AdsManager::Instance) Start();
        if (c.mrecShowing) Ads().ShowMRec();
        // Taken after the ShowMRec above, so that call is already in the baseline. With the
        // rectangle showing, going offline adds one hide and coming back adds one show; without
        // it, neither count moves.
        const size_t shows = Calls("ShowMRec"), hides = Calls("HideMRec");
        Go(kOffline);
        EXPECT_TRUE(Covered());
        EXPECT_TRUE(Panel().IsShow());
        EXPECT_EQ(Calls("HideMRec"), hides + (c.mrecShowing ? 1 : 0));
        // The flag drops while the panel is up, so it can't be what tells the panel to bring the
        // rectangle back.
        EXPECT_FALSE(Ads().IsMrecShow);
        Go(c.back);
        EXPECT_FALSE(Covered());
        EXPECT_EQ(Calls("ShowMRec"), shows + (c.mrecShowing ? 1 : 0));
        EXPECT_EQ(Ads().IsMrecShow, c.mrecShowing);
        // Clears the rectangle for the next round; otherwise the "none" case would begin with one
        // showing.
        Ads().HideMRec();
    }
}

TEST_F(NoInternet, FromCarrierToWifiWhileShowingItGoesAsWell) {
    Start();
    Go(kOffline);
    ASSERT_TRUE(Covered());
    Go(kCarrier);
    EXPECT_FALSE(Covered());
    // The panel has already gone on the carrier network, so this change between two networks
    // checks that it stays away.
    Go(kWifi);
    EXPECT_FALSE(Covered());
}

TEST_F(NoInternet, AnOfflineStartBringsTheSdkUpOnceWhenThePanelGoes) {
    Network::SetReachability(kOffline);
    // No value is given for the offline switch, and the panel is still expected, so a missing
    // value must count as on.
    UseRemote({});
    NoConsentForm();
    StartServices();
    world->RunFor(3);
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(Ads().IsInit());
    Go(kWifi);
    EXPECT_FALSE(Covered());
    ASSERT_TRUE(world->RunUntil([&] { return Ads().IsInit(); }, 10));
    EXPECT_EQ(TimesOf("mediation", "InitializeSdk", "starting").size(), 1u)
        << "the panel and the facade's own wait ask once between them";
}

TEST_F(NoInternet, OkOpensTheWifiSettingsAndAPhoneThatCannotLeavesThePanelAndAnError) {
    Start();
    Go(kOffline);
    auto* ok = engine::GameObject::Find("Services/NoInternetCanvas/PanelNoInternet/BtnOk")
                   ->GetComponent<engine::ui::Button>();
    ok->Press();
    auto opened = trace.Of("android", "start-activity");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["action"], "android.settings.WIFI_SETTINGS");
    EXPECT_TRUE(opened[0]["opened"].get<bool>());
    EXPECT_EQ(engine::android::JavaObject::Alive(), 0);

    // From here the same action fails to open, so the second press takes the path where the Java
    // call throws.
    engine::android::ActivityBridge::SetNothingOpens(PanelNoInternet::kWifiSettingsAction, true);
    ok->Press();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "android.content.ActivityNotFoundException"));
    EXPECT_EQ(engine::android::JavaObject::Alive(), 0) << "released when the call throws, too";
    world->RunFrames(2);
    EXPECT_TRUE(Covered());
}

TEST_F(NoInternet, ACheckInternetPopupGoesInItsFirstOnlineFrame) {
    for (const NetworkReachability reachability : {kOffline, kCarrier, kWifi}) {
        Network::SetReachability(reachability);
        auto& popup = engine::GameObject::Create("PopupCheckInternet");
        popup.AddComponent<CheckInternetPopup>();
        // The popup may be destroyed during the frames below, so the test asks a handle instead of
        // using the reference.
        const auto handle = popup.handle();
        world->RunFrames(2);
        EXPECT_EQ(static_cast<bool>(handle), reachability == kOffline) << engine::ToString(reachability);
        if (handle) engine::GameObject::Destroy(*handle);
    }
}

TEST_F(NoInternet, RetryLoadsTheSceneThatIsActiveAtTheClick) {
    ASSERT_TRUE(world->LoadSceneNow("HomeScene"));
    auto& holder = engine::GameObject::Create("Retry");
    auto& retry = holder.AddComponent<NetworkFailedUIHandler>();
    const auto marker = holder.handle();
    std::vector<std::string> loaded;
    // Subscribed after the first load, so only the load caused by the retry is recorded.
    const auto subscription = engine::SceneManager::SceneLoaded().SubscribeScoped(
        [&](const std::string& name) { loaded.push_back(name); });
    retry.CheckBtnClick();
    world->RunFrames(10);
    EXPECT_EQ(loaded, std::vector<std::string>{"HomeScene"});
    EXPECT_FALSE(marker) << "the scene was built again";
}

}  // namespace
