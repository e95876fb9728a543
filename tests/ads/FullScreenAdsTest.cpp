// Interstitials and rewarded ads through the ads facade: when the caller's action runs, the capping
// clock, the switches and the remove-ads flag, the fake interstitial, load retries and revenue reports.
#include <clocale>
#include <locale>

#include "AdsFixture.h"
#include "platform/device/Culture.h"
#include "platform/ui/Button.h"

using namespace ads_test;
using engine::ads::AdUnitScript;
using engine::ads::LoadOutcome;
using engine::ads::PlayerAction;
using engine::ads::RewardOrder;
using engine::ads::ShowOutcome;

namespace {

using ads_test::PrintTo;

// The analytics ad events whose names start with `prefix`, in order; each must have gone to the
// attribution service first, under "af_" and the same name.
std::vector<std::string> Funnel(const engine::AnalyticsSimulator& analytics,
                                const engine::AttributionSimulator& attribution, const std::string& prefix) {
    // `rfind(prefix, 0)` looks at position 0 only, so this is a starts-with test: "inters_" takes
    // "inters_displayed" but not "af_inters_displayed".
    std::vector<std::string> names;
    for (const auto& event : analytics.Events())
        if (event.name.rfind(prefix, 0) == 0) names.push_back(event.name);
    // The twins are cut back to their analytics names, "af_inters_displayed" to
    // "inters_displayed", so that the two lists can be compared as they are. A missing, extra or
    // reordered event on either side fails the comparison.
    std::vector<std::string> attributed;
    for (const auto& event : attribution.Events())
        if (event.name.rfind("af_" + prefix, 0) == 0) attributed.push_back(event.name.substr(3));
    // A mismatch is reported without leaving the function, so the caller still gets the analytics
    // names and checks them against its own list.
    EXPECT_EQ(attributed, names) << "every analytics ad event has its attribution twin";
    return names;
}

// Applies the change under the script book's `kAll` key instead of one unit's name such as
// "interstitial" or "mrec".
void AllUnits(engine::ads::AdScriptBook& scripts, const std::function<void(AdUnitScript&)>& change) {
    scripts.Apply(std::string(engine::ads::AdScriptBook::kAll), change);
}

// ---- the interstitial's done action --------------------------------------------------------------------

struct IntersCase {
    const char* name;
    nlohmann::json remote;
    std::function<void(AdsGame&)> beforeStart;  // scripts the SDKs before the services come up
    // Runs after the services are ready and just before the request, so it can stamp the capping
    // clock, remove ads or queue what the next show does.
    std::function<void(AdsGame&)> beforeAsk;
    bool ignoreCapping;
    // 1 means the request is turned down and the action runs inside the call; 0 means a show was
    // started and the action waits for its end. The test body also derives from it whether the
    // input blocker must be up.
    int runsAtOnce;
    std::vector<std::string> events;
};

// The full funnel of an interstitial that reaches the screen. A request that stops earlier leaves
// a leading part of this list: two names when no ad is ready, three when the display fails.
const std::vector<std::string> kShown = {"inters_call_show", "inters_passed_capping_time", "inters_available",
                                         "inters_displayed"};

class InterstitialAction : public AdsGame, public ::testing::WithParamInterface<IntersCase> {};

// The remote values and the SDK scripts go in before StartReady, because the first loads are made
// while the services come up. The action is counted twice, on return from the call and again after
// 8 seconds, so both a lost action and a repeated one are caught.
TEST_P(InterstitialAction, RunsExactlyOnceAtOnceOrWhenTheAdEnds) {
    const IntersCase& c = GetParam();
    UseRemote(c.remote);
    if (c.beforeStart) c.beforeStart(*this);
    StartReady();
    // With this flag on, a request that finds no interstitial can bring up the fake one, which
    // stops game time. The NotReady case is about the plain refusal, so the flag is turned off for
    // the whole suite.
    Ads()._isShowMRECWhenIntersFailed = false;
    if (c.beforeAsk) c.beforeAsk(*this);

    int runs = 0;
    Ads().ShowInterstitial([&] { ++runs; }, "case", c.ignoreCapping);
    EXPECT_EQ(runs, c.runsAtOnce) << "before ShowInterstitial returns";
    // This means that a show was started, not that the ad got to the screen: FailsToDisplay has 0
    // runs at once too, and the blocker is expected up until the failure is reported.
    const bool shown = c.runsAtOnce == 0;
    EXPECT_EQ(Ads().ignorUI->activeSelf(), shown) << "the input blocker covers a shown ad only";
    // (Removed ads allow no app-open ad either way.)
    const bool removed = Ads().IsRemoveAds();
    if (!removed)
        EXPECT_EQ(Ads().IsCanShowAOA(), !shown) << "no app-open ad on return while an interstitial is up";
    // Leaves time for the ad to end or fail. In the cases where the action has already run, it
    // also shows that nothing runs it a second time.
    world->RunFor(8);
    EXPECT_EQ(runs, 1) << "exactly once in the end";
    EXPECT_FALSE(Ads().ignorUI->activeSelf());
    if (!removed) EXPECT_TRUE(Ads().IsCanShowAOA());
    EXPECT_EQ(Funnel(*analytics, *attribution, "inters_"), c.events);
}

// The expected events also pin the order of the checks. The switch comes before any event, so
// SwitchOff logs nothing. Removed ads stop the request after "inters_call_show", even when capping
// is ignored. Ignoring capping still logs "inters_passed_capping_time", and only then does
// readiness matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialAction,
    ::testing::Values(
        IntersCase{"SwitchOff", {{"inter_ad_on_off", false}}, {}, {}, false, 1, {}},
        IntersCase{"SwitchOffEvenIgnoringCapping", {{"inter_ad_on_off", false}}, {}, {}, true, 1, {}},
        IntersCase{
            "CappedAfterARecentClose",
            {},
            {},
            [](AdsGame& g) { g.Ads().SetTimeCloseAds(static_cast<float>(engine::Time::UnscaledTime())); },
            false,
            1,
            {"inters_call_show"}},
        IntersCase{
            "IgnoringCappingShows",
            {},
            {},
            [](AdsGame& g) { g.Ads().SetTimeCloseAds(static_cast<float>(engine::Time::UnscaledTime())); },
            true,
            0,
            kShown},
        IntersCase{
            "AdsRemoved", {}, {}, [](AdsGame& g) { g.Ads().RemoveAds(); }, false, 1, {"inters_call_show"}},
        IntersCase{"AdsRemovedEvenIgnoringCapping",
                   {},
                   {},
                   [](AdsGame& g) { g.Ads().RemoveAds(); },
                   true,
                   1,
                   {"inters_call_show"}},
        IntersCase{"NotReady",
                   {},
                   [](AdsGame& g) {
                       // Must be scripted before the start: an interstitial loaded while the
                       // services come up would stay ready, and the request would show it.
                       g.Mediation().Scripts().Apply(
                           "interstitial", [](AdUnitScript& s) { s.load.kind = LoadOutcome::Kind::NoFill; });
                   },
                   {},
                   false,
                   1,
                   {"inters_call_show", "inters_passed_capping_time"}},
        IntersCase{"ShownAndWatched", {}, {}, {}, false, 0, kShown},
        IntersCase{
            "ShownAndClosedEarly",
            {},
            {},
            [](AdsGame& g) { g.Mediation().Scripts().QueueAction("interstitial", PlayerAction::CloseEarly); },
            false,
            0,
            kShown},
        IntersCase{
            "FailsToDisplay",
            {},
            {},
            [](AdsGame& g) { g.Mediation().Scripts().QueueShow("interstitial", ShowOutcome::Fails()); },
            false,
            0,
            {"inters_call_show", "inters_passed_capping_time", "inters_available"}}),
    [](const ::testing::TestParamInfo<IntersCase>& info) { return info.param.name; });

