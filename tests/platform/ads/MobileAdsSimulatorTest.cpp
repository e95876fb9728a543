/*
 * Runs the mobile ads simulator inside a simulated world and checks which callbacks, results and
 * trace records come out of loads, shows, banners and native ads. The base fixture hooks the
 * simulator's tick into the early update, so work started by a call moves forward as a test runs
 * the world. A typical test sets a script, loads, runs time, and compares the shared event list
 * with the expected order. Scripts belong to one simulator, so they are set after the fixture has
 * built it and before the load or show they steer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MobileAdsSimulator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

using namespace engine;
using namespace engine::ads;

namespace {

// These ids double as the needles that the trace test searches for in the recorded output, so each
// must stay a string that no ordinary record would contain.
const std::string kInters = "test-unit/inters-001";
const std::string kRewarded = "test-unit/rewarded-002";
const std::string kAppOpen = "test-unit/app-open-003";
const std::string kBanner = "test-unit/banner-004";
const std::string kNative = "test-unit/native-005";

class MobileAdsTest : public ::testing::Test {
  protected:
    // The hook looks up the current simulator on each frame instead of binding to one, so a single
    // registration keeps working after a test replaces the simulator.
    MobileAdsTest() {
        world.AddFrameHook(FramePhase::EarlyUpdate, [this] {
            if (sim) sim->Tick();
        });
        Make();
    }

    // Replaces the simulator, and with it the scripts and any ads still in progress. The fixture's
    // own state is not reset: events, the online flag and the trace carry over, so loops that call
    // this clear them where it matters. The reachability and screen width of a passed config are
    // overwritten.
    void Make(MobileAdsSimulatorConfig config = {}) {
        // Reads the flag at the time of the call, so a test can cut the network while a load is
        // running.
        config.reachability = [this] { return online ? 2 : 0; };
        config.screenWidthPixels = 1080;
        sim = std::make_unique<MobileAdsSimulator>(std::move(config));
    }

    // Records the events of an ad under short names in one list, so the order across several
    // watched ads can be compared too. Rewards are missing here because they arrive through the
    // callback given to Show; the tests add "reward" themselves.
    void Watch(FullScreenAd& ad) {
        ad.FullScreenContentOpened.Subscribe([this] { events.push_back("opened"); });
        ad.ImpressionRecorded.Subscribe([this] { events.push_back("impression"); });
        ad.Paid.Subscribe([this](const AdValue& value) {
            events.push_back("paid");
            lastValue = value;
        });
        ad.Clicked.Subscribe([this] { events.push_back("clicked"); });
        ad.FullScreenContentClosed.Subscribe([this] {
            events.push_back("closed");
            closedAt = Time::UnscaledTime();
        });
        ad.FullScreenContentFailed.Subscribe([this](const AdError& error) {
            events.push_back("failed");
            lastError = error;
        });
    }

    // Loads an ad and runs the world until it arrives, for at most five simulated seconds. The
    // wait looks for an ad only, so a load that fails uses up the full five seconds and gives
    // null.
    template <class Ad>
    std::shared_ptr<Ad> LoadNow(const std::string& unit) {
        std::shared_ptr<Ad> out;
        auto done = [&out](std::shared_ptr<Ad> ad, const std::optional<LoadAdError>&) {
            out = std::move(ad);
        };
        // The branches must be constexpr: the callback takes one ad type, so the two calls for the
        // other types would not compile. An ad type outside these three starts no load and ends as
        // null.
        if constexpr (std::is_same_v<Ad, InterstitialAd>) sim->LoadInterstitialAd(unit, {}, done);
        if constexpr (std::is_same_v<Ad, RewardedAd>) sim->LoadRewardedAd(unit, {}, done);
        if constexpr (std::is_same_v<Ad, AppOpenAd>) sim->LoadAppOpenAd(unit, {}, done);
        world.RunUntil([&out] { return out != nullptr; }, 5);
        if (out) Watch(*out);
        return out;
    }

    // Declared first, so it is already capturing when the world and the simulator are built and is
    // destroyed after them.
    TraceCapture trace;
    World world;
    bool online = true;
    std::unique_ptr<MobileAdsSimulator> sim;
    std::vector<std::string> events;
    AdError lastError;
    AdValue lastValue;
    // Negative until a close has been seen; otherwise the unscaled time of the latest close.
    double closedAt = -1;
};

// ---- start ----------------------------------------------------------------------------------------

TEST_F(MobileAdsTest, InitialisationCompletesLaterAndTellsWhetherTheNetworkWasThere) {
    // The first pass has a network and the second has none. Initialisation completes in both; the
    // missing network shows up only in the status.
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up);
        Make();
        online = up;
        std::optional<InitializationStatus> status;
        sim->Initialize([&](const InitializationStatus& s) { status = s; });
        // The callback must not run inside Initialize itself, so callers can rely on their own
        // setup finishing first.
        EXPECT_FALSE(status.has_value());
        world.RunFor(0.6);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->ready, up);
        EXPECT_TRUE(sim->IsInitialized());
    }
    sim->SetRaiseAdEventsOnMainThread(true);
    sim->SetIosAppPauseOnBackground(true);
    EXPECT_TRUE(sim->RaisesEventsOnMainThread());
    EXPECT_EQ(trace.Of("mobile-ads", "SetRaiseAdEventsOnMainThread")[0]["enabled"], true);
}

// ---- loads ----------------------------------------------------------------------------------------

TEST_F(MobileAdsTest, LoadCompletionsGiveAnAdOrAnErrorOrNeither) {
    // An ad and an error code are separate expectations because a completion may carry neither.
    // That case has ad false and no code, and a caller that tests only for an error would take it
    // for a success.
    struct Case {
        std::string name;
        LoadOutcome outcome;
        bool goOffline;
        bool ad;
        std::optional<int> code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"fill", LoadOutcome::Fill(1.0), false, true, std::nullopt, ""},
        {"no fill", LoadOutcome::NoFill(1.0), false, false, MobileAdsErrorCode::NoFill, "No fill."},
        {"error", LoadOutcome::Error("Request timed out", 1.0), false, false, MobileAdsErrorCode::Internal,
         "Request timed out"},
        {"neither ad nor error", LoadOutcome::Empty(1.0), false, false, std::nullopt, ""},
        {"offline", LoadOutcome::Fill(1.0), true, false, MobileAdsErrorCode::NetworkError, "Network error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        // Scripts are looked up by the kind of ad, not by its unit id.
        sim->Scripts().For("interstitial").load = c.outcome;
        bool completed = false;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
        sim->LoadInterstitialAd(kInters, {},
                                [&](std::shared_ptr<InterstitialAd> a, const std::optional<LoadAdError>& e) {
                                    completed = true;
                                    ad = std::move(a);
                                    error = e;
                                });
        // The network goes away after the request was accepted, so the offline case passes only if
        // reachability is consulted later than the call.
        online = !c.goOffline;
        // The two runs bracket the scripted delay of 1.0 s: nothing may have arrived at 0.95 s,
        // and the answer must be there by 1.05 s. This holds for failures as well as fills.
        world.RunFor(0.95);
        EXPECT_FALSE(completed);
        world.RunFor(0.1);
        ASSERT_TRUE(completed);
        EXPECT_EQ(ad != nullptr, c.ad);
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
        }
        EXPECT_EQ(error.has_value(), c.code.has_value());
        if (error && c.code) {
            EXPECT_EQ(error->code, *c.code);
            EXPECT_EQ(error->message, c.message);
        }
        // The flag belongs to the fixture and survives the next Make, so it is restored for the
        // following case.
        online = true;
    }
}

TEST_F(MobileAdsTest, AnUnknownUnitIsRefusedWhenTheAccountListsItsUnits) {
    MobileAdsSimulatorConfig config;
    // Maps each known unit id to its kind of ad.
    config.adUnits = {{kInters, "interstitial"}};
    config.onlyKnownUnits = true;
    Make(config);
    std::optional<LoadAdError> error;
    sim->LoadInterstitialAd("test-unit/unknown", {},
                            [&](auto, const std::optional<LoadAdError>& e) { error = e; });
    // One frame is enough: the refusal does not wait for a scripted load time.
    world.Step(1.0f / 60);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, MobileAdsErrorCode::InvalidRequest);
}

// ---- shows ----------------------------------------------------------------------------------------

TEST_F(MobileAdsTest, CallbacksOfOneShowArriveInTheDocumentedOrder) {
    // One row describes a script and the events it must produce. A negative closedAfter means that
    // no close is expected and the timing check is skipped.
    struct Case {
        std::string name;
        char kind;  // 'i' interstitial, 'r' rewarded, 'a' app-open
        PlayerAction action;
        RewardOrder order;
        int clicks;
        bool failDisplay;
        std::vector<std::string> expected;
        double closedAfter;
    };
    // No row sets a duration, so 3.0 s for a full watch and 1.0 s for an early close are the
    // defaults of the script. Changing those defaults means changing this table.
    const std::vector<Case> cases = {
        {"interstitial watched",
         'i',
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         1,
         false,
         {"opened", "impression", "paid", "clicked", "closed"},
         3.0},
        {"interstitial closed early",
         'i',
         PlayerAction::CloseEarly,
         RewardOrder::BeforeClose,
         0,
         false,
         {"opened", "impression", "paid", "closed"},
         1.0},
        {"interstitial fails to open",
         'i',
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         1,
         true,
         {"failed"},
         -1},
        {"rewarded, reward then close",
         'r',
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         0,
         false,
         {"opened", "impression", "paid", "reward", "closed"},
         3.0},
        {"rewarded, close then reward",
         'r',
         PlayerAction::WatchToEnd,
         RewardOrder::AfterClose,
         0,
         false,
         {"opened", "impression", "paid", "closed", "reward"},
         3.0},
        {"rewarded closed early",
         'r',
         PlayerAction::CloseEarly,
         RewardOrder::BeforeClose,
         0,
         false,
         {"opened", "impression", "paid", "closed"},
         1.0},
        {"app-open watched",
         'a',
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         0,
         false,
         {"opened", "impression", "paid", "closed"},
         3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        // The defaults cover the three kinds, so the row need not choose a script by kind. Make
        // has just built a new simulator, so nothing is left over from the previous row.
        AdUnitScript& script = sim->Scripts().Defaults();
        script.action = c.action;
        script.rewardOrder = c.order;
        script.clicks = c.clicks;
        // Queued under "all", so the failure applies to whichever kind is shown next.
        if (c.failDisplay) sim->Scripts().QueueShow("all", ShowOutcome::Fails("no activity"));
        events.clear();
        closedAt = -1;
        double shownAt = 0;
        // Each branch holds its ad in a local variable. This second reference keeps the ad alive
        // through the ten seconds in which its callbacks arrive.
        std::shared_ptr<FullScreenAd> keep;
        if (c.kind == 'i') {
            auto ad = LoadNow<InterstitialAd>(kInters);
            ASSERT_TRUE(ad);
            shownAt = Time::UnscaledTime();
            ad->Show();
            keep = ad;
        } else if (c.kind == 'r') {
            auto ad = LoadNow<RewardedAd>(kRewarded);
            ASSERT_TRUE(ad);
            shownAt = Time::UnscaledTime();
            ad->Show([this](const AdReward&) { events.push_back("reward"); });
            keep = ad;
        } else {
            auto ad = LoadNow<AppOpenAd>(kAppOpen);
            ASSERT_TRUE(ad);
            shownAt = Time::UnscaledTime();
            ad->Show();
            keep = ad;
        }
        // Show only starts the process; no event may be raised before the call returns.
        EXPECT_TRUE(events.empty());
        // Ten seconds go well past the longest show of 3 s, so a late or repeated callback would
        // land in the list and break the comparison.
        world.RunFor(10);
        EXPECT_EQ(events, c.expected);
        if (c.closedAfter >= 0) {
            // The tolerance of 0.02 s is a little more than one frame at 60 frames per second,
            // which lasts about 0.0167 s.
            EXPECT_NEAR(closedAt - shownAt, c.closedAfter, 0.02);
        }
        if (c.failDisplay) {
            EXPECT_EQ(lastError.message, "no activity");
        }
    }
}

TEST_F(MobileAdsTest, AnAdShowsOncePerLoadAndADestroyedAdNotAtAll) {
    auto ad = LoadNow<InterstitialAd>(kInters);
    ASSERT_TRUE(ad);
    ad->Show();
    // The ad counts as used as soon as Show is called, before it has opened.
    EXPECT_FALSE(ad->CanShowAd());
    world.RunFor(5);
    events.clear();
    // A second Show on a used ad is answered with a failure event, so the caller still hears back.
    ad->Show();
    world.RunFor(5);
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(lastError.code, MobileAdsErrorCode::AdAlreadyUsed);

    auto other = LoadNow<InterstitialAd>(kInters);
    other->Destroy();
    EXPECT_FALSE(other->CanShowAd());
    events.clear();
    // A destroyed ad behaves differently from a used one: Show raises nothing at all, not even a
    // failure. Code that waits for a callback must not destroy the ad first.
    other->Show();
    world.RunFor(5);
    EXPECT_TRUE(events.empty());
}

TEST_F(MobileAdsTest, AShowWhileAnotherAdIsOnScreenFailsAndLeavesItsAdUsable) {
    auto first = LoadNow<InterstitialAd>(kInters);
    auto second = LoadNow<AppOpenAd>(kAppOpen);
    first->Show();
    // Half a second is shorter than even an early close at 1 s, so the first ad is still on screen
    // when the second is shown.
    world.RunFor(0.5);
    events.clear();
    second->Show();
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(lastError.code, MobileAdsErrorCode::AnotherAdShowing);
    // The refused show does not use up the ad, so it can be shown later without a new load.
    EXPECT_TRUE(second->CanShowAd());
}

TEST_F(MobileAdsTest, ThePlayerClosesAHeldAdWithoutItsReward) {
    sim->Scripts().Defaults().action = PlayerAction::Hold;
    auto ad = LoadNow<RewardedAd>(kRewarded);
    ad->Show([this](const AdReward&) { events.push_back("reward"); });
    // A held ad does not end by itself, however long the world runs. It needs an explicit close,
    // and that close brings no reward.
    world.RunFor(120);
    EXPECT_TRUE(sim->HasAdOnScreen());
    EXPECT_EQ(sim->AdOnScreen(), "rewarded");
    EXPECT_TRUE(sim->CloseAdOnScreen());
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    EXPECT_FALSE(sim->HasAdOnScreen());
}

// The player ends a 15-second rewarded ad at 11 s: a close rewards nothing, a watch rewards once,
// whichever side of the close the script puts the reward.
TEST_F(MobileAdsTest, APlayersCloseOrWatchReplacesTheScriptedRewardAndOneShowRewardsAtMostOnce) {
    struct Case {
        const char* name;
        RewardOrder order;
        bool watch;
        int rewards;
    };
    for (const Case& c : {Case{"closed, reward before the close", RewardOrder::BeforeClose, false, 0},
                          Case{"closed, reward after the close", RewardOrder::AfterClose, false, 0},
                          Case{"watched, reward before the close", RewardOrder::BeforeClose, true, 1},
                          Case{"watched, reward after the close", RewardOrder::AfterClose, true, 1}}) {
        SCOPED_TRACE(c.name);
        Make();
        // With 15 s to watch, the player's action at 11 s comes before the scripted end.
        sim->Scripts().Defaults().watchSeconds = 15;
        sim->Scripts().Defaults().rewardOrder = c.order;
        events.clear();
        auto ad = LoadNow<RewardedAd>(kRewarded);
        ASSERT_TRUE(ad);
        // The capture spans all rows, so earlier records are dropped to make the reward count
        // below belong to this show alone.
        trace.Clear();
        ad->Show([this](const AdReward&) { events.push_back("reward"); });
        world.RunFor(11);
        ASSERT_TRUE(c.watch ? sim->FinishAdOnScreen() : sim->CloseAdOnScreen());
        // The total becomes 21 s, past the scripted end at 15 s. If the player's action left the
        // scripted reward or close pending, it would fire in this stretch and the counts would be
        // too high.
        world.RunFor(10);
        EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), c.rewards);
        EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 1);
        // The trace has to agree with the callbacks: one reward record for a watched ad and none
        // for a closed one.
        EXPECT_EQ(trace.Of(MobileAdsSimulator::kSource, "rewarded.reward").size(),
                  static_cast<size_t>(c.rewards));
    }
}

TEST_F(MobileAdsTest, PaidValueIsInMicrosWithTheScriptedCurrencyAndPrecision) {
    sim->Scripts().Defaults().revenue = {0.004321, "EUR", "exact", "NetworkC", "", ""};
    auto ad = LoadNow<InterstitialAd>(kInters);
    ad->Show();
    world.RunFor(5);
    // Revenue is scripted in whole currency units and reported in millionths: 0.004321 * 1,000,000
    // = 4321. The scripted word "exact" comes out as the Precise type.
    EXPECT_EQ(lastValue.value, 4321);
    EXPECT_EQ(lastValue.currencyCode, "EUR");
    EXPECT_EQ(lastValue.precision, AdValue::PrecisionType::Precise);
    EXPECT_EQ(ad->GetResponseInfo().adSourceName, "NetworkC");
}

TEST_F(MobileAdsTest, AnAppOpenAdEarnsOnlyWithinItsLifetimeFromTheLoad) {
    struct Case {
        double age;
        bool paid;
    };
    // The limit is four hours, 14400 s. The ages 14399 and 14401 sit one second on either side of
    // it.
    for (const Case c : {Case{3600, true}, Case{4 * 3600 - 1, true}, Case{4 * 3600 + 1, false}}) {
        SCOPED_TRACE(c.age);
        Make();
        events.clear();
        auto ad = LoadNow<AppOpenAd>(kAppOpen);
        ASSERT_TRUE(ad);
        const double loadedAt = ad->LoadTime();
        EXPECT_NEAR(loadedAt, Time::UnscaledTime(), 0.02);
        // Steps of half a second keep hours of simulated time cheap. A step can overshoot the age
        // by up to 0.5 s, so 14399 ends at about 14399.5 at most and stays under the limit.
        world.RunUntil([&] { return Time::UnscaledTime() - loadedAt >= c.age; }, c.age + 10, 0.5f);
        EXPECT_TRUE(ad->CanShowAd()) << "the network does not withdraw an old ad";
        events.clear();
        ad->Show();
        world.RunFor(5);
        const std::vector<std::string> expected =
            c.paid ? std::vector<std::string>{"opened", "impression", "paid", "closed"}
                   : std::vector<std::string>{"opened", "closed"};
        EXPECT_EQ(events, expected);
    }
}

// ---- banners --------------------------------------------------------------------------------------

TEST_F(MobileAdsTest, TheAnchoredAdaptiveSizeSpansTheScreenWidth) {
    const AdSize full = sim->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_EQ(full.width, 360);  // 1080 px at density 3
    EXPECT_EQ(full.height, 56);
    EXPECT_TRUE(full.adaptive);
    // The height has a floor and a ceiling: a width of 200 still gets 50, and a width of 1200 gets
    // no more than 90.
    EXPECT_EQ(sim->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(200).height, 50);
    EXPECT_EQ(sim->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(1200).height, 90);
}

// Adds a banner that writes into the same event list and a view of the simulator's banner state.
// "load-failed" is kept apart from the "failed" of full-screen ads, though both store their error
// in the same field.
class BannerTest : public MobileAdsTest {
  protected:
    // Subscribes before the view is handed out, so a test that calls LoadAd on it misses no event.
    std::shared_ptr<BannerView> Create() {
        auto view = sim->CreateBannerView(kBanner, AdSize{360, 56, true}, AdPosition::Bottom);
        view->Loaded.Subscribe([this] { events.push_back("loaded"); });
        view->LoadFailed.Subscribe([this](const LoadAdError& e) {
            events.push_back("load-failed");
            lastError = e;
        });
        view->ImpressionRecorded.Subscribe([this] { events.push_back("impression"); });
        view->Paid.Subscribe([this](const AdValue&) { events.push_back("paid"); });
        view->Clicked.Subscribe([this] { events.push_back("clicked"); });
        return view;
    }
    // Takes a new snapshot on each call and returns a reference into it, so read it again after
    // running the world. It throws when no banner exists, and the reference lasts only until the
    // next call.
    const MobileAdsSimulator::BannerState& State() {
        states = sim->Banners();
        return states.at(0);
    }
    std::vector<MobileAdsSimulator::BannerState> states;
};

TEST_F(BannerTest, ACollapsibleBannerOpensExpandedOnceAndCollapsesByItself) {
    sim->Scripts().Defaults().refreshSeconds = 20;
    auto view = Create();
    // Expansion is asked for through the extras of the request, not through the size or the view.
    view->LoadAd(AdRequest{{{"collapsible", "bottom"}}});
    // Hidden while loading, the banner reports only "loaded". Impression, payment and expansion
    // wait until it is visible.
    view->Hide();
    world.RunFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(State().collapsible);
    EXPECT_FALSE(State().expanded) << "hidden until shown";

    view->Show();
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_TRUE(State().expanded);
    world.RunFor(3);
    EXPECT_FALSE(State().expanded);

    events.clear();
    // Twenty seconds match the refresh period, so exactly one further round of events is expected.
    world.RunFor(20);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid"}))
        << "a refresh while visible";
    EXPECT_FALSE(State().expanded) << "refreshes do not expand";
    view->Hide();
    events.clear();
    // Sixty seconds would hold three refresh periods of 20 s; none may run while the banner is
    // hidden.
    world.RunFor(60);
    EXPECT_TRUE(events.empty()) << "no refresh while hidden";
}

TEST_F(BannerTest, APlainRequestNeverExpandsAndThePlayerCanCollapseAnExpandedOne) {
    // Hold also applies to banners: an expanded one stays open instead of collapsing after a
    // while.
    sim->Scripts().Defaults().action = PlayerAction::Hold;
    auto plain = Create();
    plain->LoadAd({});
    plain->Show();
    world.RunFor(1);
    EXPECT_FALSE(State().expanded);
    // The return value tells whether anything was collapsed, so it is false while no banner is
    // expanded.
    EXPECT_FALSE(sim->CollapseBanners());

    // The same view can expand after a new load, since the extras of the latest request decide.
    plain->LoadAd(AdRequest{{{"collapsible", "bottom"}}});
    world.RunFor(1);
    EXPECT_TRUE(State().expanded);
    world.RunFor(60);
    EXPECT_TRUE(State().expanded) << "held until the player collapses it";
    EXPECT_TRUE(sim->CollapseBanners());
    // The collapse takes effect in the call itself; no frame is run in between.
    EXPECT_FALSE(State().expanded);
}

TEST_F(BannerTest, ANewLoadReplacesTheOneRunningAndADestroyedViewIsSilent) {
    // Each load takes the next queued outcome. The first would fill at 1.0 s; the second starts at
    // 0.2 s and fails at about 0.5 s. By 2.2 s only the failure may have been reported, which
    // shows that the first load was dropped.
    sim->Scripts().For("banner").nextLoads = {LoadOutcome::Fill(1.0), LoadOutcome::NoFill(0.3)};
    auto view = Create();
    view->LoadAd({});
    world.RunFor(0.2);
    view->LoadAd({});
    world.RunFor(2);
    EXPECT_EQ(events, (std::vector<std::string>{"load-failed"}));
    EXPECT_EQ(lastError.code, MobileAdsErrorCode::NoFill);
    EXPECT_FALSE(State().loaded);

    view->LoadAd({});
    // Destroying the view with a load in flight must cancel its callbacks, and the later Show must
    // not bring the view back.
    view->Destroy();
    events.clear();
    view->Show();
    world.RunFor(5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sim->Banners().empty());
}

TEST_F(BannerTest, ClicksReachOnlyAVisibleLoadedBanner) {
    auto view = Create();
    view->LoadAd({});
    world.RunFor(1);
    // Loaded is not enough to take a click. This view was never shown, so a new banner starts out
    // hidden.
    EXPECT_FALSE(sim->ClickBanner("banner"));
    view->Show();
    world.RunFor(0.1);
    events.clear();
    EXPECT_TRUE(sim->ClickBanner("banner"));
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
}

// ---- native ads -----------------------------------------------------------------------------------

class NativeTest : public MobileAdsTest {
  protected:
    // Loads one native ad, or gives null after five seconds. Impressions and clicks are raised by
    // the loader but payments by the ad, so the loader is handed back for the test to keep, and
    // the payment handler can be attached only once the ad exists.
    std::shared_ptr<NativeAd> LoadNative(std::shared_ptr<AdLoader>& loader) {
        loader = sim->CreateNativeAdLoader(kNative);
        std::shared_ptr<NativeAd> out;
        loader->NativeAdLoaded.Subscribe([&out](std::shared_ptr<NativeAd> ad) { out = std::move(ad); });
        loader->ImpressionRecorded.Subscribe([this] { events.push_back("impression"); });
        loader->Clicked.Subscribe([this] { events.push_back("clicked"); });
        loader->LoadAd({});
        world.RunUntil([&out] { return out != nullptr; }, 5);
        if (out) out->Paid.Subscribe([this](const AdValue&) { events.push_back("paid"); });
        return out;
    }
};

TEST_F(NativeTest, ALoadedNativeAdCarriesTheScriptedAssets) {
    // A reference into the script, so the edits below count for the load that follows.
    NativeContent& content = sim->Scripts().For("native").native;
    content.headline = "Big Gun Sale";
    content.callToAction = "Open";
    content.advertiser = "Acme";
    content.icon = Color{1, 0, 0, 1};
    std::shared_ptr<AdLoader> loader;
    auto ad = LoadNative(loader);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetHeadlineText(), "Big Gun Sale");
    EXPECT_EQ(ad->GetCallToActionText(), "Open");
    EXPECT_EQ(ad->GetAdvertiserText(), "Acme");
    ASSERT_TRUE(ad->GetIconTexture());
    EXPECT_EQ(ad->GetIconTexture()->Width(), 64);
    // The scripted colour channel of 1 becomes 255 in the icon's 8-bit pixels.
    EXPECT_EQ(ad->GetIconTexture()->GetPixel32(3, 3).r, 255);
    ASSERT_TRUE(ad->GetAdChoicesLogoTexture());
}

TEST_F(NativeTest, AFailedNativeLoadReportsTheError) {
    sim->Scripts().For("native").load = LoadOutcome::Error("Internal error", 0.2);
    auto loader = sim->CreateNativeAdLoader(kNative);
    std::optional<LoadAdError> error;
    loader->FailedToLoad.Subscribe([&](const LoadAdError& e) { error = e; });
    loader->LoadAd({});
    // The scripted failure comes at 0.2 s, inside this run of 0.3 s.
    world.RunFor(0.3);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Internal error");
}

TEST_F(NativeTest, TheImpressionCountsOnceAndOnlyWhenARegisteredObjectIsActive) {
    std::shared_ptr<AdLoader> loader;
    auto ad = LoadNative(loader);
    ASSERT_TRUE(ad);
    auto& headline = GameObject::Create("Headline");
    auto& icon = GameObject::Create("Icon");
    // Both objects are inactive before they are registered; otherwise registering them could
    // already count as an impression.
    headline.SetActive(false);
    icon.SetActive(false);
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    EXPECT_TRUE(ad->RegisterIconImageGameObject(icon));
    world.RunFor(1);
    EXPECT_TRUE(events.empty());
    // One active object is enough; the headline is still inactive when the impression is counted.
    icon.SetActive(true);
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "paid"}));
    headline.SetActive(true);
    // Neither another object becoming active nor a new registration may count the same ad a second
    // time.
    ad->RegisterAdvertiserTextGameObject(headline);
    world.RunFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "paid"}));
}

TEST_F(NativeTest, ClicksGoThroughTheRegisteredObjectsOnly) {
    bool colliderOn = true;
    // The simulator asks this function whether an object can be hit. It reads the flag by
    // reference, so each case below can switch the collider.
    sim->SetClickTarget([&colliderOn](const GameObject&) { return colliderOn; });
    std::shared_ptr<AdLoader> loader;
    auto ad = LoadNative(loader);
    ASSERT_TRUE(ad);
    auto& cta = GameObject::Create("CallToAction");
    ad->RegisterCallToActionGameObject(cta);
    // Lets the impression and the payment happen now, so that the cases see nothing but clicks.
    world.RunFor(0.1);
    events.clear();

    // A click gets through only if the asset is registered, its object is active and the click
    // target accepts it. Each failing row breaks one of these conditions.
    struct Case {
        std::string name;
        MobileAdsSimulator::NativeAsset asset;
        bool active;
        bool collider;
        bool reaches;
    };
    const std::vector<Case> cases = {
        {"active with collider", MobileAdsSimulator::NativeAsset::CallToAction, true, true, true},
        {"collider off (blocked)", MobileAdsSimulator::NativeAsset::CallToAction, true, false, false},
        {"object inactive", MobileAdsSimulator::NativeAsset::CallToAction, false, true, false},
        {"asset never registered", MobileAdsSimulator::NativeAsset::Headline, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        cta.SetActive(c.active);
        colliderOn = c.collider;
        // The result is known at once, but the click event follows on a later frame, which is why
        // the list is still empty after the call.
        EXPECT_EQ(sim->ClickNativeAd(0, c.asset), c.reaches);
        EXPECT_TRUE(events.empty());
        world.RunFor(0.1);
        EXPECT_EQ(events.size(), c.reaches ? 1u : 0u);
    }
    EXPECT_FALSE(sim->ClickNativeAd(1)) << "only one native ad is on screen";
}

TEST_F(NativeTest, ADestroyedRegisteredObjectTakesNoClick) {
    std::shared_ptr<AdLoader> loader;
    auto ad = LoadNative(loader);
    auto& headline = GameObject::Create("Headline");
    ad->RegisterHeadlineTextGameObject(headline);
    world.RunFor(0.1);
    GameObject::Destroy(headline);
    // Gives the destruction frames to take effect. The simulator must then see that the registered
    // object is gone and refuse the click.
    world.RunFor(0.1);
    EXPECT_FALSE(sim->ClickNativeAd(0));
}

TEST_F(NativeTest, ALoaderLetGoOfStillAnswersItsLoad) {
    int loaded = 0;
    {
        // The test's only reference to the loader ends with this block, while the load is still
        // running. The answer must arrive anyway, so callers need not store the loader.
        auto loader = sim->CreateNativeAdLoader(kNative);
        loader->NativeAdLoaded.Subscribe([&loaded](std::shared_ptr<NativeAd>) { ++loaded; });
        loader->LoadAd({});
    }
    world.RunFor(1);
    EXPECT_EQ(loaded, 1);
}

// ---- trace ----------------------------------------------------------------------------------------

TEST_F(MobileAdsTest, CallsAndEventsAreTracedWithoutUnitIdentifiers) {
    // An empty callback is accepted; the call and its completion are still traced.
    sim->Initialize({});
    auto inters = LoadNow<InterstitialAd>(kInters);
    inters->Show();
    auto banner = sim->CreateBannerView(kBanner, AdSize{}, AdPosition::Bottom);
    banner->LoadAd(AdRequest{{{"collapsible", "bottom"}}});
    banner->Show();
    auto loader = sim->CreateNativeAdLoader(kNative);
    loader->LoadAd({});
    auto rewarded = LoadNow<RewardedAd>(kRewarded);
    auto appOpen = LoadNow<AppOpenAd>(kAppOpen);
    // Leaves time for the interstitial to close and for the banner and native loads to finish,
    // since their events are looked up below.
    world.RunFor(10);

    for (const char* call :
         {"Initialize", "LoadInterstitialAd", "InterstitialAd.Show", "CreateBannerView", "BannerView.LoadAd",
          "BannerView.Show", "CreateNativeAdLoader", "AdLoader.LoadAd", "LoadRewardedAd", "LoadAppOpenAd"})
        EXPECT_FALSE(trace.Of("mobile-ads", call).empty()) << call;
    for (const char* event :
         {"sdk.initialized", "interstitial.loaded", "interstitial.opened", "interstitial.paid",
          "interstitial.closed", "banner.loaded", "banner.expanded", "banner.paid", "native.loaded"})
        EXPECT_FALSE(trace.Of("mobile-ads", event).empty()) << event;
    EXPECT_EQ(trace.Of("mobile-ads", "BannerView.LoadAd")[0]["extras"]["collapsible"], "bottom");

    // Joins the records and the response info into one text, so an id is found in whatever field
    // it might appear. A new traced call must name the kind of ad and leave out its unit id.
    std::string everything;
    for (const auto& record : trace.Records()) everything += record.dump();
    everything += inters->GetResponseInfo().ToString();
    for (const std::string& secret : {kInters, kRewarded, kAppOpen, kBanner, kNative})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

}  // namespace
