// Native ad views: the request after the consent step, filling the view in, and the click blocks that
// popups put over the views.
#include "AdsFixture.h"
#include "ads/NativeAdsUI.h"
#include "platform/physics/BoxCollider.h"

using namespace ads_test;
using engine::GameObject;
using engine::ads::AdUnitScript;
using engine::ads::LoadOutcome;
using engine::ads::MobileAdsSimulator;

namespace {

using ads_test::PrintTo;

// Each part carries a collider of its own. The five parts that MakeView builds, plus the collider
// on its root, make the six that the first test expects in allCollids; the placeholder adds none.
GameObject& Part(const std::string& name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent.transform());
    object.AddComponent<engine::ui::RectTransform>();
    object.AddComponent<engine::BoxCollider>();
    return object;
}

// A native view as a layout holds one: a collider on the view, and the ad's parts (each with a
// collider) in a content group beside the placeholder.
NativeAdsUI& MakeView(const std::string& name = "NativeView") {
    auto& root = GameObject::Create(name);
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::BoxCollider>();
    // The component is added before its fields are filled in, so whatever reads the handles has to
    // run after MakeView returns. The tests therefore step the world once before they look at the
    // colliders.
    auto& view = root.AddComponent<NativeAdsUI>();
    auto& content = GameObject::Create("Content", &root.transform());
    content.AddComponent<engine::ui::RectTransform>().SetSizeDelta({600, 200});
    view._content = content.handle();
    view._icon = Part("Icon", content).AddComponent<engine::ui::RawImage>().HandleAs<engine::ui::RawImage>();
    view._adChoices =
        Part("AdChoices", content).AddComponent<engine::ui::RawImage>().HandleAs<engine::ui::RawImage>();
    view._adHeadline =
        Part("Headline", content).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    view._adCallToAction =
        Part("CallToAction", content).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    view._adAdvertiser =
        Part("Advertiser", content).AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
    view.fakeButton = GameObject::Create("Placeholder", &root.transform()).handle();
    return view;
}

// True when every handle is live and its collider enabled. An empty list passes too, so the answer
// means something only after the view has collected its colliders in a first frame.
bool Clickable(const NativeAdsUI& view) {
    bool all = true;
    for (const auto& collider : view.allCollids) all = all && collider && collider->enabled();
    return all;
}

// Not the opposite of Clickable: with one collider on and five off both return false, and a dead
// handle makes both false as well. Asking both is what exposes a block applied to part of the
// view. An empty list passes here too.
bool Unclickable(const NativeAdsUI& view) {
    bool none = true;
    for (const auto& collider : view.allCollids) none = none && collider && !collider->enabled();
    return none;
}

class NativeViews : public AdsGame {
  protected:
    // The list of views and the count of open blocks are static, so they outlive a test's world.
    // Some cases end with a block still open, BUUB for one, and without this reset the next test
    // in the process would start from that count.
    ~NativeViews() override {
        NativeAdsUI::allNativeAds.clear();
        NativeAdsUI::openBlocksNow = 0;
    }
};

TEST_F(NativeViews, AnArrivedAdFillsTheViewOnItsNextFrameAndTakesClicksThroughItsParts) {
    StartReady();
    auto& view = MakeView();
    // One frame is enough for the view to collect its colliders and swap the content for the
    // placeholder, but too short for the ad to arrive.
    world->Step(1 / 60.f);
    EXPECT_TRUE(view.fakeButton->activeSelf()) << "the placeholder shows until an ad is there";
    EXPECT_FALSE(view._content->activeSelf());
    EXPECT_EQ(view.allCollids.size(), 6u) << "the view's and its active parts'";
    EXPECT_EQ(view.contentSize, (engine::Vec2{600, 200}));
    world->RunFor(1);
    ASSERT_TRUE(view.nativeAd);
    EXPECT_TRUE(log.Contains("Native load success"));
    EXPECT_TRUE(view._content->activeSelf());
    EXPECT_FALSE(view.fakeButton->activeSelf());
    EXPECT_EQ(view._adHeadline->text(), "Simulated native ad");
    EXPECT_EQ(view._adCallToAction->text(), "Install");
    EXPECT_EQ(view._adAdvertiser->text(), "Simulated Advertiser");
    ASSERT_TRUE(view._icon->texture());
    EXPECT_EQ(view._icon->texture()->Width(), 64);
    ASSERT_TRUE(view._adChoices->texture());
    std::vector<std::string> registered;
    // The trace keeps the order of the calls, so the comparison below fixes the order of
    // registration as well as the set of assets, and a part registered twice would fail it.
    for (const auto& record : trace.Of("mobile-ads", "NativeAd.Register"))
        registered.push_back(record["asset"]);
    EXPECT_EQ(registered,
              (std::vector<std::string>{"icon", "ad-choices", "headline", "call-to-action", "advertiser"}));

    // Clicks reach the ad through the parts' colliders; a block takes them away.
    Mobile().SetClickTarget([](const GameObject& object) {
        // The simulator asks this about the object a click would land on. Tying the answer to an
        // enabled collider is what lets BlockNative, which switches colliders, decide whether
        // ClickNativeAd succeeds.
        const auto* collider = object.GetComponent<engine::Collider>();
        return collider && collider->enabled();
    });
    EXPECT_TRUE(Mobile().ClickNativeAd(0, MobileAdsSimulator::NativeAsset::CallToAction));
    NativeAdsUI::BlockNative(true);
    EXPECT_FALSE(Mobile().ClickNativeAd(0, MobileAdsSimulator::NativeAsset::CallToAction));
    NativeAdsUI::BlockNative(false);
    EXPECT_TRUE(Mobile().ClickNativeAd(0, MobileAdsSimulator::NativeAsset::Headline));
}