class Interstitials : public AdsGame {};

TEST_F(Interstitials, ARequestWhileOneIsOnScreenWaitsForItAndBothActionsRunOnce) {
    StartReady();
    // Hold keeps the ad on screen until the test closes it, so the second request surely arrives
    // while the first ad is still up.
    AllUnits(Mediation().Scripts(), [](AdUnitScript& s) { s.action = PlayerAction::Hold; });
    std::vector<std::string> ran;
    Ads().ShowInterstitial([&] { ran.push_back("first"); }, "first", false);
    world->RunFor(1);
    ASSERT_TRUE(Mediation().HasAdOnScreen());
    // Capping is ignored here so that it cannot be the reason why the second request shows
    // nothing.
    Ads().ShowInterstitial([&] { ran.push_back("second"); }, "second", true);
    world->RunFor(1);
    EXPECT_TRUE(ran.empty()) << "nothing runs under the ad";
    // The waiting request does not even log the first step of the funnel, so the count stays at
    // the one from the first request.
    EXPECT_EQ(AnalyticsCount("inters_call_show"), 1) << "the second request shows nothing";
    ASSERT_TRUE(Mediation().CloseAdOnScreen());
    world->RunFor(5);
    // One close releases both actions, in the order in which they were asked for.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// The close time has to be stamped before the done action runs. Were it stamped afterwards, the
// inner request would still see the old time, pass the capping and show a second ad straight after
// the first.
TEST_F(Interstitials, AnActionThatAsksForTheNextAdFindsTheCappingClockStamped) {
    StartReady();
    int inner = 0;
    Ads().ShowInterstitial([&] { Ads().ShowInterstitial([&] { ++inner; }, "next", false); }, "first", false);
    world->RunFor(5);
    EXPECT_EQ(inner, 1);
    // Both requests log the call but only the outer one passes the capping. The inner action still
    // runs, because a capped request runs its action at once.
    EXPECT_EQ(AnalyticsCount("inters_call_show"), 2);
    EXPECT_EQ(AnalyticsCount("inters_passed_capping_time"), 1) << "the chained request is capped";
}

// ---- the capping clock ---------------------------------------------------------------------------------

struct CappingCase {
    const char* name;
    const char* closedFirst;  // "", "interstitial" or "rewarded"
    int capping;
    // Seconds between the close of the first ad, or the start when there is none, and the request
    // under test.
    double secondsAfter;
    bool passes;
};

class Capping : public AdsGame, public ::testing::WithParamInterface<CappingCase> {};

TEST_P(Capping, OneClockForBothFormatsOnUnscaledTime) {
    const CappingCase& c = GetParam();
    UseRemote({{"inter_ad_capping_time", c.capping}});
    StartReady();
    Ads()._isShowMRECWhenIntersFailed = false;
    const std::string closed = c.closedFirst;
    // Both setup shows get an empty action, which the facade has to accept. Capping is ignored for
    // this one so that it shows whatever the case's capping value is.
    if (closed == "interstitial") Ads().ShowInterstitial({}, "before", true);
    if (closed == "rewarded") Ads().ShowRewarded({}, "before");
    if (!closed.empty()) {
        // Time runs only until the ad is gone, so the stamp can be compared with the present
        // moment. Running on for a fixed time would leave the two apart.
        ASSERT_TRUE(world->RunUntil([&] { return !Mediation().HasAdOnScreen(); }, 10));
        EXPECT_FLOAT_EQ(Ads().TimeCloseAds(), static_cast<float>(engine::Time::UnscaledTime()));
    }
    world->RunFor(c.secondsAfter);
    // The setup interstitial logs this event too, even though it ignores capping, so only the
    // increase caused by the request under test counts.
    const int passedBefore = AnalyticsCount("inters_passed_capping_time");
    Ads().ShowInterstitial({}, "after", false);
    EXPECT_EQ(AnalyticsCount("inters_passed_capping_time") - passedBefore, c.passes ? 1 : 0);
}

// A first request is not exempt from the clock: with no ad closed before, it passes a capping of
// 30 s but not one of 2000 s. A capping of 0 lets a request through right after a close.
INSTANTIATE_TEST_SUITE_P(
    Cases, Capping,
    ::testing::Values(CappingCase{"FirstRequestOfTheRun", "", 30, 0, true},
                      CappingCase{"FirstRequestCappedOnlyBeyond999", "", 2000, 0, false},
                      CappingCase{"TenSecondsAfterAnInterstitial", "interstitial", 30, 10, false},
                      CappingCase{"ThirtySecondsAfterAnInterstitial", "interstitial", 30, 30.1, true},
                      CappingCase{"TenSecondsAfterARewardedAd", "rewarded", 30, 10, false},
                      CappingCase{"ThirtySecondsAfterARewardedAd", "rewarded", 30, 30.1, true},
                      CappingCase{"NoCapping", "interstitial", 0, 0, true}),
    [](const ::testing::TestParamInfo<CappingCase>& info) { return info.param.name; });

// ---- rewarded ads --------------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    nlohmann::json remote;
    std::function<void(AdsGame&)> beforeStart;
    std::function<void(AdsGame&)> beforeAsk;
    // Runs 5 seconds after the request, with one more second to follow, for things that happen
    // late in the ad or after it.
    std::function<void(AdsGame&)> afterShow;
    int runs;
    std::vector<std::string> events;
};

