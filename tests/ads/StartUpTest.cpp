// The consent step, the start of the mediation SDK after it, and the start-up sequence of the game-state
// object from the overlay through the ad waits into the gun-selection scene.
#include "AdsFixture.h"
#include "ads/NativeAdsUI.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "ui/SplashCanvasController.h"

using namespace ads_test;
using engine::ads::AdUnitScript;
using engine::ads::ConsentFormResult;
using engine::ads::LoadOutcome;

namespace {

using ads_test::PrintTo;

// Used as a RunUntil condition, which may be asked before the manager exists, so the instance is
// tested before it is used.
bool SdkUp() {
    return AdsManager::Instance && AdsManager::Instance->IsInit();
}

// ---- the consent step ----------------------------------------------------------------------------------

struct ConsentCase {
    const char* name;
    // Runs on the simulator before the services start, so the outcome is fixed by the time the
    // consent request is made.
    std::function<void(engine::ads::ConsentSimulator&)> script;
    const char* errorLogged;  // nullptr: no error
};

class ConsentStep : public AdsGame, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentStep, EndsWhateverTheOutcomeAndOnlyThenStartsTheMediationSdk) {
    const ConsentCase& c = GetParam();
    c.script(Consent());
    StartServices();
    // Waits for the SDK rather than for the consent step, so that a failed update or form still
    // has to lead to a started SDK.
    ASSERT_TRUE(world->RunUntil(SdkUp, 10)) << "consent never blocks the game";
    const auto gdpr = Ads().gdpr;
    EXPECT_TRUE(gdpr->ShowGDPRPopupDone);
    if (c.errorLogged)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.errorLogged));
    else
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // The SDK is asked to start one frame after the step's last answer, never before it.
    const std::vector<double> starts = TimesOf("mediation", "InitializeSdk", "starting");
    // The size is asserted because starts[0] is read below.
    ASSERT_EQ(starts.size(), 1u);
    // Takes the latest time among the consent events, so the number of answers an outcome produces
    // does not matter, nor their order in the trace.
    double consentEnd = 0;
    for (const auto& record : trace.Records())
        if (record["source"] == "consent" && record.value("kind", "") == "event")
            consentEnd = std::max(consentEnd, record["time"].get<double>());
    EXPECT_GT(starts[0], consentEnd);
    // The margin of 0.05 s is three frames at 60 a second, which allows for the one-frame delay
    // but not for a timed retry.
    EXPECT_LT(starts[0], consentEnd + 0.05);
    EXPECT_EQ(Mediation().InitializeCalls(), 1);
    EXPECT_TRUE(Mobile().RaisesEventsOnMainThread());
}

// The first case has an empty script and so runs on the simulator's defaults. The two cases
// without an error text also demand an error log that is entirely empty.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentStep,
    ::testing::Values(
        ConsentCase{"FormShownAndAgreed", [](engine::ads::ConsentSimulator&) {}, nullptr},
        ConsentCase{"NoFormNeeded", [](engine::ads::ConsentSimulator& s) { s.Script().inEEA = false; },
                    nullptr},
        ConsentCase{"UpdateFails",
                    [](engine::ads::ConsentSimulator& s) { s.Script().updateError = "update broke"; },
                    "update broke"},
        ConsentCase{
            "FormDismissedWithAnError",
            [](engine::ads::ConsentSimulator& s) { s.Script().formResult = ConsentFormResult::Error; },
            "The consent form was dismissed"},
        ConsentCase{"FormFailsToLoad",
                    [](engine::ads::ConsentSimulator& s) { s.Script().formLoadError = "no form today"; },
                    "no form today"}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

class ConsentRequest : public AdsGame {};

TEST_F(ConsentRequest, DebugSettingsGoOnlyWithTheTestSwitch) {
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test ? "test" : "not test");
        Restart();
        // Works on a copy of the current settings and installs it before StartServices, because
        // the consent request is built during the short run that follows.
        engine::Settings settings = *engine::Settings::Current();
        settings.Set("consent.test", test);
        // The devices are set in both passes, so in the first one it is the switch alone that
        // keeps them out of the request.
        settings.Set("consent.test_devices", std::vector<std::string>{"A", "B", "C", "D"});
        engine::Settings::SetCurrent(settings);
        StartServices();
        world->RunFor(0.1);
        const auto& request = Consent().LastRequest();
        ASSERT_TRUE(request);
        EXPECT_FALSE(request->tagForUnderAgeOfConsent);
        // Asserted rather than expected, since the block below reads through the optional and must
        // not do so when it is empty.
        ASSERT_EQ(request->consentDebugSettings.has_value(), test);
        if (test) {
            EXPECT_EQ(request->consentDebugSettings->debugGeography, engine::ads::DebugGeography::EEA);
            EXPECT_EQ(request->consentDebugSettings->testDeviceHashedIds.size(), 4u);
        }
    }
}

