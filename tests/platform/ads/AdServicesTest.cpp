/*
 * Exercises the mediation, consent and mobile ads SDKs together, as installed in a world. A test
 * calls InstallAds, reaches the SDKs through AdServices::Current(), makes its requests and then
 * runs the world, because the answers arrive on the world's frames. Mediation needs its key set
 * before InitializeSdk, and a load before a show. Current() is shared state: it is null before an
 * install and after the world has ended, and a second install replaces it. The settings tests also
 * cover how keys and unit names reach the SDKs through AdsConfigFromSettings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/ads/AdServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/settings/Settings.h"

using namespace engine;
using namespace engine::ads;

namespace {

const std::string kKey = "Test_Key-0123456789";
const std::string kInters = "0000000000000b01";

TEST(AdServicesTest, InstalledServicesDeliverThroughTheWorldsFramesAndEndWithIt) {
    {
        // The inner scope ends the world before the test does, so the last check can see Current()
        // become null again.
        World world;
        EXPECT_EQ(AdServices::Current(), nullptr);
        InstallAds(world);
        AdServices* services = AdServices::Current();
        ASSERT_NE(services, nullptr);
        bool initialized = false;
        services->Mediation().Initialized.Subscribe(
            [&](const MediationSdkConfiguration&) { initialized = true; });
        services->Mediation().SetSdkKey(kKey);
        services->Mediation().InitializeSdk();
        world.RunFor(1.1);
        EXPECT_TRUE(initialized);
    }
    EXPECT_EQ(AdServices::Current(), nullptr);
}

TEST(AdServicesTest, DefaultsFillShowAndCloseByThemselves) {
    World world;
    InstallAds(world);
    MediationSdk& sdk = AdServices::Current()->Mediation();
    // One counter serves both formats, so 2 means that the interstitial and the rewarded ad each
    // closed. Only the rewarded ad adds to the rewards.
    int hidden = 0, rewards = 0;
    sdk.Interstitial.Hidden.Subscribe([&](const std::string&, const MediationAdInfo&) { ++hidden; });
    sdk.Rewarded.Hidden.Subscribe([&](const std::string&, const MediationAdInfo&) { ++hidden; });
    sdk.Rewarded.RewardReceived.Subscribe(
        [&](const std::string&, const MediationReward&, const MediationAdInfo&) { ++rewards; });
    sdk.SetSdkKey(kKey);
    sdk.InitializeSdk();
    world.RunFor(1.1);
    // The steps depend on each other: loading waits for the SDK to start, and each show waits
    // until its load has had time to fill.
    sdk.LoadInterstitial(kInters);
    sdk.LoadRewardedAd("0000000000000b02");
    world.RunFor(1);
    sdk.ShowInterstitial(kInters);
    world.RunFor(5);
    sdk.ShowRewardedAd("0000000000000b02");
    // Nothing in the test closes the ad. The default script has to do so within these five
    // seconds.
    world.RunFor(5);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(rewards, 1);

    ConsentSdk& consent = AdServices::Current()->Consent();
    bool done = false;
    consent.Update({}, [&](const std::optional<FormError>& error) {
        // A failed ASSERT here leaves only the callback, not the test. The form is then never
        // requested, done stays false and the check below fails as well.
        ASSERT_FALSE(error);
        consent.LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { done = !e; });
    });
    world.RunFor(5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(consent.CanRequestAds());
}

TEST(AdServicesTest, InstallingAgainReplacesTheServicesAndTheirTick) {
    World world;
    InstallAds(world);
    AdServices* first = AdServices::Current();
    AdsConfig config;
    // The run below lasts only 0.3 seconds, so the SDK starts in time only if this 0.2 latency is
    // in force and the second install has a working tick.
    config.mediation.startLatency = 0.2;
    InstallAds(world, config);
    AdServices* second = AdServices::Current();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    int initialized = 0;
    second->Mediation().Initialized.Subscribe([&](const MediationSdkConfiguration&) { ++initialized; });
    second->Mediation().SetSdkKey(kKey);
    second->Mediation().InitializeSdk();
    world.RunFor(0.3);
    EXPECT_EQ(initialized, 1);
}

TEST(AdServicesTest, OneReachabilitySourceReachesAllThreeSdks) {
    World world;
    bool online = false;
    AdsConfig config;
    // Holds a reference to the flag, so setting online later is seen by the installed services
    // without another install. 0 means no connection.
    config.reachability = [&online] { return online ? 1 : 0; };
    InstallAds(world, config);
    AdServices& services = *AdServices::Current();

    services.Mediation().SetSdkKey(kKey);
    services.Mediation().InitializeSdk();
    std::optional<FormError> consentError;
    services.Consent().Update({}, [&](const std::optional<FormError>& e) { consentError = e; });
    std::optional<LoadAdError> loadError;
    services.MobileAds().LoadInterstitialAd(
        "unit", {}, [&](auto, const std::optional<LoadAdError>& e) { loadError = e; });
    world.RunFor(2);
    // The three SDKs show the lost connection differently: mediation just stays uninitialized,
    // while consent and mobile ads pass a network error to their completions.
    EXPECT_FALSE(services.Mediation().IsInitialized());
    ASSERT_TRUE(consentError);
    EXPECT_EQ(consentError->errorCode, FormErrorCode::Network);
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->code, MobileAdsErrorCode::NetworkError);

    online = true;
    // An offline attempt does not use up the SDK. The same instance is started again and succeeds,
    // unlike after a wrong key.
    services.Mediation().InitializeSdk();
    world.RunFor(2);
    EXPECT_TRUE(services.Mediation().IsInitialized());
}

// A component that lets go of an SDK subscription as it is destroyed with its world.
class Listener : public Component {
  public:
    // Assigned only once AddComponent has returned, so nothing that runs during that call may read
    // it.
    int* hidden = nullptr;

  protected:
    void Awake() override {
        // Current() is used without a null check, so InstallAds must have run before this
        // component wakes.
        subscription = AdServices::Current()->Mediation().Interstitial.Hidden.SubscribeScoped(
            [this](const std::string&, const MediationAdInfo&) { ++*hidden; });
    }
    void OnDestroy() override {
        // The services outlive the world's objects, so this may still call them.
        AdServices::Current()->Mediation().HideBanner("0000000000000b03");
        subscription.Reset();
    }
    Event<const std::string&, const MediationAdInfo&>::Subscription subscription;
};

// The object is still alive when the scope closes, so its OnDestroy runs during the world's
// teardown. No ad is ever shown, which is why the count stays 0. The point is that the calls made
// in OnDestroy get through.
TEST(AdServicesTest, ObjectsOfTheWorldMayStillCallTheSdksWhileTheyAreDestroyed) {
    int hidden = 0;
    {
        World world;
        InstallAds(world);
        auto& object = GameObject::Create("Ads");
        object.AddComponent<Listener>().hidden = &hidden;
    }
    EXPECT_EQ(hidden, 0);
}

TEST(AdServicesTest, TheDevicesNetworkStateDecidesWhenNoProviderIsGiven) {
    World world;
    // This configuration has no reachability function, so the SDK falls back on the Network state
    // set below.
    InstallAds(world, AdsConfig{});
    MediationSdk& sdk = AdServices::Current()->Mediation();
    sdk.SetSdkKey(kKey);
    Network::SetReachability(NetworkReachability::NotReachable);
    sdk.InitializeSdk();
    world.RunFor(2);
    EXPECT_FALSE(sdk.IsInitialized());
    Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    sdk.InitializeSdk();
    world.RunFor(2);
    EXPECT_TRUE(sdk.IsInitialized());
    // Network is static and outlives the world, so the override is removed before other tests run.
    Network::Reset();
}

// Restores the settings the process had.
class SettingsTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT ends the test early, so replaced settings don't leak into later
    // tests.
    ~SettingsTest() override { Settings::SetCurrent(*saved); }
    // Shares ownership of the earlier settings, which keeps them alive while others are current.
    std::shared_ptr<const Settings> saved = Settings::Current();
};

TEST_F(SettingsTest, TheSettingsGiveTheAccountsKeyAndTheUnitsNames) {
    Settings settings;
    ASSERT_TRUE(settings.LoadText(R"({"ads": {
        "mediation": {"sdk_key": "Account_Key-1", "interstitial_ad_unit": "00000000000000c1",
                      "app_open_ad_unit": "00000000000000c2", "mrec_ad_unit_ios": "00000000000000c3"},
        "second_network": {"open_ad_unit": "net/1", "collapsible_banner_unit": "net/2", "native_ad_unit": "net/3"}}})",
                                  "test"));
    // A unit's name comes from its settings key, and its identifier becomes the map key. For
    // example "mrec_ad_unit_ios" gives "mrec-ios", while "app_open_ad_unit" and the second
    // network's "open_ad_unit" both give "app-open".
    const AdsConfig config = AdsConfigFromSettings(settings);
    EXPECT_EQ(config.mediation.sdkKey, "Account_Key-1");
    EXPECT_EQ(config.mediation.adUnits,
              (std::map<std::string, std::string>{{"00000000000000c1", "interstitial"},
                                                  {"00000000000000c2", "app-open"},
                                                  {"00000000000000c3", "mrec-ios"}}));
    EXPECT_EQ(config.mobileAds.adUnits,
              (std::map<std::string, std::string>{
                  {"net/1", "app-open"}, {"net/2", "collapsible-banner"}, {"net/3", "native"}}));

    // Must come before InstallAds, which is called without a configuration below and takes the
    // account's key and unit names from the current settings.
    Settings::SetCurrent(settings);
    TraceCapture trace;
    World world;
    InstallAds(world);
    MediationSdk& sdk = AdServices::Current()->Mediation();
    sdk.SetSdkKey("Some_Other_Key");
    sdk.InitializeSdk();
    world.RunFor(2);
    EXPECT_FALSE(sdk.IsInitialized()) << "the account knows only its own key";
    // Only a newly installed SDK can be started again with the right key.
    InstallAds(world);
    MediationSdk& fresh = AdServices::Current()->Mediation();
    fresh.SetSdkKey("Account_Key-1");
    fresh.InitializeSdk();
    world.RunFor(2);
    ASSERT_TRUE(fresh.IsInitialized());
    fresh.LoadInterstitial("00000000000000c1");
    world.RunFor(1);
    // The trace shows the configured name in place of the identifier. If no load was recorded,
    // at(0) fails the test.
    EXPECT_EQ(trace.Of("mediation", "interstitial.loaded").at(0)["unit"], "interstitial");
}

TEST(AdServicesContentTest, TheAuthoredSettingsNameEveryUnitDistinctlyAndCarryAUsableKey) {
    const char* root = std::getenv("GUNSIM_SOURCE_DIR");
    // The variable must point at the source tree. If it is unset, the test fails instead of
    // skipping the check.
    ASSERT_NE(root, nullptr);
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(std::string(root) + "/content/settings.json"));
    const AdsConfig config = AdsConfigFromSettings(settings);
    for (const auto* units : {&config.mediation.adUnits, &config.mobileAds.adUnits}) {
        // A fresh set for each network: names must be distinct within one map, but both maps may
        // hold the same name, such as "app-open".
        std::set<std::string> names;
        for (const auto& [id, name] : *units) {
            EXPECT_TRUE(names.insert(name).second) << name;
            // A name that contained its identifier would carry it into every place the name is
            // written.
            EXPECT_EQ(name.find(id), std::string::npos);
        }
        // An empty map would pass the loop without checking anything.
        EXPECT_FALSE(names.empty());
    }
    World world;
    InstallAds(world, config);
    MediationSdk& sdk = AdServices::Current()->Mediation();
    // The same key is configured for the account and passed in, so a mismatch can't be why a start
    // fails here.
    sdk.SetSdkKey(config.mediation.sdkKey);
    sdk.InitializeSdk();
    world.RunFor(2);
    EXPECT_TRUE(sdk.IsInitialized());
}

}  // namespace
