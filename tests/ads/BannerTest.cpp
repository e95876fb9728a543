// The mediated banner and medium rectangle, the banner loader, the second network's collapsible banner
// and interstitial, and the banner rotation of the game-state object.
#include "AdsFixture.h"
#include "ads/BannerAdsLoader.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"

using namespace ads_test;
using engine::ads::AdUnitScript;
using engine::ads::LoadOutcome;
using engine::ads::PlayerAction;
using engine::ads::ShowOutcome;

namespace {

using ads_test::PrintTo;

// The optional state is empty while there is no such view, which counts as hidden here.
bool MediatedBannerVisible() {
    const auto state = engine::ads::AdServices::Current()->MediationSim().BannerState("banner");
    return state && state->visible;
}

bool MRecVisible() {
    const auto state = engine::ads::AdServices::Current()->MediationSim().MRecState("mrec");
    return state && state->visible;
}

// Looks at the first view only; an empty list, as when the banner is switched off, means nothing
// is visible.
bool CollapsibleVisible() {
    const auto banners = engine::ads::AdServices::Current()->MobileAdsSim().Banners();
    return !banners.empty() && banners.front().visible;
}

// ---- the mediated banner and medium rectangle ----------------------------------------------------------

class MediatedViews : public AdsGame {};

TEST_F(MediatedViews, TheBannerIsCreatedOnceTheSdkIsUpHiddenWhiteFullWidthAndNotAdaptive) {
    StartReady();
    const auto banner = Mediation().BannerState("banner");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->position, engine::ads::AdViewPosition::BottomCenter);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
    ASSERT_TRUE(banner->background);
    // Four channels of 1 add up to 4: opaque white.
    EXPECT_EQ(banner->background->r + banner->background->g + banner->background->b + banner->background->a,
              4);
    EXPECT_EQ(banner->width, 1080);
    EXPECT_TRUE(Ads().IsMrecLoaded());
    EXPECT_TRUE(log.Contains("Mrec load success"));
}

struct ViewCase {
    const char* name;
    nlohmann::json remote;
    bool removed;
    bool bannerShows;
    bool mrecShows;
};

class ViewSwitches : public AdsGame, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewSwitches, ShowsFollowTheSwitchesAndTheRemoveAdsFlagHidesAlwaysWork) {
    const ViewCase& c = GetParam();
    UseRemote(c.remote);
    StartReady();
    if (c.removed) Ads().RemoveAds();
    Ads().IsMrecShow = true;  // a value the refused show must leave alone
    Ads().HideMRec();
    EXPECT_FALSE(Ads().IsMrecShow) << "hidden, even though it was never shown";

    Ads().ShowBanner();
    Ads().ShowMRec();
    EXPECT_EQ(MediatedBannerVisible(), c.bannerShows);
    EXPECT_EQ(MRecVisible(), c.mrecShows);
    EXPECT_EQ(Ads().IsMrecShow, c.mrecShows);

    // Shown directly through the simulator, past the facade's switches, so HideBanner has a
    // visible banner to hide even in rows that refused the show.
    Mediation().ShowBanner(Ads().BannerAdUnitId);
    Ads().HideBanner();
    EXPECT_FALSE(MediatedBannerVisible());
    // In rows that allow the show the flag ends up true anyway; in the others, a refusal that
    // cleared it would be caught here.
    Ads().IsMrecShow = true;
    Ads().ShowMRec();
    EXPECT_TRUE(Ads().IsMrecShow) << "a refused show leaves the flag as it was";
}