TEST_F(ConsentRequest, NoAdLoadsBeforeTheStepEndsAndTheWaitingLoadsFollowItsEnd) {
    // Hold leaves the form open with no answer, which keeps the step unfinished until AnswerForm
    // is called further down.
    Consent().Script().formResult = ConsentFormResult::Hold;
    StartServices();
    // A bare component without content or parts is enough here, as the test follows only its
    // request and the ad it receives.
    auto& view = engine::GameObject::Create("NativeView").AddComponent<NativeAdsUI>();
    world->RunFor(10);
    ASSERT_TRUE(Consent().IsFormShowing());
    // With the remote values already in, it can only be the open consent form that still holds the
    // loads back.
    EXPECT_GE(trace.Of("remote_config", "activated").size(), 1u) << "the fetch has completed meanwhile";
    for (const auto& record : trace.Records()) {
        const std::string source = record["source"];
        if (source != "mediation" && source != "mobile-ads") continue;
        const std::string event = record["event"];
        // The search for Load catches names such as LoadAppOpenAd and BannerView.LoadAd.
        // CreateBannerView does not contain it and needs its own check.
        EXPECT_EQ(event.find("Load"), std::string::npos) << event;
        EXPECT_NE(event, "CreateBannerView");
        EXPECT_NE(event, "CreateNativeAdLoader");
    }
    EXPECT_FALSE(Ads().IsInit());

    ASSERT_TRUE(Consent().AnswerForm(ConsentFormResult::Consent));
    ASSERT_TRUE(world->RunUntil(SdkUp, 5));
    world->RunFor(1);
    // Exact counts, so a load that waited through the ten seconds must go out once and not once
    // for each attempt made meanwhile.
    EXPECT_EQ(trace.Of("mobile-ads", "LoadAppOpenAd").size(), 1u);
    EXPECT_EQ(trace.Of("mobile-ads", "LoadInterstitialAd").size(), 1u);
    EXPECT_EQ(trace.Of("mobile-ads", "BannerView.LoadAd").size(), 1u);
    EXPECT_EQ(trace.Of("mobile-ads", "CreateNativeAdLoader").size(), 1u)
        << "the waiting native view asks now";
    EXPECT_TRUE(view.nativeAd);
}

// ---- the mediation SDK's start --------------------------------------------------------------------------

class SdkStart : public AdsGame {};

TEST_F(SdkStart, StartsOnceHoweverOftenItIsAskedAndSetsTheFormatsUpOnce) {
    // The slow start leaves room for the loop below: three rounds of 0.5 s take 1.5 s of the 3 s,
    // so each repeated request falls while the SDK is still starting.
    Mediation().SetStartLatency(3);
    NoConsentForm();
    StartServices();
    ASSERT_TRUE(
        world->RunUntil([] { return engine::ads::AdServices::Current()->MediationSim().IsStarting(); }, 5));
    for (int i = 0; i < 3; ++i) {
        Ads().TryToReInit();
        world->RunFor(0.5);
    }
    ASSERT_TRUE(world->RunUntil(SdkUp, 5));
    EXPECT_EQ(Mediation().InitializeCalls(), 1);

    // A second report of the SDK being up sets nothing up again.
    world->RunFor(2);
    // Counted after two quiet seconds, so that the first load is already in the number and any
    // increase comes from the repeated event.
    const size_t loads = trace.Of("mediation", "LoadInterstitial").size();
    Mediation().Initialized.Raise(engine::ads::MediationSdkConfiguration{"US"});
    world->RunFor(2);
    EXPECT_EQ(trace.Of("mediation", "LoadInterstitial").size(), loads);
    EXPECT_EQ(trace.Of("mediation", "CreateBanner").size(), 1u);
    EXPECT_EQ(trace.Of("attribution", "start").size(), 1u);
    size_t initialisedLines = 0;
    // Whole lines are compared, so a longer message that merely contains this text is not counted.
    for (const auto& line : log.Lines()) initialisedLines += line.text == "MAX SDK Initialized" ? 1 : 0;
    EXPECT_EQ(initialisedLines, 1u);
}

// Ad revenue is reported to an attribution service that has started, so the SDK's report starts it
// first.
TEST_F(SdkStart, TheSdksReportStartsAttributionBeforeAdRevenueReporting) {
    StartReady();
    std::vector<std::string> order;
    // Records of other services may lack these fields, hence the default values. Comparing the
    // collected list then checks the order and also that each event occurs once.
    for (const auto& record : trace.Records()) {
        const std::string event = record.value("event", "");
        if (record.value("source", "") == "attribution" && (event == "start" || event == "ad_revenue_start"))
            order.push_back(event);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"start", "ad_revenue_start"}));
}