// One reason for a view to stay empty. In the first two cases no request may go out at all; with
// fails set, exactly one goes out and comes back with an error.
struct NoRequestCase {
    const char* name;
    nlohmann::json remote;
    bool removed;
    bool fails;
};

class NoNativeAd : public NativeViews, public ::testing::WithParamInterface<NoRequestCase> {};

TEST_P(NoNativeAd, ThePlaceholderStaysForGood) {
    const NoRequestCase& c = GetParam();
    // The remote values and the scripted failure are in place before the services start, and the
    // ads are removed before the view exists, so the view meets the condition from its first
    // frame.
    UseRemote(c.remote);
    if (c.fails)
        Mobile().Scripts().Apply("native", [](AdUnitScript& s) { s.load = LoadOutcome::Error("empty"); });
    StartReady();
    if (c.removed) Ads().RemoveAds();
    auto& view = MakeView();
    // Five seconds leave room for a retry to show up in the trace. A failed load must still count
    // one request at the end.
    world->RunFor(5);
    EXPECT_FALSE(view.nativeAd);
    EXPECT_TRUE(view.fakeButton->activeSelf());
    EXPECT_FALSE(view._content->activeSelf());
    EXPECT_EQ(trace.Of("mobile-ads", "AdLoader.LoadAd").size(), c.fails ? 1u : 0u) << "no second request";
    // Compared with the flag rather than just expected, so the cases without a failure also prove
    // that the line is absent. The spelling has to match the logged text exactly.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Native load faild : empty"), c.fails);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoNativeAd,
    ::testing::Values(NoRequestCase{"SwitchedOff", {{"native_ad_on_off", false}}, false, false},
                      NoRequestCase{"AdsRemoved", {}, true, false},
                      NoRequestCase{"LoadFails", {}, false, true}),
    [](const ::testing::TestParamInfo<NoRequestCase>& info) { return info.param.name; });

// ---- nested blocks -------------------------------------------------------------------------------------

struct BlockCase {
    const char* name;
    std::string steps;            // 'B' a popup opens, 'U' it closes
    // Indexed in step with the letters of steps, so it needs one entry for each of them.
    std::vector<bool> clickable;  // after each step
};

class NativeBlocks : public NativeViews, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(NativeBlocks, ClicksComeBackOnlyWhenEveryOpenBlockIsLifted) {
    const BlockCase& c = GetParam();
    StartReady();
    auto& view = MakeView();
    world->Step(1 / 60.f);
    // Starting from a clickable view makes a later false the work of a block and not of colliders
    // that were off all along.
    ASSERT_TRUE(Clickable(view));
    for (size_t i = 0; i < c.steps.size(); ++i) {
        NativeAdsUI::BlockNative(c.steps[i] == 'B');
        EXPECT_EQ(Clickable(view), c.clickable[i]) << "after step " << i + 1 << " of " << c.steps;
        EXPECT_EQ(Unclickable(view), !c.clickable[i]);
        // This flag follows the latest call and not the nesting: after BBUBU it is false while the
        // view is still blocked, because one block remains open.
        EXPECT_EQ(view.currentBlock, c.steps[i] == 'B');
    }
}

