/*
 * Runs MediationSimulator on a World whose frames the tests step by hand, and checks which
 * callbacks arrive, in what order and after how many seconds. The fixture subscribes to the
 * simulator's events and appends each as a "format.event" string to one shared list. A test
 * usually builds and starts a simulator, scripts load or show outcomes, calls the API, advances
 * the world and compares that list with an expected sequence. The list, the last error and the
 * trace outlive a rebuilt simulator, so table-driven tests clear them wherever an earlier case
 * could leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MediationSimulator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Test stand-ins for settings; shaped like the real ones, meaning nothing.
const std::string kKey = "Test_Key-0123456789abcdefABCDEF";
const std::string kInters = "0000000000000a01";
const std::string kRewarded = "0000000000000a02";
const std::string kAppOpen = "0000000000000a03";
const std::string kBanner = "0000000000000a04";
const std::string kMRec = "0000000000000a05";

// Holds one simulator at a time together with everything its callbacks recorded. Tests that loop
// over cases call Make again for each case, which gives fresh scripts and subscriptions while the
// world clock simply runs on. Times are therefore measured as differences from a start value, not
// as absolute numbers.
class MediationTest : public ::testing::Test {
  protected:
    MediationTest() {
        // Registered once and looks up sim on each frame, so Make can swap the simulator without
        // touching the hook. Without this Tick the simulator would get no frame from the world.
        world.AddFrameHook(FramePhase::EarlyUpdate, [this] {
            if (sim) sim->Tick();
        });
        Make();
    }

    // Replaces the current simulator and subscribes to the new one. The config is taken by value
    // because its reachability callback is overwritten here, whatever the caller put there.
    // Recorded events are not cleared; Start does that, or the test itself.
    void Make(MediationSimulatorConfig config = {}) {
        // Reads the online flag at the moment the simulator asks, so a test can drop the network
        // between a request and its answer by changing one bool.
        config.reachability = [this] { return online ? 2 : 0; };
        sim = std::make_unique<MediationSimulator>(std::move(config));
        sim->Initialized.Subscribe(
            [this](const MediationSdkConfiguration&) { events.push_back("sdk.initialized"); });
        Watch("interstitial", sim->Interstitial);
        Watch("rewarded", sim->Rewarded);
        Watch("app-open", sim->AppOpen);
        WatchView("banner", sim->Banner);
        WatchView("mrec", sim->MRec);
    }

    // Subscribes to the callbacks of a full-screen format. The lambdas copy f, because the
    // argument is a temporary string that is gone once Watch returns, long before a callback runs.
    void Watch(const std::string& f, MediationFullScreenEvents& e) {
        e.Loaded.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".loaded"); });
        e.LoadFailed.Subscribe([this, f](const std::string&, const MediationErrorInfo& error) {
            events.push_back(f + ".load-failed");
            // One slot shared by load and display failures of all formats: the latest error wins,
            // so check it before triggering another failure.
            lastError = error;
        });
        e.Displayed.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".displayed"); });
        e.DisplayFailed.Subscribe(
            [this, f](const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
                events.push_back(f + ".display-failed");
                lastError = error;
            });
        e.Clicked.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".clicked"); });
        e.Hidden.Subscribe([this, f](const std::string&, const MediationAdInfo&) {
            events.push_back(f + ".hidden");
            // Same clock the tests read when they call show, so hiddenAt minus that reading is the
            // time the ad spent until it closed.
            hiddenAt = Time::UnscaledTime();
        });
        e.RevenuePaid.Subscribe([this, f](const std::string&, const MediationAdInfo& info) {
            events.push_back(f + ".revenue");
            lastRevenue = info;
        });
        e.RewardReceived.Subscribe([this, f](const std::string&, const MediationReward&,
                                             const MediationAdInfo&) { events.push_back(f + ".reward"); });
    }

    // Counterpart of Watch for banner and medium rectangle. These events have no displayed, hidden
    // or reward callbacks; they add expanded and collapsed instead.
    void WatchView(const std::string& f, MediationAdViewEvents& e) {
        e.Loaded.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".loaded"); });
        e.LoadFailed.Subscribe([this, f](const std::string&, const MediationErrorInfo& error) {
            events.push_back(f + ".load-failed");
            lastError = error;
        });
        e.Clicked.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".clicked"); });
        e.RevenuePaid.Subscribe([this, f](const std::string&, const MediationAdInfo& info) {
            events.push_back(f + ".revenue");
            lastRevenue = info;
        });
        e.Expanded.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".expanded"); });
        e.Collapsed.Subscribe(
            [this, f](const std::string&, const MediationAdInfo&) { events.push_back(f + ".collapsed"); });
    }

    // Brings the simulator to the initialised state, allowing up to 5 seconds, then drops
    // "sdk.initialized" so that a test's expected list begins with its own events. The test must
    // be online and the configured start latency must fit in that limit. It returns void because
    // ASSERT macros need that.
    void Start() {
        sim->SetSdkKey(kKey);
        sim->InitializeSdk();
        ASSERT_TRUE(world.RunUntil([this] { return sim->IsInitialized(); }, 5));
        events.clear();
    }

    // Loads one full-screen ad and advances frames until it reports ready. It needs a started SDK
    // and a script that fills. The final clear wipes events of all formats, so anything a test
    // wants to count from before this call has to be checked first.
    void LoadReady(const std::string& unit, bool rewarded = false) {
        rewarded ? sim->LoadRewardedAd(unit) : sim->LoadInterstitial(unit);
        ASSERT_TRUE(world.RunUntil(
            [&] { return rewarded ? sim->IsRewardedAdReady(unit) : sim->IsInterstitialReady(unit); }, 5));
        events.clear();
    }

    // Matches the whole string, so "rewarded.reward" does not also count "rewarded.revenue" or a
    // reward from another format.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // Declared first and so constructed first: it exists before the constructor builds the first
    // simulator. It also spans every Make in a test, so records of earlier cases stay in it until
    // Clear.
    TraceCapture trace;
    World world;
    bool online = true;
    // Declared after world, so it is destroyed before it.
    std::unique_ptr<MediationSimulator> sim;
    // All formats share one list, which lets a test check the order between events of different
    // ads as well as within one.
    std::vector<std::string> events;
    MediationErrorInfo lastError;
    MediationAdInfo lastRevenue;
    // Stays at -1 until a Hidden callback stores a time.
    double hiddenAt = -1;
};

// ---- start ----------------------------------------------------------------------------------------

TEST_F(MediationTest, StartLatencyDecidesWhenTheSdkReportsItselfInitialised) {
    struct Case {
        double latency;
        double notYetAt;  // seconds after the call
        double readyBy;   // negative: never
    };
    // Each case brackets the latency from both sides. With 1.0 the SDK must still be down at 0.95
    // s and up by 1.05 s. With 0.0 it has until 0.02 s, a little more than one 1/60 s frame,
    // because even a zero latency is not answered inside the call.
    for (const Case c :
         {Case{0.0, 0.0, 0.02}, Case{1.0, 0.95, 1.05}, Case{4.5, 4.4, 4.6}, Case{-1, 60, -1}}) {
        SCOPED_TRACE(c.latency);
        MediationSimulatorConfig config;
        config.startLatency = c.latency;
        Make(config);
        // The list survives Make, and the final comparison expects exactly one entry, so the
        // previous case's event has to go.
        events.clear();
        const double t0 = Time::UnscaledTime();
        sim->SetSdkKey(kKey);
        sim->InitializeSdk();
        EXPECT_FALSE(sim->IsInitialized()) << "never inside the call";
        // The 1e-9 absorbs rounding in the summed frame times. Without it a difference a hair
        // below the target would cost one more frame and could step past the moment being checked.
        world.RunUntil([&] { return Time::UnscaledTime() - t0 >= c.notYetAt - 1e-9; }, 120);
        EXPECT_FALSE(sim->IsInitialized());
        // The negative latency case ends here, after 60 seconds without a start.
        if (c.readyBy < 0) continue;
        world.RunUntil([&] { return Time::UnscaledTime() - t0 >= c.readyBy; }, 120);
        EXPECT_TRUE(sim->IsInitialized());
        EXPECT_EQ(events, (std::vector<std::string>{"sdk.initialized"}));
    }
}

// A call made offline is dropped, not queued: IsStarting is false afterwards, and 30 seconds of
// restored network change nothing. The caller has to ask again.
TEST_F(MediationTest, NoStartWhileOfflineAndALaterCallStartsOnceTheNetworkIsBack) {
    online = false;
    sim->SetSdkKey(kKey);
    sim->InitializeSdk();
    world.RunFor(30);
    EXPECT_FALSE(sim->IsInitialized());
    EXPECT_FALSE(sim->IsStarting());
    online = true;
    world.RunFor(30);
    EXPECT_FALSE(sim->IsInitialized()) << "the network coming back starts nothing by itself";
    sim->InitializeSdk();
    world.RunFor(1.1);
    EXPECT_TRUE(sim->IsInitialized());
    // The fatal size check guards the index below. Both calls leave a record, including the one
    // that was refused.
    ASSERT_EQ(trace.Of("mediation", "InitializeSdk").size(), 2u);
    EXPECT_EQ(trace.Of("mediation", "InitializeSdk")[0]["result"], "offline");
}

TEST_F(MediationTest, AMissingOrForeignSdkKeyNeverStarts) {
    struct Case {
        std::string configured;
        std::string given;
        bool starts;
    };
    // With no configured key, a well-formed key is accepted, while an empty one or one containing
    // a space is refused. With a configured key, the given one must equal it, so "Other_Key-0123"
    // fails although its shape is fine. Each refusal logs exactly one error.
    for (const Case& c : {Case{"", "", false}, Case{"", "has a space", false}, Case{"", kKey, true},
                          Case{kKey, "Other_Key-0123", false}, Case{kKey, kKey, true}}) {
        SCOPED_TRACE(c.given);
        MediationSimulatorConfig config;
        config.sdkKey = c.configured;
        Make(config);
        LogCapture log;
        sim->SetSdkKey(c.given);
        sim->InitializeSdk();
        world.RunFor(2);
        EXPECT_EQ(sim->IsInitialized(), c.starts);
        EXPECT_EQ(log.Count(LogLevel::Error), c.starts ? 0u : 1u);
    }
}

// The three calls hit the three states in turn: idle, starting and initialised. Each is counted
// and traced with its own result, yet the initialised event is raised once.
TEST_F(MediationTest, AskedTwiceTheSdkStartsOnce) {
    sim->SetSdkKey(kKey);
    sim->InitializeSdk();
    sim->InitializeSdk();
    world.RunFor(2);
    sim->InitializeSdk();
    world.RunFor(2);
    EXPECT_EQ(Count("sdk.initialized"), 1);
    EXPECT_EQ(sim->InitializeCalls(), 3);
    const auto calls = trace.Of("mediation", "InitializeSdk");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["result"], "starting");
    EXPECT_EQ(calls[1]["result"], "already-starting");
    EXPECT_EQ(calls[2]["result"], "already-initialized");
}

// ---- loads ----------------------------------------------------------------------------------------

TEST_F(MediationTest, LoadScriptsGiveFillNoFillAndErrorsWithTheirDelays) {
    struct Case {
        std::string name;
        LoadOutcome outcome;
        bool goOffline;
        std::string event;
        int code;
        std::string message;
    };
    // A code of 0 marks the case that expects no error. The last case scripts a fill but still
    // expects a network failure, because the connection is lost before the answer is due.
    const std::vector<Case> cases = {
        {"fill", LoadOutcome::Fill(0.8), false, "interstitial.loaded", 0, ""},
        {"no fill", LoadOutcome::NoFill(0.8), false, "interstitial.load-failed", MediationErrorCode::NoFill,
         "No fill"},
        {"error", LoadOutcome::Error("server said no", 0.8), false, "interstitial.load-failed",
         MediationErrorCode::Unspecified, "server said no"},
        {"error with code", LoadOutcome::Error("timeout", 0.8, -1001), false, "interstitial.load-failed",
         -1001, "timeout"},
        {"offline by the answer", LoadOutcome::Fill(0.8), true, "interstitial.load-failed",
         MediationErrorCode::NoNetwork, "No network connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Start();
        sim->Scripts().For("interstitial").load = c.outcome;
        sim->LoadInterstitial(kInters);
        // Cut after the request and before the 0.8 s answer, which shows that reachability counts
        // when the answer arrives and not just when the load is called.
        if (c.goOffline) online = false;
        // The two runs straddle the 0.8 s delay: nothing at 0.75 s, exactly one event by 0.85 s.
        world.RunFor(0.75);
        EXPECT_TRUE(events.empty()) << "answers after the scripted delay";
        world.RunFor(0.1);
        EXPECT_EQ(events, (std::vector<std::string>{c.event}));
        EXPECT_EQ(sim->IsInterstitialReady(kInters), c.event == "interstitial.loaded");
        if (c.code) {
            EXPECT_EQ(lastError.code, c.code);
            EXPECT_EQ(lastError.message, c.message);
        }
        // Start in the next case needs the network, since an offline InitializeSdk is refused.
        online = true;
    }
}

TEST_F(MediationTest, LoadsBeforeTheStartOrOfUnknownUnitsFailOnTheNextFrame) {
    MediationSimulatorConfig config;
    // Maps a unit identifier to its format name. Together with onlyKnownUnits this makes an
    // identifier outside the map fail, even on a started SDK.
    config.adUnits = {{kInters, "interstitial"}};
    config.onlyKnownUnits = true;
    Make(config);
    sim->LoadInterstitial(kInters);
    EXPECT_TRUE(events.empty());
    // One single frame is enough: these refusals wait for no scripted delay, but they still arrive
    // as a callback and not inside the load call.
    world.Step(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial.load-failed"}));
    EXPECT_EQ(lastError.code, MediationErrorCode::NotInitialized);

    // Start also clears the first failure, so the next comparison sees the second one alone.
    Start();
    sim->LoadInterstitial("00000000000000ff");
    world.Step(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial.load-failed"}));
    EXPECT_EQ(lastError.code, MediationErrorCode::InvalidAdUnit);
}

// The second call comes while the first is in flight and the third once the ad is ready. Neither
// adds a callback, so a caller must not wait for one answer per load call.
TEST_F(MediationTest, ALoadWhileLoadingOrLoadedAnswersOnce) {
    Start();
    sim->LoadInterstitial(kInters);
    sim->LoadInterstitial(kInters);
    world.RunFor(2);
    sim->LoadInterstitial(kInters);
    world.RunFor(2);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial.loaded"}));
}

// Queued outcomes are used up one per load. Loads one and two take the two failures, and the third
// falls back to the format's standing outcome, which fills by default.
TEST_F(MediationTest, OneShotLoadOutcomesComeFirstThenTheStandingOne) {
    Start();
    sim->Scripts().QueueLoad("rewarded", LoadOutcome::NoFill(0.1));
    sim->Scripts().QueueLoad("rewarded", LoadOutcome::Error("x", 0.1));
    for (int i = 0; i < 3; ++i) {
        sim->LoadRewardedAd(kRewarded);
        world.RunFor(1);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"rewarded.load-failed", "rewarded.load-failed", "rewarded.loaded"}));
}

// ---- shows ----------------------------------------------------------------------------------------

TEST_F(MediationTest, CallbacksOfOneShowArriveInTheDocumentedOrder) {
    struct Case {
        std::string name;
        bool rewarded;
        PlayerAction action;
        RewardOrder order;
        int clicks;
        bool failDisplay;
        std::vector<std::string> expected;
        double hiddenAfter;  // seconds after the show; negative: never hidden
    };
    // The 3.0 and 1.0 second closing times come from the default script, so changing those
    // defaults changes this table. The failing interstitial scripts one click on purpose: an ad
    // that was not displayed must report neither click, revenue nor hidden.
    const std::vector<Case> cases = {
        {"interstitial watched",
         false,
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         0,
         false,
         {"interstitial.displayed", "interstitial.revenue", "interstitial.hidden"},
         3.0},
        {"interstitial clicked twice",
         false,
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         2,
         false,
         {"interstitial.displayed", "interstitial.revenue", "interstitial.clicked", "interstitial.clicked",
          "interstitial.hidden"},
         3.0},
        {"interstitial closed early",
         false,
         PlayerAction::CloseEarly,
         RewardOrder::BeforeClose,
         0,
         false,
         {"interstitial.displayed", "interstitial.revenue", "interstitial.hidden"},
         1.0},
        {"interstitial fails to display",
         false,
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         1,
         true,
         {"interstitial.display-failed"},
         -1},
        {"rewarded, reward then close",
         true,
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         0,
         false,
         {"rewarded.displayed", "rewarded.revenue", "rewarded.reward", "rewarded.hidden"},
         3.0},
        {"rewarded, close then reward",
         true,
         PlayerAction::WatchToEnd,
         RewardOrder::AfterClose,
         0,
         false,
         {"rewarded.displayed", "rewarded.revenue", "rewarded.hidden", "rewarded.reward"},
         3.0},
        {"rewarded closed early",
         true,
         PlayerAction::CloseEarly,
         RewardOrder::BeforeClose,
         0,
         false,
         {"rewarded.displayed", "rewarded.revenue", "rewarded.hidden"},
         1.0},
        {"rewarded fails to display",
         true,
         PlayerAction::WatchToEnd,
         RewardOrder::BeforeClose,
         0,
         true,
         {"rewarded.display-failed"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Start();
        const std::string format = c.rewarded ? "rewarded" : "interstitial";
        const std::string unit = c.rewarded ? kRewarded : kInters;
        // A reference into the current simulator's scripts, so it has to be fetched after Make and
        // must not be kept across cases.
        AdUnitScript& script = sim->Scripts().For(format);
        script.action = c.action;
        script.rewardOrder = c.order;
        script.clicks = c.clicks;
        // Queued for one show, in contrast to the fields above, which stay in force for the
        // format.
        if (c.failDisplay) script.nextShows.push_back(ShowOutcome::Fails("renderer crashed"));
        LoadReady(unit, c.rewarded);
        hiddenAt = -1;
        const double shownAt = Time::UnscaledTime();
        c.rewarded ? sim->ShowRewardedAd(unit) : sim->ShowInterstitial(unit);
        EXPECT_TRUE(events.empty()) << "nothing arrives inside the show call";
        // Runs well past the latest expected close at 3 seconds, so a stray extra callback would
        // also show up in the comparison.
        world.RunFor(10);
        EXPECT_EQ(events, c.expected);
        if (c.hiddenAfter >= 0) {
            EXPECT_NEAR(hiddenAt - shownAt, c.hiddenAfter, 0.02);
        }
        if (c.failDisplay) {
            EXPECT_EQ(lastError.message, "renderer crashed");
        }
        EXPECT_FALSE(sim->HasAdOnScreen());
    }
}

// The show call itself takes the loaded ad, before any callback arrives. A second show without a
// new load fails with AdNotReady, and a fresh load makes showing possible again.
TEST_F(MediationTest, AFullScreenAdShowsOncePerLoad) {
    Start();
    LoadReady(kInters);
    sim->ShowInterstitial(kInters);
    EXPECT_FALSE(sim->IsInterstitialReady(kInters)) << "taken by the show";
    world.RunFor(5);
    events.clear();
    sim->ShowInterstitial(kInters);
    world.RunFor(5);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial.display-failed"}));
    EXPECT_EQ(lastError.code, MediationErrorCode::AdNotReady);
    LoadReady(kInters);
    sim->ShowInterstitial(kInters);
    world.RunFor(5);
    EXPECT_EQ(Count("interstitial.hidden"), 1);
}

// A display failure consumes the ad just as a successful show does, so the caller has to load
// again. The refusal while another ad is on screen is different: it leaves the ad ready.
TEST_F(MediationTest, AFailedDisplayAlsoUsesUpTheLoadedAd) {
    Start();
    sim->Scripts().QueueShow("all", ShowOutcome::Fails());
    LoadReady(kInters);
    sim->ShowInterstitial(kInters);
    world.RunFor(1);
    EXPECT_FALSE(sim->IsInterstitialReady(kInters));
}

TEST_F(MediationTest, ASecondShowWhileAnAdIsOnScreenFailsAndKeepsItsAd) {
    Start();
    LoadReady(kInters);
    LoadReady(kRewarded, true);
    sim->ShowInterstitial(kInters);
    // Half a second falls inside the default 3 second watch, so the interstitial is still on
    // screen when the rewarded show is tried.
    world.RunFor(0.5);
    sim->ShowRewardedAd(kRewarded);
    world.RunFor(5);
    EXPECT_EQ(Count("rewarded.display-failed"), 1);
    EXPECT_EQ(lastError.code, MediationErrorCode::AnotherAdShowing);
    EXPECT_TRUE(sim->IsRewardedAdReady(kRewarded));
    EXPECT_EQ(Count("interstitial.hidden"), 1);
}

// The simulator has to release the screen before it raises Hidden, and has to accept a show call
// from inside that callback. Otherwise the rewarded show would be refused with AnotherAdShowing.
TEST_F(MediationTest, AHiddenHandlerMayShowTheNextAd) {
    Start();
    LoadReady(kInters);
    LoadReady(kRewarded, true);
    sim->Interstitial.Hidden.Subscribe(
        [this](const std::string&, const MediationAdInfo&) { sim->ShowRewardedAd(kRewarded); });
    sim->ShowInterstitial(kInters);
    world.RunFor(10);
    EXPECT_EQ(Count("rewarded.displayed"), 1);
    EXPECT_EQ(Count("rewarded.display-failed"), 0);
}

TEST_F(MediationTest, ThePlayerClosesOrFinishesAHeldAd) {
    struct Case {
        bool finish;
        RewardOrder order;
        std::vector<std::string> ending;
    };
    // Closing gives no reward. Finishing gives one, before or after hidden depending on the
    // scripted order.
    for (const Case& c : {Case{false, RewardOrder::BeforeClose, {"rewarded.hidden"}},
                          Case{true, RewardOrder::BeforeClose, {"rewarded.reward", "rewarded.hidden"}},
                          Case{true, RewardOrder::AfterClose, {"rewarded.hidden", "rewarded.reward"}}}) {
        SCOPED_TRACE(c.finish);
        Make();
        Start();
        sim->Scripts().Apply("all", [&](AdUnitScript& s) {
            // Hold takes away the scripted ending: the ad is still there after 60 seconds and
            // leaves when the test closes or finishes it.
            s.action = PlayerAction::Hold;
            s.rewardOrder = c.order;
        });
        LoadReady(kRewarded, true);
        EXPECT_FALSE(sim->CloseAdOnScreen()) << "nothing on screen yet";
        sim->ShowRewardedAd(kRewarded);
        world.RunFor(60);
        EXPECT_TRUE(sim->HasAdOnScreen());
        EXPECT_EQ(sim->AdOnScreen(), "rewarded");
        events.clear();
        EXPECT_TRUE(c.finish ? sim->FinishAdOnScreen() : sim->CloseAdOnScreen());
        // Closing and finishing follow the same rule as the other calls: they return at once and
        // their events come on a later frame.
        EXPECT_TRUE(events.empty());
        world.RunFor(0.1);
        EXPECT_EQ(events, c.ending);
        EXPECT_FALSE(sim->HasAdOnScreen());
    }
}

// Left alone, the default script would reward and hide at 3 seconds. After a close at 0.5 s, the
// 10 second run passes that point, so a leftover scripted step would show up as a second hidden or
// a reward.
TEST_F(MediationTest, ClosingEarlyCancelsTheScriptedEnding) {
    Start();
    LoadReady(kRewarded, true);
    sim->ShowRewardedAd(kRewarded);
    world.RunFor(0.5);
    ASSERT_TRUE(sim->CloseAdOnScreen());
    world.RunFor(10);
    EXPECT_EQ(Count("rewarded.hidden"), 1);
    EXPECT_EQ(Count("rewarded.reward"), 0);
}

// The player ends a 15-second rewarded ad at 11 s: a close rewards nothing, a watch rewards once,
// whichever side of the close the script puts the reward.
TEST_F(MediationTest, APlayersCloseOrWatchReplacesTheScriptedRewardAndOneShowRewardsAtMostOnce) {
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
        Start();
        sim->Scripts().Apply("all", [&](AdUnitScript& s) {
            s.watchSeconds = 15;
            s.rewardOrder = c.order;
        });
        LoadReady(kRewarded, true);
        // The trace spans all cases. Without this, the reward records of an earlier watched case
        // would be added to the count below.
        trace.Clear();
        sim->ShowRewardedAd(kRewarded);
        world.RunFor(11);
        ASSERT_TRUE(c.watch ? sim->FinishAdOnScreen() : sim->CloseAdOnScreen());
        // Carries the clock from 11 s to 21 s after the show, past the scripted end at 15 s, where
        // a reward that was not cancelled would appear.
        world.RunFor(10);
        EXPECT_EQ(Count("rewarded.reward"), c.rewards);
        EXPECT_EQ(Count("rewarded.hidden"), 1);
        EXPECT_EQ(trace.Of(MediationSimulator::kSource, "rewarded.reward-received").size(),
                  static_cast<size_t>(c.rewards));
    }
}

TEST_F(MediationTest, RevenueCarriesTheScriptedImpression) {
    Start();
    RevenueScript& revenue = sim->Scripts().For("rewarded").revenue;
    // Filled by position, so the order of the struct's fields matters; the checks below tie the
    // values to the fields they reach.
    revenue = {0.0125, "USD", "exact", "NetworkB", "net-placement-7", "shop"};
    LoadReady(kRewarded, true);
    sim->ShowRewardedAd(kRewarded);
    world.RunFor(5);
    EXPECT_EQ(lastRevenue.adUnitIdentifier, kRewarded);
    // The reported format is upper case, while the script key and the event names use lower case
    // "rewarded".
    EXPECT_EQ(lastRevenue.adFormat, "REWARDED");
    EXPECT_EQ(lastRevenue.networkName, "NetworkB");
    EXPECT_EQ(lastRevenue.networkPlacement, "net-placement-7");
    EXPECT_EQ(lastRevenue.placement, "shop");
    EXPECT_DOUBLE_EQ(lastRevenue.revenue, 0.0125);
    EXPECT_EQ(lastRevenue.revenuePrecision, "exact");
    const auto records = trace.Of("mediation", "rewarded.revenue-paid");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0]["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(records[0]["network"], "NetworkB");
}

// ---- banner and medium rectangle ------------------------------------------------------------------

TEST_F(MediationTest, ABannerLoadsHiddenPaysWhenShownAndRefreshesOnlyWhileVisible) {
    Start();
    sim->Scripts().Defaults().refreshSeconds = 10;
    sim->CreateBanner(kBanner, AdViewPosition::BottomCenter);
    world.RunFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.loaded"}));
    EXPECT_FALSE(sim->BannerState("banner")->visible);
    world.RunFor(30);
    EXPECT_EQ(sim->BannerState("banner")->loads, 1) << "no refresh while hidden";

    events.clear();
    sim->ShowBanner(kBanner);
    EXPECT_TRUE(events.empty());
    world.RunFor(0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.revenue"}));
    // Hiding and showing again brings back the same creative, which has already been paid for, so
    // the count stays at 1.
    sim->HideBanner(kBanner);
    sim->ShowBanner(kBanner);
    world.RunFor(0.05);
    EXPECT_EQ(Count("banner.revenue"), 1) << "one impression per creative";

    events.clear();
    // 21 seconds fit two refreshes of 10 seconds and no third. Each new creative pays right after
    // loading because the banner is already visible. With the first load that makes 3, the number
    // still expected after 30 hidden seconds.
    world.RunFor(21);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.loaded", "banner.revenue", "banner.loaded",
                                                "banner.revenue"}));
    sim->HideBanner(kBanner);
    world.RunFor(30);
    EXPECT_EQ(sim->BannerState("banner")->loads, 3);
}

// The failed view stays alive and tries again after refreshSeconds, here 5, with no second
// CreateBanner. The retry happens although the banner is hidden, whereas a hidden banner that has
// loaded is not refreshed.
TEST_F(MediationTest, ABannerCreatedBeforeTheStartFailsAndRetriesAtItsRefreshPace) {
    sim->Scripts().Defaults().refreshSeconds = 5;
    sim->CreateBanner(kBanner, AdViewPosition::BottomCenter);
    world.RunFor(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.load-failed"}));
    Start();
    world.RunFor(6);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.loaded"}));
}

// Show and hide without a created view raise no event and create nothing; the show call is traced
// as "no-view". Settings made right after creation, before any frame has run, are kept in the
// view's state.
TEST_F(MediationTest, ViewSettingsAndMovesAreKeptAndRequestsWithoutAViewAreHarmless) {
    Start();
    sim->ShowBanner(kBanner);
    sim->HideMRec(kMRec);
    world.RunFor(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sim->BannerState(kBanner).has_value());
    EXPECT_EQ(trace.Of("mediation", "ShowBanner")[0]["result"], "no-view");

    sim->CreateBanner(kBanner, AdViewPosition::BottomCenter);
    sim->SetBannerExtraParameter(kBanner, "adaptive_banner", "false");
    sim->SetBannerBackgroundColor(kBanner, Color::White());
    sim->SetBannerWidth(kBanner, 1080.0f);
    sim->UpdateBannerPosition(kBanner, AdViewPosition::TopCenter);
    const auto banner = sim->BannerState(kBanner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
    EXPECT_EQ(banner->background, Color::White());
    EXPECT_EQ(banner->width, 1080.0f);
    EXPECT_EQ(banner->position, AdViewPosition::TopCenter);

    sim->CreateMRec(kMRec, AdViewPosition::Centered);
    sim->UpdateMRecPosition(kMRec, 300.0f, 250.0f);
    EXPECT_EQ(sim->MRecState("mrec")->pointDp, (Vec2{300.0f, 250.0f}));
    // An anchor position replaces an explicit point. The stored point must become empty, or the
    // state would describe two placements at once.
    sim->UpdateMRecPosition(kMRec, AdViewPosition::BottomCenter);
    EXPECT_FALSE(sim->MRecState("mrec")->pointDp.has_value());
    EXPECT_EQ(sim->MRecState("mrec")->position, AdViewPosition::BottomCenter);
}

// A single accepted click produces the whole sequence of clicked, expanded and collapsed. A hidden
// view returns false even though its creative has loaded.
TEST_F(MediationTest, AClickedBannerExpandsAndCollapses) {
    Start();
    sim->CreateBanner(kBanner, AdViewPosition::BottomCenter);
    world.RunFor(1);
    EXPECT_FALSE(sim->ClickView("banner")) << "hidden views take no click";
    sim->ShowBanner(kBanner);
    world.RunFor(0.1);
    events.clear();
    EXPECT_TRUE(sim->ClickView("banner"));
    world.RunFor(2);
    EXPECT_EQ(events, (std::vector<std::string>{"banner.clicked", "banner.expanded", "banner.collapsed"}));
}

// ---- trace ----------------------------------------------------------------------------------------

TEST_F(MediationTest, EveryCallAndEventIsTracedByUnitNameAndNoIdentifierOrKeyIsWritten) {
    // Created before Start so that whatever is logged while the key is being set is searched too.
    LogCapture log;
    Start();
    sim->SetUserId("user-identifier-42");
    LoadReady(kInters);
    sim->ShowInterstitial(kInters);
    LoadReady(kRewarded, true);
    sim->CreateBanner(kBanner, AdViewPosition::BottomCenter);
    sim->CreateMRec(kMRec, AdViewPosition::Centered);
    sim->ShowBanner(kBanner);
    sim->LoadAppOpenAd(kAppOpen);
    // Gives the interstitial time to close. Were it still on screen, the rewarded show would be
    // refused and no reward record would exist for the check below.
    world.RunFor(10);
    sim->ShowRewardedAd(kRewarded);
    world.RunFor(10);

    // These two loops also give the search at the end its meaning: an empty trace would contain no
    // identifier either.
    for (const char* call :
         {"SetSdkKey", "InitializeSdk", "LoadInterstitial", "ShowInterstitial", "LoadRewardedAd",
          "ShowRewardedAd", "CreateBanner", "CreateMRec", "ShowBanner", "LoadAppOpenAd"})
        EXPECT_FALSE(trace.Of("mediation", call).empty()) << call;
    for (const char* event : {"sdk.initialized", "interstitial.loaded", "interstitial.displayed",
                              "interstitial.revenue-paid", "interstitial.hidden", "rewarded.reward-received",
                              "banner.loaded", "banner.revenue-paid", "mrec.loaded", "app-open.loaded"})
        EXPECT_FALSE(trace.Of("mediation", event).empty()) << event;
    EXPECT_EQ(trace.Of("mediation", "ShowInterstitial")[0]["unit"], "interstitial");

    // Joins all trace records, dumped as text, with all log lines, then looks for each identifier
    // as a substring. That way a value hidden inside a longer message or an unexpected field is
    // found as well.
    std::string everything;
    for (const auto& record : trace.Records()) everything += record.dump();
    for (const auto& line : log.Lines()) everything += line.text;
    for (const std::string& secret :
         {kKey, kInters, kRewarded, kAppOpen, kBanner, kMRec, std::string("user-identifier-42")})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

}  // namespace
