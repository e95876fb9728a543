/*
 * Checks how the rating popup opens, takes a star and closes, and what the game does when a review
 * fails. RatePopup spawns the popup through QuivraRate; its tests tap stars, move engine time
 * forward and read the outcome from stored flags, the trace and the popup's own objects. A fifth
 * star leads to the review service, fewer stars to the feedback step. Two tests use the bare
 * RateGame instead, since InAppReview and ButtonScale need no popup.
 */
#include <gtest/gtest.h>

#include "content/scenes/RatePopup.h"
#include "liveops/ButtonScale.h"
#include "liveops/InAppReview.h"
#include "liveops/QuivraRate.h"
#include "liveops/RateManager.h"
#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"
#include "tests/liveops/RateFixture.h"

namespace {

using Quivra::Rate::RateManager;
using rate_test::kMarketPage;
using rate_test::kWebStorePage;
using rate_test::RateGame;

// The authored rating popup, spawned and opened as the home scene and QuivraRate do.
struct RatePopup : rate_test::RateGame {
    RateManager* rate = nullptr;

    // No frame runs after CallRatePopup, so a test begins at the first moment of the slide-in and
    // has to run the world itself to see the popup settled. The template and the canvas are handed
    // over before the call, and the popup is then found by its path under that canvas.
    void SetUp() override {
        RateGame::SetUp();
        auto& canvas = engine::GameObject::Create("Canvas");
        auto& spawner = canvas.AddComponent<QuivraRate>();
        spawner.rateTemplate = engine::Templates::Find(kRatePopupTemplate);
        spawner.canvasTrans = canvas.handle();
        spawner.CallRatePopup();
        rate = engine::GameObject::Find("Canvas/RatePopup")->GetComponent<RateManager>();
    }
    // Gives -1 for a flag that was never stored, which keeps it apart from a stored 0 or 1.
    int StoredInt(const char* key) const { return engine::SaveStore::Shared().Load<std::int32_t>(key, -1); }
    bool Lit(int star) const { return rate->starsOn[static_cast<size_t>(star)]->activeSelf(); }
    // Draws the row from star 0 to star 4, so four lit stars read "****.".
    std::string LitStars() const {
        std::string out;
        for (int i = 0; i < 5; ++i) out += Lit(i) ? '*' : '.';
        return out;
    }
    bool CanvasOn() const { return rate->canvas->enabled(); }
    float FeedbackScale() const { return rate->feedbackObj->transform().localScale().x; }
};

TEST_F(RatePopup, OpeningStoresItsFlagAtOnceAndClosingAsksForTheInterstitialThenRestartsTheBanners) {
    EXPECT_EQ(StoredInt(RateManager::kIsCallShowRate), 1) << "stored as an integer when it opens";
    EXPECT_TRUE(Ads().AnyShowedRate()) << "the ads facade reads the same flag";
    EXPECT_TRUE(CanvasOn());
    // The container starts 852 units below its resting place, and 0.25 s later it must be at 0 and
    // fully opaque.
    EXPECT_FLOAT_EQ(rate->container->anchoredPosition().y, -852);
    world->RunFor(0.25);
    EXPECT_FLOAT_EQ(rate->container->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(rate->canvasGroup->alpha(), 1);
    EXPECT_EQ(LitStars(), ".....");
    EXPECT_FALSE(rate->objSubmitGreen->activeSelf());

    // The backdrop is wired once the popup is in.
    rate->btnBackdrop->Press();
    EXPECT_EQ(rate->btnBackdrop->onClick.Count(), 0u) << "closing unwires it";
    world->RunFor(0.25);
    EXPECT_FALSE(CanvasOn());
    EXPECT_EQ(InterstitialsAskedFor("Rate_Close"), 1);
    EXPECT_FALSE(GameManager::Instance->bannerRoutine) << "the banners wait for the interstitial to end";
    // The routine may take up to 10 s to come back, because the simulated interstitial has to run
    // its course first.
    ASSERT_TRUE(world->RunUntil([] { return GameManager::Instance->bannerRoutine.IsRunning(); }, 10));
    EXPECT_EQ(StoredInt(RateManager::kIsRated), -1) << "closing without a tap rates nothing";
    EXPECT_TRUE(engine::GameObject::Find("Canvas/RatePopup")) << "the popup stays with its scene";
}

TEST_F(RatePopup, ClosedWhileSlidingInTheBackdropIsNeverWiredAndTheClosingStepsRunOnce) {
    // At 0.1 s the slide-in is still under way, so the backdrop has no listener yet. The second
    // HidePopup arrives while the first is still closing and must not ask for another
    // interstitial; the 0.5 s that follow leave time for a late wiring or a second closing to show
    // up.
    world->RunFor(0.1);
    rate->HidePopup();
    world->RunFor(0.1);
    rate->HidePopup();
    world->RunFor(0.5);
    EXPECT_EQ(rate->btnBackdrop->onClick.Count(), 0u);
    EXPECT_FALSE(CanvasOn());
    EXPECT_EQ(InterstitialsAskedFor("Rate_Close"), 1);
}

TEST_F(RatePopup, FewerThanFiveStarsShowTheFeedbackStepOnceAndStoreNothing) {
    world->RunFor(0.25);
    // Stars are counted from 0, so 3 is the fourth star and lights four.
    rate->OnStarClick(3);
    EXPECT_EQ(LitStars(), "****.");
    EXPECT_TRUE(rate->objSubmitGreen->activeSelf());
    EXPECT_FALSE(rate->objSubmitGray->activeSelf());
    EXPECT_FALSE(rate->titleObject->activeSelf());
    world->RunFor(0.25);
    EXPECT_FLOAT_EQ(FeedbackScale(), 1);
    // The star row has moved up to the height of topPoint to make room for the feedback step.
    EXPECT_NEAR(rate->starRow->transform().position().y, rate->topPoint->transform().position().y, 1e-3);

    // A second tap may still change the lit stars, here from four down to two. The feedback
    // animation has ended by now, so an active sequence2 would mean that it was started again.
    rate->OnStarClick(1);
    EXPECT_EQ(LitStars(), "**...");
    EXPECT_FLOAT_EQ(FeedbackScale(), 1) << "the feedback step does not play again";
    EXPECT_FALSE(rate->sequence2.IsActive());
    EXPECT_TRUE(CanvasOn()) << "the popup stays open";
    EXPECT_EQ(StoredInt(RateManager::kIsRated), -1);
    EXPECT_EQ(Records("review", "launch"), 0u);

    // A new opening lets it play again.
    rate->ShowPopup();
    rate->OnStarClick(0);
    EXPECT_TRUE(rate->sequence2.IsActive());
}

TEST_F(RatePopup, FiveStarsStoreTheRatingLaunchTheReviewAndClose) {
    world->RunFor(1);  // the prefetch has answered
    // The stars and the stored rating are checked with no frame in between: both must be in place
    // as soon as the tap returns, before the review has answered.
    rate->OnStarClick(4);
    EXPECT_EQ(LitStars(), "*****");
    EXPECT_EQ(StoredInt(RateManager::kIsRated), 1);
    EXPECT_TRUE(RateManager::IsRated());
    world->RunFor(1);
    EXPECT_EQ(Records("review", "request"), 1u) << "the prefetched info served";
    EXPECT_EQ(Records("review", "launch-done"), 1u);
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_FALSE(CanvasOn());
    EXPECT_EQ(InterstitialsAskedFor("Rate_Close"), 1);
}

struct ReviewCase {
    const char* name;
    std::string requestError;
    std::string launchError;
    bool prefetched;  // the first request answered before the tap
    // Counted with the popup's own prefetch. A prefetch that failed or has not answered yet makes
    // the tap ask again, which gives 2 requests; a launch is recorded even when it then fails.
    size_t requests, launches;
    std::vector<std::string> urls;
};

TEST_F(RatePopup, AFailingReviewFallsBackToTheStoresWebPage) {
    const std::vector<ReviewCase> cases = {
        {"all works", "", "", true, 1, 1, {}},
        {"launch fails", "", "quota", true, 1, 1, {kWebStorePage}},
        {"both requests fail", "no store", "", true, 2, 0, {kWebStorePage}},
        {"tapped before the prefetch answered", "", "", false, 2, 1, {}},
    };
    world->RunFor(1);  // the fixture's own popup has made its prefetch
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of the fixture's popup and of the previous case, so the counts below
        // belong to the popup spawned here.
        trace.Clear();
        // Both errors are set on every pass, so one case's failure does not reach the next.
        review->request.error = c.requestError;
        review->launch.error = c.launchError;
        auto* popup = engine::Templates::Find(kRatePopupTemplate).Instantiate();
        auto* fresh = popup->GetComponent<RateManager>();
        world->RunFrames(1);
        fresh->ShowPopup();
        // After 0.1 s the prefetch is still unanswered; after 1 s it has answered or failed.
        world->RunFor(c.prefetched ? 1 : 0.1);
        fresh->OnStarClick(4);
        world->RunFor(2);
        EXPECT_EQ(Records("review", "request"), c.requests);
        EXPECT_EQ(Records("review", "launch"), c.launches);
        EXPECT_EQ(OpenedUrls(), c.urls);
        // The frame after Destroy lets the popup go before the next case spawns its own.
        engine::GameObject::Destroy(*popup);
        world->RunFrames(1);
    }
}

// With no store web host set, the fallback has no address to open: nothing opens, with a warning.
TEST_F(RatePopup, AFailingReviewWithoutAStoreWebHostOpensNothing) {
    // A copy, because the current settings are replaced inside the loop. Each pass starts from it,
    // and it is put back at the end.
    const engine::Settings authored = *engine::Settings::Current();
    world->RunFor(1);
    review->launch.error = "quota";
    // A lone slash must count as no host too: the review is launched and fails, and still no
    // address is opened.
    for (const char* host : {"", "/"}) {
        SCOPED_TRACE(host);
        engine::Settings changed = authored;
        changed.Set("store.web_host", std::string(host));
        engine::Settings::SetCurrent(changed);
        trace.Clear();
        auto* popup = engine::Templates::Find(kRatePopupTemplate).Instantiate();
        auto* fresh = popup->GetComponent<RateManager>();
        world->RunFrames(1);
        fresh->ShowPopup();
        world->RunFor(1);
        fresh->OnStarClick(4);
        world->RunFor(2);
        EXPECT_EQ(Records("review", "launch"), 1u);
        EXPECT_TRUE(OpenedUrls().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no value is set for store.web_host"));
        engine::GameObject::Destroy(*popup);
        world->RunFrames(1);
    }
    engine::Settings::SetCurrent(authored);
}

TEST_F(RatePopup, TheLevelConditionCountsFromTheRemoteLevelInSteps) {
    // A level shows the popup when its distance from 5 is a multiple of the interval: 7 with 2 is
    // two away and shows, 6 is one away and does not. Levels below 5 count as well (3 with 2
    // shows), the sign of the interval does not matter (8 with -3 shows), and an interval of 0
    // leaves just level 5 itself.
    struct Case {
        int level, interval;
        bool shows;
    };
    // level_show_rate is 5.
    for (const Case& c : {Case{7, 2, true}, Case{6, 2, false}, Case{5, 0, true}, Case{6, 0, false},
                          Case{3, 2, true}, Case{4, -3, false}, Case{8, -3, true}}) {
        EXPECT_EQ(rate->ShowPopupWithLevelCondition(c.level, c.interval), c.shows)
            << c.level << "/" << c.interval;
    }
    RateManager::SetIsRated(true);
    // Level 7 with interval 2 was accepted above, so the refusal here comes from the rating.
    EXPECT_FALSE(rate->ShowPopupWithLevelCondition(7, 2)) << "a rated player is not asked again";
}

TEST_F(RateGame, InAppReviewFallsBackToTheStoreAppsPage) {
    auto& object = engine::GameObject::Create("InAppReview");
    auto& inApp = object.AddComponent<InAppReview>();
    struct Case {
        const char* name;
        std::string requestError, launchError;
        bool fallsBack;
    };
    for (const Case& c : {Case{"works", "", "", false}, Case{"request fails", "no store", "", true},
                          Case{"launch fails", "", "quota", true}}) {
        // Each pass looks at its own opened addresses. Unlike the popup, which falls back to the
        // web page, this launcher opens the market address.
        trace.Clear();
        review->request.error = c.requestError;
        review->launch.error = c.launchError;
        inApp.StartRequestReview();
        world->RunFor(2);
        EXPECT_EQ(OpenedUrls(),
                  c.fallsBack ? std::vector<std::string>{kMarketPage} : std::vector<std::string>{})
            << c.name;
        // The review info must be gone after a success and after both kinds of failure, so that
        // the next call cannot reuse it.
        EXPECT_FALSE(inApp.playReviewInfo) << c.name;
    }
    // No popup is spawned in this test, so no prefetch adds to the count and the three passes
    // explain it fully.
    EXPECT_EQ(review->Requests(), 3) << "a fresh request every time";
}

TEST_F(RateGame, ButtonScaleGrowsWhilePressedOnUnscaledTime) {
    auto& object = engine::GameObject::Create("Button");
    auto& scale = object.AddComponent<Quivra::Rate::ButtonScale>();
    world->RunFrames(1);
    engine::ui::PointerEventData data;
    // With game time stopped, any growth below must come from unscaled time.
    engine::Time::SetTimeScale(0);
    const auto x = [&] { return object.transform().localScale().x; };
    scale.OnPointerEnter(data);
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(x(), 1) << "hovering without a press changes nothing";
    scale.OnPointerDown(data);
    world->RunFor(0.05);
    // After 0.05 s the scale is near 1.05; the looser limit leaves room for frame steps. By 0.15 s
    // it has stopped at 1.1.
    EXPECT_GT(x(), 1.02f);
    world->RunFor(0.1);
    EXPECT_FLOAT_EQ(x(), 1.1f) << "0.1 units at one unit a second";
    scale.OnPointerExit(data);
    world->RunFor(0.15);
    EXPECT_FLOAT_EQ(x(), 1);
    // The pointer left without releasing, so the press still counts and coming back makes the
    // button grow again. The release then shrinks it even though the pointer is still over it.
    scale.OnPointerEnter(data);
    world->RunFor(0.15);
    EXPECT_FLOAT_EQ(x(), 1.1f);
    scale.OnPointerUp(data);
    world->RunFor(0.15);
    EXPECT_FLOAT_EQ(x(), 1);
    engine::Time::SetTimeScale(1);
}

}  // namespace