const std::vector<std::string> kRewarded = {"rewarded_call_show", "rewarded_available",
                                            "rewarded_ad_displayed", "rewarded_ad_completed"};

class RewardedAction : public AdsGame, public ::testing::WithParamInterface<RewardCase> {};

// Unlike an interstitial's action, this one is not owed to the caller: when there is no ad, the
// display fails or the player closes early, it never runs. The count is therefore 0 or 1, and 0 on
// return from the call in every case.
TEST_P(RewardedAction, RunsOnlyOnAGrantedRewardAtMostOncePerShow) {
    const RewardCase& c = GetParam();
    UseRemote(c.remote);
    if (c.beforeStart) c.beforeStart(*this);
    StartReady();
    if (c.beforeAsk) c.beforeAsk(*this);
    int runs = 0;
    Ads().ShowRewarded([&] { ++runs; }, "case");
    EXPECT_EQ(runs, 0) << "never before the SDK reports the reward";
    world->RunFor(5);
    if (c.afterShow) c.afterShow(*this);
    world->RunFor(1);
    EXPECT_EQ(runs, c.runs);
    if (!Ads().IsRemoveAds()) EXPECT_TRUE(Ads().IsCanShowAOA()) << "the app-open-on-return flag is set again";
    EXPECT_EQ(Funnel(*analytics, *attribution, "rewarded_"), c.events);
}