// Each switch is off in a row of its own, which shows that it leaves the other view alone; the
// removed flag refuses both while the switches stay at their defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewSwitches,
    ::testing::Values(ViewCase{"AllOn", {}, false, true, true},
                      ViewCase{"BannerOff", {{"banner_ad_on_off", false}}, false, false, true},
                      ViewCase{"MrecOff", {{"mrec_ad_on_off", false}}, false, true, false},
                      ViewCase{"AdsRemoved", {}, true, false, false}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// With a density of 2, 600 x 500 pixels become 300 x 250 density-independent units, the form in
// which the simulator reports the point.
TEST_F(MediatedViews, PixelPositionsAreDividedByTheScreenDensity) {
    engine::ads::AdsConfig config = engine::ads::AdsConfigFromSettings(*engine::Settings::Current());
    config.mediation.screenDensity = 2;
    // Installed before StartReady so that the services start on the changed density.
    engine::ads::InstallAds(*world, config);
    StartReady();
    EXPECT_EQ(Ads().GetMRecPixelSize(), (engine::Vec2{600, 500}));
    Ads().ShowMRec(engine::Vec2{600, 500});
    const auto mrec = Mediation().MRecState("mrec");
    ASSERT_TRUE(mrec && mrec->pointDp);
    EXPECT_EQ(*mrec->pointDp, (engine::Vec2{300, 250}));
    EXPECT_TRUE(mrec->visible);
    Ads().ShowMRec(engine::ads::AdViewPosition::TopLeft);
    EXPECT_EQ(Mediation().MRecState("mrec")->position, engine::ads::AdViewPosition::TopLeft);
}

// Checks the loader twice: alone, with no ads facade to call, and then with the services up, where
// enabling its object shows the banner and disabling it hides the banner.
TEST_F(MediatedViews, TheBannerLoaderFollowsItsObjectAndDoesNothingWithoutTheFacade) {
    auto& lone = engine::GameObject::Create("LoneLoader");
    lone.AddComponent<BannerAdsLoader>();
    lone.SetActive(false);
    lone.SetActive(true);
    EXPECT_TRUE(trace.Of("mediation", "ShowBanner").empty());
    EXPECT_TRUE(trace.Of("mediation", "HideBanner").empty());
    // Removed before the services start, so the loader checked below is the only one this test
    // leaves in place.
    engine::GameObject::Destroy(lone);

    StartReady();
    auto& object = engine::GameObject::Create("BannerHolder");
    object.AddComponent<BannerAdsLoader>();
    // No frame is run first: adding the component to an active object already enables the loader.
    EXPECT_TRUE(MediatedBannerVisible());
    object.SetActive(false);
    EXPECT_FALSE(MediatedBannerVisible());
    object.SetActive(true);
    EXPECT_TRUE(MediatedBannerVisible());
}

// ---- the second network's collapsible banner -----------------------------------------------------------

class Collapsible : public AdsGame {};

// The load and the show are asked for directly as well, so the switch must hold inside those calls
// and not just in the automatic load after the fetch.
TEST_F(Collapsible, SwitchedOffNoViewIsEverCreated) {
    UseRemote({{"collap_ad_on_off", false}});
    StartReady();
    AdmobManager::Instance->LoadBanner();
    AdmobManager::Instance->ShowBanner();
    EXPECT_TRUE(Mobile().Banners().empty());
    EXPECT_TRUE(trace.Of("mobile-ads", "CreateBannerView").empty());
}

TEST_F(Collapsible, ALoadRunningIgnoresTheNextOneAndTheNewBannerStaysHidden) {
    // A fill that takes 10 s keeps the start-up load running past the end of StartReady, which
    // waits only 1.5 s after initialisation.
    Mobile().Scripts().Apply("collapsible-banner", [](AdUnitScript& s) { s.load = LoadOutcome::Fill(10); });
    StartReady();
    const auto loads = [&] { return trace.Of("mobile-ads", "BannerView.LoadAd").size(); };
    ASSERT_EQ(loads(), 1u) << "the fetch's load, still running";
    AdmobManager::Instance->LoadBanner();
    EXPECT_EQ(loads(), 1u) << "ignored while one runs";
    world->RunFor(8);
    ASSERT_TRUE(AdmobManager::Instance->BannerLoaded());
    EXPECT_FALSE(Mobile().Banners().front().visible) << "a new banner stays hidden";
    AdmobManager::Instance->LoadBanner();
    EXPECT_EQ(loads(), 2u) << "loads again once the last one completed";
    EXPECT_EQ(trace.Of("mobile-ads", "CreateBannerView").size(), 1u) << "the view is reused";
}

TEST_F(Collapsible, DestroyingTheViewClearsItsLoadingFlagsSoTheNextLoadGoesOut) {
    Mobile().Scripts().Apply("collapsible-banner", [](AdUnitScript& s) { s.load = LoadOutcome::Fill(10); });
    StartReady();
    const auto loads = [&] { return trace.Of("mobile-ads", "BannerView.LoadAd").size(); };
    ASSERT_EQ(loads(), 1u) << "the fetch's load, still running";
    // Destroyed mid-load: the load went with the view.
    AdmobManager::Instance->DestroyBanner();
    // A loading flag left over from the destroyed view would make this call be ignored, as in the
    // test before.
    AdmobManager::Instance->LoadBanner();
    EXPECT_EQ(loads(), 2u) << "a new view loads at once";
    world->RunFor(11);
    ASSERT_TRUE(AdmobManager::Instance->BannerLoaded());
    // Destroyed once loaded: no banner is loaded any more.
    AdmobManager::Instance->DestroyBanner();
    EXPECT_FALSE(AdmobManager::Instance->BannerLoaded());
}

// In time from the first LoadBanner below: failure at 0.1 s, second load by hand at 0.3 s, filled
// at 0.4 s. The retry was due at 0.6 s; had it survived, it would add a third load.
TEST_F(Collapsible, ALoadAskedForBeforeThePendingRetryCancelsIt) {
    Mobile().Scripts().Apply("collapsible-banner", [](AdUnitScript& s) { s.load = LoadOutcome::Fill(0.1); });
    StartReady();
    trace.Clear();
    const auto loads = [&] { return trace.Of("mobile-ads", "BannerView.LoadAd").size(); };
    // The queued outcome is used up by one load; the one after it falls back to the scripted fill.
    Mobile().Scripts().QueueLoad("collapsible-banner", LoadOutcome::Error("down", 0.1));
    AdmobManager::Instance->LoadBanner();
    world->RunFor(0.3);  // failed; its retry is due 0.5 s after the failure
    ASSERT_FALSE(AdmobManager::Instance->BannerLoaded());
    AdmobManager::Instance->LoadBanner();
    EXPECT_EQ(loads(), 2u) << "loads at once";
    world->RunFor(1.5);
    EXPECT_EQ(loads(), 2u) << "the pending retry was cancelled";
    EXPECT_TRUE(AdmobManager::Instance->BannerLoaded());
}

// A failure after 0.1 s and a wait of 0.5 s make a cycle of about 0.6 s, so 6 s hold about 10
// loads. The bounds leave one either way for the phase at which the trace is cleared and for frame
// steps.
TEST_F(Collapsible, FailuresRetryEveryHalfSecondWhileSwitchedOn) {
    Mobile().Scripts().Apply("collapsible-banner",
                             [](AdUnitScript& s) { s.load = LoadOutcome::Error("down", 0.1); });
    StartReady();
    trace.Clear();
    world->RunFor(6);
    const size_t loads = trace.Of("mobile-ads", "BannerView.LoadAd").size();
    EXPECT_GE(loads, 9u);
    EXPECT_LE(loads, 11u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Banner view failed to load an ad with error : down"));
}

// ---- the second network's interstitial ------------------------------------------------------------------

struct SecondIntersCase {
    const char* name;
    std::function<void(AdsGame&)> beforeStart;
    std::function<void(AdsGame&)> beforeAsk;
    // Callbacks that have run by the time ShowInterstitial returns, in order.
    std::vector<std::string> atOnce;
    // The whole list after 6 more seconds, the entries of `atOnce` included.
    std::vector<std::string> atEnd;
};

class SecondNetworkInterstitial : public AdsGame, public ::testing::WithParamInterface<SecondIntersCase> {};

TEST_P(SecondNetworkInterstitial, TheFirstCallbackRunsOnceTheCloseCallbackOnlyAfterAClose) {
    const SecondIntersCase& c = GetParam();
    if (c.beforeStart) c.beforeStart(*this);
    StartReady();
    if (c.beforeAsk) c.beforeAsk(*this);
    std::vector<std::string> ran;
    AdmobManager::Instance->ShowInterstitial([&] { ran.push_back("first"); },
                                             [&] { ran.push_back("close"); });
    EXPECT_EQ(ran, c.atOnce);
    world->RunFor(6);
    EXPECT_EQ(ran, c.atEnd);
}

// The first callback runs in each row, so the caller can go on whatever happens to the ad; only
// the watched ad, which opens and closes, adds the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondNetworkInterstitial,
    ::testing::Values(SecondIntersCase{"Watched", {}, {}, {}, {"first", "close"}},
                      SecondIntersCase{"NoneHeld",
                                       [](AdsGame& g) {
                                           // Set before the start, so the first load finds no ad;
                                           // with nothing held, the first callback runs inside the
                                           // call.
                                           g.Mobile().Scripts().Apply("interstitial", [](AdUnitScript& s) {
                                               s.load.kind = LoadOutcome::Kind::NoFill;
                                           });
                                       },
                                       {},
                                       {"first"},
                                       {"first"}},
                      SecondIntersCase{"FailsToOpen",
                                       {},
                                       [](AdsGame& g) {
                                           // An ad is held, so the request goes ahead and nothing
                                           // runs at once; the first callback comes later, after
                                           // the opening has failed.
                                           g.Mobile().Scripts().QueueShow("interstitial",
                                                                          ShowOutcome::Fails());
                                       },
                                       {},
                                       {"first"}},
                      SecondIntersCase{"AnotherRequestIsOnScreen",
                                       {},
                                       [](AdsGame& g) {
                                           // The earlier ad stays on screen for 2 s, so the
                                           // request under test gets its first callback at once
                                           // and no ad. The earlier ad's close falls within the 6
                                           // s and must not run the second request's close
                                           // callback.
                                           g.Mobile().Scripts().Apply(
                                               "interstitial", [](AdUnitScript& s) { s.watchSeconds = 2; });
                                           AdmobManager::Instance->ShowInterstitial([] {}, [] {});
                                       },
                                       {"first"},
                                       {"first"}}),
    [](const ::testing::TestParamInfo<SecondIntersCase>& info) { return info.param.name; });

TEST_F(SecondNetworkInterstitial, AFailedShowLeavesNoCloseCallbackForTheNextShow) {
    StartReady();
    Mobile().Scripts().QueueShow("interstitial", ShowOutcome::Fails());
    int staleCloses = 0;
    // The close callback given here must go with the failed show; the counter reveals one that
    // runs later.
    AdmobManager::Instance->ShowInterstitial({}, [&] { ++staleCloses; });
    world->RunFor(1);
    AdmobManager::Instance->LoadInterstitial();
    world->RunFor(1);
    std::vector<std::string> ran;
    // No close callback is passed, so one kept from the failed show would be run when this ad
    // closes.
    AdmobManager::Instance->ShowInterstitial([&] { ran.push_back("first"); }, {});
    world->RunFor(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(staleCloses, 0);
}

// ---- the banner rotation -------------------------------------------------------------------------------

class Rotation : public AdsGame {
  protected:
    // The whole game up to the gun list, outside the EEA.
    void StartGame() {
        NoConsentForm();
        engine::StartupHooks::Rearm();
        engine::StartupHooks::RunBeforeSceneLoad();
        ASSERT_TRUE(world->LoadSceneNow(kStartScene));
        ASSERT_TRUE(world->RunUntil(
            [] { return engine::SceneManager::ActiveSceneName() == GameConfig::SELECT_GUN_SCENE; }, 10));
        // Past the gun list's own start of the rotation, 2 s after it opens.
        world->RunFor(2.5);
    }
    GameManager& Game() { return *GameManager::Instance; }
    // Collapsible turns begun since the last trace clear.
    size_t CollapsibleTurns() const { return trace.Of("mobile-ads", "BannerView.Show").size(); }
};

// From the restart the phases are collapsible 0 to 20 s, mediated 20 to 50, collapsible 50 to 70,
// mediated from 70. The samples around these changes lie 0.5 to 1 s off them, leaving room for
// frame steps.
TEST_F(Rotation, AlternatesLifeTimeOfCollapsibleWithCappingTimeOfMediatedBanner) {
    StartGame();  // authored durations: life 20 s, capping 30 s
    Game().BeginShowBannerByQuivraScript();
    EXPECT_EQ(Game().collapLifeTime, 20);
    EXPECT_EQ(Game().collapCappingTime, 30);
    struct Sample {
        double at;
        bool collapsible;
        bool mediated;
    };
    double now = 0;
    for (const Sample s : {Sample{1, true, false}, Sample{19.5, true, false}, Sample{21, false, true},
                           Sample{49.5, false, true}, Sample{51, true, false}, Sample{71, false, true}}) {
        // `at` counts from the restart while RunFor takes a length: 19.5 - 1 = 18.5 s for the
        // second sample.
        world->RunFor(s.at - now);
        now = s.at;
        EXPECT_EQ(CollapsibleVisible(), s.collapsible) << "at " << s.at;
        EXPECT_EQ(MediatedBannerVisible(), s.mediated) << "at " << s.at;
    }
}

TEST_F(Rotation, RestartsLeaveOneRotationAtItsCollapsiblePhase) {
    StartGame();
    Game().BeginShowBannerByQuivraScript();
    // 25 s lies past the 20 s life time, so the restart happens in the mediated phase and must
    // switch views.
    world->RunFor(25);
    ASSERT_TRUE(MediatedBannerVisible());
    Game().BeginShowBannerByQuivraScript();
    Game().BeginShowBannerByQuivraScript();
    EXPECT_TRUE(CollapsibleVisible()) << "each restart begins with the collapsible phase";
    EXPECT_FALSE(MediatedBannerVisible());
    // Cleared after the restarts, so the turns they began are not counted. In the next 90 s a turn
    // begins at 50 s, and the following one is due at 100; a second rotation left running would
    // add its own.
    trace.Clear();
    world->RunFor(90);
    EXPECT_EQ(CollapsibleTurns(), 1u) << "one rotation of 50 s";

    Game().HideAllBanner();
    EXPECT_FALSE(CollapsibleVisible());
    EXPECT_FALSE(MediatedBannerVisible());
    trace.Clear();
    // Longer than one 50 s round, so a rotation still running would have begun a turn.
    world->RunFor(60);
    EXPECT_EQ(CollapsibleTurns(), 0u) << "stopped";
    Game().HideAllBanner();  // stopping again is harmless
    Game().BeginShowBannerByQuivraScript();
    EXPECT_TRUE(CollapsibleVisible());
    world->RunFor(21);
    EXPECT_TRUE(MediatedBannerVisible());
}

TEST_F(Rotation, DurationsAreReadOncePerStart) {
    StartGame();
    Game().BeginShowBannerByQuivraScript();
    // A later fetch brings shorter durations; the running rotation keeps its own.
    UseRemote({{"collapsible_banner_life_time", 4.0}, {"collapsible_banner_capping_time", 6.0}});
    int fetches = 0;
    const auto sub = RemoteConfigControl::OnFetchDone.SubscribeScoped([&] { ++fetches; });
    RemoteConfigControl::Instance->Init();
    ASSERT_TRUE(world->RunUntil([&] { return fetches > 0; }, 5));
    // This wait and up to 5 s for the fetch come to 15 s at most, inside the 20 s turn.
    world->RunFor(10);
    // (The fetch's own banner load hides the collapsible banner; the mediated one tells the phase.)
    EXPECT_FALSE(MediatedBannerVisible()) << "still the first 20 s turn";
    Game().BeginShowBannerByQuivraScript();
    EXPECT_EQ(Game().collapLifeTime, 4);
    // With a life time of 4 s and a capping time of 6 s, 5 s falls in the mediated phase.
    world->RunFor(5);
    EXPECT_TRUE(MediatedBannerVisible()) << "the new life time";
}

struct PhaseCase {
    const char* name;
    double seconds;  // both remote durations
    size_t fewest;   // collapsible turns begun in 10 s
    size_t most;
};

class RotationPhases : public Rotation, public ::testing::WithParamInterface<PhaseCase> {};

// A round lasts twice the duration. Zero, raised to 1 s, gives rounds of 2 s and about 5 turns in
// 10 s; 0.5 s gives rounds of 1 s and about 10 turns, where raising it too would give 5; 2 s gives
// rounds of 4 s, with turns at 4 and 8 s.
TEST_P(RotationPhases, OnlyDurationsOfZeroOrBelowAreRaisedToASecond) {
    const PhaseCase& c = GetParam();
    UseRemote({{"collapsible_banner_life_time", c.seconds}, {"collapsible_banner_capping_time", c.seconds}});
    StartGame();
    Game().BeginShowBannerByQuivraScript();
    // Leaves out the turn that the restart itself began.
    trace.Clear();
    world->RunFor(10);
    EXPECT_GE(CollapsibleTurns(), c.fewest) << "the rotation still rotates";
    EXPECT_LE(CollapsibleTurns(), c.most) << "never a turn every frame";
}

INSTANTIATE_TEST_SUITE_P(Rotation, RotationPhases,
                         ::testing::Values(PhaseCase{"Zero", 0.0, 4, 6},
                                           PhaseCase{"HalfASecondIsKept", 0.5, 9, 11},
                                           PhaseCase{"TwoSeconds", 2.0, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