// Blocks are counted, and the count stops at zero. BBUBU runs 1, 2, 1, 2, 1 and stays blocked.
// BUUB runs 1, 0, 0, 1 and ends blocked; if the spare U took the count to -1, the last B would
// only bring it back to 0 and leave the view clickable under a popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeBlocks,
    ::testing::Values(BlockCase{"BlockThenUnblock", "BU", {false, true}},
                      BlockCase{"TwoNested", "BBUU", {false, false, false, true}},
                      // The first block is still open when the second closes.
                      BlockCase{"InterleavedStaysBlocked", "BBUBU", {false, false, false, false, false}},
                      BlockCase{
                          "InterleavedThenAllClosed", "BBUBUU", {false, false, false, false, false, true}},
                      BlockCase{"UnblockWithNothingOpen", "U", {true}},
                      BlockCase{"MoreUnblocksThanBlocks", "BUUB", {false, true, true, false}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(NativeViews, AViewEnabledDuringABlockIsNotBlockedAndAReEnabledViewKeepsItsBlock) {
    StartReady();
    auto& first = MakeView("First");
    world->Step(1 / 60.f);
    NativeAdsUI::BlockNative(true);
    auto& later = MakeView("Later");
    // The later view needs this frame to collect its colliders; before it, Clickable would pass on
    // an empty list.
    world->Step(1 / 60.f);
    EXPECT_TRUE(Clickable(later)) << "not under the popup that opened before it";
    EXPECT_EQ(later.OpenBlocks(), 0);

    first.gameObject().SetActive(false);
    // Disabling takes the view off the static list, which leaves the later one.
    EXPECT_EQ(NativeAdsUI::allNativeAds.size(), 1u);
    first.gameObject().SetActive(true);
    EXPECT_TRUE(Unclickable(first)) << "its block survives the disable";
    // This single lift reaches both views: the first goes from one block to none, and the later
    // one, which held none, stays at none.
    NativeAdsUI::BlockNative(false);
    EXPECT_TRUE(Clickable(first));
    EXPECT_TRUE(Clickable(later));
}

struct AwayCase {
    const char* name;
    std::string steps;   // 'B' a popup opens, 'U' it closes, 'D' the view is disabled, 'E' enabled again
    std::string states;  // after each step: 'c' clickable, 'x' blocked, '-' disabled
};

class ViewAwayDuringBlocks : public NativeViews, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ViewAwayDuringBlocks, AViewComingBackKeepsOnlyTheBlocksStillOpen) {
    const AwayCase& c = GetParam();
    StartReady();
    auto& view = MakeView();
    world->Step(1 / 60.f);
    ASSERT_TRUE(Clickable(view));
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const char step = c.steps[i];
        if (step == 'B' || step == 'U') NativeAdsUI::BlockNative(step == 'B');
        if (step == 'D' || step == 'E') view.gameObject().SetActive(step == 'E');
        // A disabled view is told apart first, since its colliders say nothing about clicks while
        // it is away. A question mark means a mixed set of colliders; no case expects it, so it
        // fails the step.
        const char state = !view.isActiveAndEnabled() ? '-'
                           : Clickable(view)          ? 'c'
                           : Unclickable(view)        ? 'x'
                                                      : '?';
        EXPECT_EQ(state, c.states[i]) << "after step " << i + 1 << " of " << c.steps;
    }
}

// A returning view ends up with the smaller of the blocks it held when disabled and those open
// now. In BBDUEU it left with two, one is open on return, and the last U frees it. In BDUBEU it
// left with one and one is open, so it comes back blocked. In DBEU it left with none, so the popup
// opened meanwhile does not block it.
INSTANTIATE_TEST_SUITE_P(Cases, ViewAwayDuringBlocks,
                         ::testing::Values(AwayCase{"BlockLiftedWhileAway", "BDUE", "x--c"},
                                           AwayCase{"BlockLiftedWhileAwayThenAnotherPopup", "BDUEBU",
                                                    "x--cxc"},
                                           AwayCase{"BackBeforeTheLift", "BDEU", "x-xc"},
                                           AwayCase{"OneOfTwoLiftedWhileAway", "BBDUEU", "xx--xc"},
                                           AwayCase{"LiftedAndAnotherPlacedWhileAway", "BDUBEU", "x---xc"},
                                           AwayCase{"BlockPlacedWhileAway", "DBEU", "--cc"}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) { return info.param.name; });

TEST_F(NativeViews, ABlockBeforeTheFirstFrameAppliesOnceTheCollidersAreKnown) {
    StartReady();
    auto& view = MakeView();
    // No collider is known at this point, so the view has to remember the block and apply it when
    // it collects them in the next frame.
    NativeAdsUI::BlockNative(true);
    world->Step(1 / 60.f);
    // Needed before the next check, because Unclickable is true for an empty list.
    ASSERT_FALSE(view.allCollids.empty());
    EXPECT_TRUE(Unclickable(view));
    NativeAdsUI::BlockNative(false);
    EXPECT_TRUE(Clickable(view));
}

}  // namespace