// "rewarded_ad_completed" follows the reward and not the close, so it is missing wherever the
// action does not run. The last two cases show that neither removed ads nor the interstitial
// switch holds back a rewarded ad.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAction,
    ::testing::Values(
        RewardCase{"RewardBeforeClose", {}, {}, {}, {}, 1, kRewarded},
        RewardCase{"RewardAfterClose",
                   {},
                   {},
                   [](AdsGame& g) {
                       g.Mediation().Scripts().Apply(
                           "rewarded", [](AdUnitScript& s) { s.rewardOrder = RewardOrder::AfterClose; });
                   },
                   {},
                   1,
                   kRewarded},
        RewardCase{"RewardReportedTwice",
                   {},
                   {},
                   {},
                   [](AdsGame& g) {
                       // Raises the SDK's reward event by hand after the ad has already granted
                       // its own. The second report is logged as another completion, but the
                       // action is used up by the first, so it still runs once.
                       g.Mediation().Rewarded.RewardReceived.Raise(
                           g.Ads().RewardedAdUnitId, engine::ads::MediationReward{"reward", 1}, {});
                   },
                   1,
                   {"rewarded_call_show", "rewarded_available", "rewarded_ad_displayed",
                    "rewarded_ad_completed", "rewarded_ad_completed"}},
        RewardCase{
            "ClosedEarly",
            {},
            {},
            [](AdsGame& g) { g.Mediation().Scripts().QueueAction("rewarded", PlayerAction::CloseEarly); },
            {},
            0,
            {"rewarded_call_show", "rewarded_available", "rewarded_ad_displayed"}},
        // A reward scripted for after the close, half a second after the player ends the ad.
        RewardCase{"ClosedEarlyBeforeARewardDueAfterTheClose",
                   {},
                   {},
                   [](AdsGame& g) {
                       g.Mediation().Scripts().Apply("rewarded", [](AdUnitScript& s) {
                           s.rewardOrder = RewardOrder::AfterClose;
                           // 5.5 seconds keeps the ad on screen at the 5-second mark, when
                           // `afterShow` runs, so the close comes from the test and not from the
                           // end of the ad.
                           s.watchSeconds = 5.5;
                       });
                   },
                   [](AdsGame& g) { g.Mediation().CloseAdOnScreen(); },
                   0,
                   {"rewarded_call_show", "rewarded_available", "rewarded_ad_displayed"}},
        RewardCase{"WatchedBeforeARewardDueAfterTheClose",
                   {},
                   {},
                   [](AdsGame& g) {
                       // The same script as in the case above. Only the way the ad ends differs,
                       // finished instead of closed, and that alone decides whether the reward is
                       // granted.
                       g.Mediation().Scripts().Apply("rewarded", [](AdUnitScript& s) {
                           s.rewardOrder = RewardOrder::AfterClose;
                           s.watchSeconds = 5.5;
                       });
                   },
                   [](AdsGame& g) { g.Mediation().FinishAdOnScreen(); },
                   1,
                   kRewarded},
        RewardCase{"FailsToDisplay",
                   {},
                   {},
                   [](AdsGame& g) { g.Mediation().Scripts().QueueShow("rewarded", ShowOutcome::Fails()); },
                   {},
                   0,
                   {"rewarded_call_show", "rewarded_available"}},
        RewardCase{"NotReady",
                   {},
                   [](AdsGame& g) {
                       g.Mediation().Scripts().Apply(
                           "rewarded", [](AdUnitScript& s) { s.load.kind = LoadOutcome::Kind::NoFill; });
                   },
                   {},
                   {},
                   0,
                   {"rewarded_call_show"}},
        RewardCase{
            "AdsRemovedDoNotMatter", {}, {}, [](AdsGame& g) { g.Ads().RemoveAds(); }, {}, 1, kRewarded},
        RewardCase{
            "InterstitialSwitchDoesNotMatter", {{"inter_ad_on_off", false}}, {}, {}, {}, 1, kRewarded}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

// ---- the fake interstitial -----------------------------------------------------------------------------

class FakeInterstitial : public AdsGame {
  protected:
    // Starts the game with no interstitial to show, and with or without a medium rectangle for the
    // fake one to use. The scripts go in before StartReady so that the first loads already follow
    // them.
    void StartWithoutInterstitials(bool mrecFills) {
        Mediation().Scripts().Apply("interstitial",
                                    [](AdUnitScript& s) { s.load.kind = LoadOutcome::Kind::NoFill; });
        if (!mrecFills)
            Mediation().Scripts().Apply("mrec",
                                        [](AdUnitScript& s) { s.load.kind = LoadOutcome::Kind::NoFill; });
        StartReady();
        // A failed ASSERT in a helper returns from the helper only, so the test body goes on after
        // it.
        ASSERT_EQ(Ads().IsMrecLoaded(), mrecFills);
    }
};

TEST_F(FakeInterstitial, StopsGameTimeAndOffersItsCloseButtonAfterFiveRealSeconds) {
    StartWithoutInterstitials(true);
    // Starts as true so that an action that never runs fails the check below as well as one that
    // runs under the panel.
    bool panelUpWhenActionRan = true;
    Ads().ShowInterstitial([&] { panelUpWhenActionRan = Ads()._panelIntersFake->activeSelf(); }, "fake",
                           false);
    EXPECT_FALSE(panelUpWhenActionRan) << "the navigation runs before the panel comes up";
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Ads()._panelIntersFake->activeSelf());
    EXPECT_FALSE(Ads()._btnCloseMrecFake->activeSelf());
    const auto mrec = Mediation().MRecState("mrec");
    ASSERT_TRUE(mrec);
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->position, engine::ads::AdViewPosition::Centered);
    EXPECT_FALSE(Ads().IsMrecShow) << "shown directly, not through ShowMRec";

    const double gameTime = engine::Time::TimeSinceStart();
    // 4.9 and then 0.2 seconds put the two checks on either side of the five-second mark. Game
    // time is stopped, so the button's delay has to run on real time; a delay on game time would
    // never end.
    world->RunFor(4.9);
    EXPECT_EQ(engine::Time::TimeSinceStart(), gameTime) << "game time stands still";
    EXPECT_FALSE(Ads()._btnCloseMrecFake->activeSelf());
    world->RunFor(0.2);
    ASSERT_TRUE(Ads()._btnCloseMrecFake->activeSelf());

    ASSERT_TRUE(Ads()._btnCloseMrecFake->GetComponent<engine::ui::Button>()->Press());
    // The button undoes everything the fake ad set up: game time runs again, and the panel and the
    // medium rectangle are hidden. It also stamps the capping clock, so a fake ad counts as a
    // closed one.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Ads()._panelIntersFake->activeSelf());
    EXPECT_FALSE(Mediation().MRecState("mrec")->visible);
    EXPECT_FLOAT_EQ(Ads().TimeCloseAds(), static_cast<float>(engine::Time::UnscaledTime()));
}