TEST_F(SdkStart, OfflineAtTheEndOfConsentStartsWhenTheNetworkReturns) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    StartServices();
    // Ten seconds offline are long enough for the consent step to end and for a start to be
    // attempted, which must not reach the SDK.
    world->RunFor(10);
    EXPECT_TRUE(Ads().gdpr->ShowGDPRPopupDone) << "the step ends offline too";
    EXPECT_FALSE(Ads().IsInit());
    EXPECT_EQ(Mediation().InitializeCalls(), 0);

    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Nothing in the test asks for a start between the return of the network and this wait, so the
    // manager has to notice it by itself.
    ASSERT_TRUE(world->RunUntil(SdkUp, 3)) << "a later start, without waiting for another caller";
    EXPECT_EQ(Mediation().InitializeCalls(), 1);
    // Asking again once the SDK is up must leave the number of initialisations at one.
    Ads().TryToReInit();
    EXPECT_EQ(Mediation().InitializeCalls(), 1);
}

// ---- the start-up sequence -----------------------------------------------------------------------------

struct StartUpCase {
    const char* name;
    double sdkLatency;  // negative: never
    bool appOpenFills;
    // Seconds of the run at which "SelectGunScene" is let in, and the app-open answer logged.
    double activation;
    bool appOpenReady;
};

class StartUp : public AdsGame, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUp, TheSplashWaitsForTheSdkThenAnAppOpenAdWithinFifteenSeconds) {
    const StartUpCase& c = GetParam();
    // The latency and the app-open script have to be set before the hooks run, since the start-up
    // sequence begins with them and the scene.
    Mediation().SetStartLatency(c.sdkLatency);
    if (!c.appOpenFills)
        Mobile().Scripts().Apply("app-open",
                                 [](AdUnitScript& s) { s.load.kind = LoadOutcome::Kind::NoFill; });
    NoConsentForm();
    engine::StartupHooks::Rearm();
    engine::StartupHooks::RunBeforeSceneLoad();
    ASSERT_TRUE(world->LoadSceneNow(kStartScene));

    // The overlay's cap, each time it changes, until the new scene is in.
    std::vector<float> caps;
    // Negative until the gun-selection scene is active. The loop gives up at 30 s, well past the
    // longest expected 18.8 s, and the value left at -1 then fails the time check.
    double activated = -1;
    bool fullBeforeActivation = false;
    while (engine::Time::UnscaledTime() < 30 && activated < 0) {
        world->Step(1 / 60.f);
        const auto overlay = SplashCanvasController::Instance;
        ASSERT_TRUE(overlay);
        // Stores a cap only when it differs from the previous one, so hundreds of frames shrink to
        // the few steps compared below. A cap that fell back would add an entry and fail the
        // comparison.
        if (caps.empty() || caps.back() != overlay->maxProgress) caps.push_back(overlay->maxProgress);
        // Remembered across frames and tested before the scene name, so a bar that fills in the
        // very frame of the activation still counts.
        if (overlay->isCanvasLoadDone) fullBeforeActivation = true;
        if (engine::SceneManager::ActiveSceneName() == GameConfig::SELECT_GUN_SCENE)
            activated = engine::Time::UnscaledTime();
    }
    // Each time is the end of the waits plus 3.5 s. With a late SDK that is 0.35 + 4.0 + 3.5 =
    // 7.85, given as 7.9; with no ad it is 0.27 + 15 + 3.5 = 18.77, given as 18.8. The tolerance
    // of 0.1 s covers the rounding and a few frames.
    EXPECT_NEAR(activated, c.activation, 0.1);
    EXPECT_TRUE(fullBeforeActivation);
    EXPECT_EQ(caps, (std::vector<float>{0, 0.4f, 0.6f, 0.9f, 1}));
    EXPECT_TRUE(log.Contains(std::string("Admob AOA read: ") + (c.appOpenReady ? "True" : "False")));
    EXPECT_EQ(log.Contains("Showing app open ad."), c.appOpenReady);
    // The ready and the not-ready message exclude each other, and both are checked in every case.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "App open ad is not ready yet."), !c.appOpenReady);
    world->RunFor(1);
    EXPECT_FALSE(SplashCanvasController::Instance->loadingHolder->activeSelf()) << "the overlay goes";
}

// Outside the EEA the consent step ends at about 0.35 s and the app-open ad is ready 0.5 s later; the
// sequence reaches its ad waits at 0.27 s. After the waits: 0.25 + 0.25 + 1.5 + 1.5 s to activation.
INSTANTIATE_TEST_SUITE_P(
    Timeline, StartUp,
    ::testing::Values(StartUpCase{"SdkEarlyAdReady", 0.5, true, 4.4, true},
                      StartUpCase{"SdkLateAdReady", 4.0, true, 7.9, true},
                      // The first wait ends at 5 s on the counter; the ad is ready by then.
                      StartUpCase{"SdkNeverAdReady", -1, true, 8.8, true},
                      // The second wait goes on to 15 s on the same counter.
                      StartUpCase{"SdkEarlyNoAd", 0.5, false, 18.8, false},
                      StartUpCase{"SdkNeverNoAd", -1, false, 18.8, false}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return info.param.name; });

}  // namespace