TEST_F(FakeInterstitial, NothingShowsWithoutALoadedMediumRectangleOrWhenNotConfigured) {
    // With neither an interstitial nor a medium rectangle there is nothing to put in the panel.
    // The action must still run at once, and game time must not be left stopped.
    StartWithoutInterstitials(false);
    int runs = 0;
    Ads().ShowInterstitial([&] { ++runs; }, "fake", false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Ads()._panelIntersFake->activeSelf());
}

// ---- retries -------------------------------------------------------------------------------------------

struct RetryCase {
    const char* name;
    const char* unit;
    // The name of the SDK call in the trace; the times of these calls are what the back-off is
    // measured from.
    const char* loadCall;
};

class Retry : public AdsGame, public ::testing::WithParamInterface<RetryCase> {};

// Differences between neighbours, one fewer than the times given. None or a single time gives an
// empty list, so callers check the size before they index it.
std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

TEST_P(Retry, BacksOffTwoToTheFailureCountCappedAtSixtyFourAndResetsOnSuccess) {
    const RetryCase& c = GetParam();
    Mediation().Scripts().Apply(c.unit, [](AdUnitScript& s) { s.load = LoadOutcome::NoFill(0.5); });
    StartReady();
    // The six expected gaps add up to 129 s, so the seven loads they need fit well within 190 s.
    world->RunFor(190);
    // A load answers after 0.5 s; the next follows 2, 4, 8, ... 64, 64 s after each failure.
    const std::vector<double> gaps = Gaps(TimesOf("mediation", c.loadCall, "loading"));
    const std::vector<double> expected = {2.5, 4.5, 8.5, 16.5, 32.5, 64.5};
    ASSERT_GE(gaps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "gap " << i;

    // A success sets the count back: the next failure waits 2 s again.
    Mediation().Scripts().QueueLoad(c.unit, LoadOutcome::Fill(0.5));
    // Longer than the longest gap of 64.5 s, so the pending retry comes due and takes the queued
    // fill. That fill is used once; later loads get the scripted no-fill again.
    world->RunFor(70);
    trace.Clear();
    if (std::string(c.unit) == "interstitial")
        Ads().ShowInterstitial({}, "retry", true);
    else
        Ads().ShowRewarded({}, "retry");
    // Showing the ad uses it up and a new load follows. That load fails after 0.5 s and is retried
    // 2 s later, hence a first gap of 2.5 s and not 64.5 s.
    world->RunFor(12);
    const std::vector<double> after = Gaps(TimesOf("mediation", c.loadCall, "loading"));
    ASSERT_GE(after.size(), 1u);
    EXPECT_NEAR(after[0], 2.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Formats, Retry,
                         ::testing::Values(RetryCase{"Interstitial", "interstitial", "LoadInterstitial"},
                                           RetryCase{"Rewarded", "rewarded", "LoadRewardedAd"}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

// Interstitial loads are asked for from outside the retry chain too (a request that finds no ad).
TEST_F(Interstitials, OnePendingRetryWhateverAsksForLoadsMeanwhile) {
    Mediation().Scripts().Apply("interstitial", [](AdUnitScript& s) { s.load = LoadOutcome::NoFill(0.5); });
    StartReady();
    // Otherwise these requests could bring up the fake interstitial, which stops game time.
    Ads()._isShowMRECWhenIntersFailed = false;
    // Requests that find no ad while retries are pending, once a second for 20 s.
    for (int i = 0; i < 20; ++i) {
        Ads().ShowInterstitial({}, "again", true);
        world->RunFor(1);
    }
    // Only the loads after the burst of requests are measured. Retry chains started during the
    // burst would still be running and would show up here.
    trace.Clear();
    world->RunFor(200);
    // One chain: every gap is the back-off of one more failure, never two loads close together.
    const std::vector<double> gaps = Gaps(TimesOf("mediation", "LoadInterstitial", "loading"));
    ASSERT_GE(gaps.size(), 2u);
    // A second chain would put its loads between those of the first and make some gap shorter than
    // the one before. The 0.05 allows for the step of the simulated clock.
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_GE(gaps[i], gaps[i - 1] - 0.05) << "gap " << i;
    // At the full back-off one chain loads every 64.5 s, about three gaps in 200 s; several chains
    // side by side would give more.
    EXPECT_LE(gaps.size(), 5u);
}

// ---- revenue -------------------------------------------------------------------------------------------

// Decimal commas for C++ streams: what a device set to German would give a culture-bound formatter.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class Revenue : public AdsGame {};

TEST_F(Revenue, EveryPaidImpressionGoesToAnalyticsAndAttributionWithTheSevenParameters) {
    engine::Culture::SetCurrentCulture("de-DE");
    // The locale takes ownership of the facet and deletes it with its last user, so the bare `new`
    // needs no delete. The call returns the old global locale, which is put back at the end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The C locale is set apart from the C++ one because `printf`-style formatting follows it.
    // Where the name is not installed the call returns null and changes nothing, and the C++
    // locale still gives the comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed
    StartReady();
    const std::string unit = engine::Settings::Current()->GetString("ads.mediation.interstitial_ad_unit");

    struct Value {
        double revenue;
        const char* text;
    };
    // The texts cover a plain fraction, a value small enough to need an exponent and a zero
    // without decimals, all with a point despite the German settings.
    for (const Value v :
         {Value{0.0025, "0.0025"}, Value{1.5, "1.5"}, Value{0.000012, "1.2e-05"}, Value{0, "0"}}) {
        Mediation().Scripts().Apply("interstitial", [&](AdUnitScript& s) { s.revenue.value = v.revenue; });
        ASSERT_TRUE(world->RunUntil([&] { return Mediation().IsInterstitialReady(unit); }, 10));
        // The loaded ad was made before the change: one more show brings the new revenue.
        Ads().ShowInterstitial({}, "revenue", true);
        world->RunFor(4);
        ASSERT_TRUE(world->RunUntil([&] { return Mediation().IsInterstitialReady(unit); }, 10));
        Ads().ShowInterstitial({}, "revenue", true);
        world->RunFor(4);

        // Each round shows two ads, and the first may still carry the previous revenue. The last
        // impression is the one with this round's value.
        const auto impressions = analytics->EventsNamed("ad_impression");
        ASSERT_FALSE(impressions.empty());
        const auto& params = impressions.back().parameters;
        std::vector<std::string> names;
        for (const auto& p : params) names.push_back(p.name);
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                   "placement", "value", "currency"}));
        EXPECT_EQ(std::get<std::string>(params[0].value), "AppLovin");
        EXPECT_EQ(std::get<std::string>(params[1].value), "SimulatedNetwork");
        EXPECT_EQ(std::get<std::string>(params[2].value), unit);
        EXPECT_EQ(std::get<std::string>(params[3].value), "INTER");
        // `std::get<double>` throws if the parameter holds another type, so this also checks that
        // a revenue of 0 is sent as a floating-point number.
        EXPECT_EQ(std::get<double>(params[5].value), v.revenue) << "a floating-point parameter";
        EXPECT_EQ(std::get<std::string>(params[6].value), "USD");

        ASSERT_FALSE(attribution->Revenues().empty());
        const engine::AdRevenue& report = attribution->Revenues().back();
        EXPECT_EQ(report.monetizationNetwork, "SimulatedNetwork");
        EXPECT_EQ(report.mediationNetwork, engine::MediationNetwork::AppLovinMax);
        EXPECT_EQ(report.currency, "USD");
        EXPECT_EQ(report.revenue, v.revenue);
        // Attribution gets the same seven parameters as analytics, in the same order, but as pairs
        // of text. That is why the number format matters here and not in the analytics event.
        ASSERT_EQ(report.additionalParameters.size(), 7u);
        EXPECT_EQ(report.additionalParameters[5], (std::pair<std::string, std::string>{"value", v.text}))
            << "the same text on every device";
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(report.additionalParameters[i].first, names[i]);
    }
    // Both locales belong to the whole process and would carry over into the tests that run after
    // this one.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous);
    engine::Culture::Reset();
}

TEST_F(Revenue, AllFiveMediatedFormatsAreReportedAndAFailingAnalyticsCallIsOnlyLogged) {
    // The placement the mediation SDK reports with each impression goes on to both services.
    Mediation().Scripts().Apply(std::string(engine::ads::AdScriptBook::kAll),
                                [](AdUnitScript& s) { s.revenue.placement = "sim-publisher-placement"; });
    StartReady();
    Ads().ShowInterstitial({}, "i", true);
    world->RunFor(4);
    Ads().ShowRewarded({}, "r");
    world->RunFor(4);
    Ads().ShowBanner();
    Ads().ShowMRec();
    world->RunFor(1);
    const std::string appOpen = Ads().AppOpenAdUnitID;
    // Loads only when no app-open ad is held yet, so the test works whether or not the start has
    // already brought one.
    if (!Mediation().IsAppOpenAdReady(appOpen)) Mediation().LoadAppOpenAd(appOpen);
    ASSERT_TRUE(world->RunUntil([&] { return Mediation().IsAppOpenAdReady(appOpen); }, 10));
    Ads().ShowAppOpen();
    world->RunFor(4);
    std::vector<std::string> formats;
    for (const auto& report : attribution->Revenues()) {
        // Index 3 is "ad_format" and index 4 "placement", in the parameter order checked by the
        // test above.
        formats.push_back(report.additionalParameters[3].second);
        EXPECT_EQ(report.additionalParameters[4],
                  (std::pair<std::string, std::string>{"placement", "sim-publisher-placement"}));
    }
    // The reports must come in the order in which the ads were shown, one for each format; a
    // format reported twice or not at all changes the list.
    EXPECT_EQ(formats, (std::vector<std::string>{"INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"}));
    const auto impressions = analytics->EventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), 5u);
    for (const auto& impression : impressions) {
        ASSERT_EQ(impression.parameters.size(), 7u);
        EXPECT_EQ(impression.parameters[4].name, "placement");
        EXPECT_EQ(std::get<std::string>(impression.parameters[4].value), "sim-publisher-placement");
    }

    analytics->FailCall(engine::AnalyticsSimulator::Call::LogEvent, "analytics is down");
    // The event is raised directly with default ad info, so no ad has to be loaded and shown for
    // it.
    Mediation().Interstitial.RevenuePaid.Raise(Ads().InterstitialAdUnitId, engine::ads::MediationAdInfo{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics is down"));
    // Five from the shows plus this one: the failure is caught and logged on the analytics side
    // and does not keep the report from attribution.
    EXPECT_EQ(attribution->Revenues().size(), 6u) << "attribution still hears of it";
}

}  // namespace

namespace {

// ---- second-network loads that bring nothing at all ---------------------------------------------------

class EmptyLoads : public AdsGame {};

// A load may complete with neither an ad nor an error: it is reported as the SDK's fault and nothing is
// held, so nothing is shown from it.
TEST_F(EmptyLoads, ALoadWithNeitherAnAdNorAnErrorIsLoggedAndHoldsNothing) {
    Mobile().Scripts().Apply(
        "all", [](engine::ads::AdUnitScript& s) { s.load.kind = engine::ads::LoadOutcome::Kind::Empty; });
    StartReady();
    // Only the rewarded load is asked for here; the interstitial and app-open messages expected
    // below come from loads made during the start.
    AdmobManager::Instance->LoadRewarded();
    world->RunFor(2);
    // The lines are matched to the letter, including the two spaces before "null ad" in the
    // app-open one.
    for (const char* line : {"Unexpected error: Interstitial load event fired with null ad and null error.",
                             "Unexpected error: Rewarded load event fired with null ad and null error.",
                             "Unexpected error: App open ad load event fired with  null ad and null error."})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line)) << line;
    bool firstRan = false, rewarded = false;
    AdmobManager::Instance->ShowInterstitial([&] { firstRan = true; }, [] {});
    EXPECT_TRUE(firstRan) << "with no interstitial held the flow goes on at once";
    // The action must not run without a reward, so here the missing ad ends in an error line,
    // whereas the interstitial above lets the flow go on.
    AdmobManager::Instance->ShowRewarded([&] { rewarded = true; }, [] {});
    world->RunFor(5);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rewarded ad is not ready yet."));
    // No Show call in the trace proves that the empty result never reached the SDK as an ad, which
    // the callbacks alone would not tell.
    EXPECT_TRUE(trace.Of("mobile-ads", "InterstitialAd.Show").empty());
    EXPECT_TRUE(trace.Of("mobile-ads", "RewardedAd.Show").empty());
    EXPECT_FALSE(AdmobAOAManager::I->IsAdReady());
}

}  // namespace
