/*
 * Checks two other rating views, PanelRating and RatePopupController, both of which hand a good
 * rating to an InAppReview object found in the scene. The fixtures build the views in code, wiring
 * buttons, stars and sprites by hand, and the tests then press buttons and read stored flags, the
 * trace and the lit stars. PanelRating lights its stars over time and hides when it is done, so
 * one object serves a whole test. RatePopupController is destroyed by each of its buttons, so a
 * test opens a new one to go on, and the stored flags link the two.
 */
#include <gtest/gtest.h>

#include "foundation/GameConfig.h"
#include "liveops/InAppReview.h"
#include "liveops/PanelRating.h"
#include "liveops/RateItem.h"
#include "liveops/RatePopupController.h"
#include "platform/image/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/liveops/RateFixture.h"

namespace {

using engine::GameObject;
namespace eui = engine::ui;

// The image goes on with the button because the panel shows a star by changing its sprite, which
// Stars() reads back.
eui::Button& MakeButton(const std::string& name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent.transform());
    object.AddComponent<eui::Image>();
    return object.AddComponent<eui::Button>();
}

// Each call makes a separate sprite. Stars() tells gold from silver by comparing pointers, so the
// panel must be given the very objects the fixture keeps; the colours themselves are not compared.
std::shared_ptr<const engine::Sprite> Star(engine::Color32 colour) {
    const auto texture = std::make_shared<const engine::Texture2D>(4, 4, colour);
    return std::make_shared<const engine::Sprite>(
        *engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}));
}

// A five-star panel wired as an authored one would be, beside the review launcher.
struct RatingPanel : rate_test::RateGame {
    PanelRating* panel = nullptr;
    std::shared_ptr<const engine::Sprite> gold = Star({255, 200, 0, 255});
    std::shared_ptr<const engine::Sprite> silver = Star({200, 200, 200, 255});
    std::vector<eui::Button*> stars;
    eui::Button *rateButton = nullptr, *later = nullptr, *never = nullptr;

    void SetUp() override {
        RateGame::SetUp();
        GameObject::Create("InAppReview").AddComponent<InAppReview>();
        auto& object = GameObject::Create("PanelRating");
        // The panel is wired while inactive and first becomes visible through a call to show it,
        // by which time its steps, buttons and sprites are in place.
        object.SetActive(false);
        const engine::World::Batch batch(engine::World::Current());
        panel = &object.AddComponent<PanelRating>();
        panel->_step1 = GameObject::Create("Step1", &object.transform()).handle();
        panel->_step2 = GameObject::Create("Step2", &object.transform()).handle();
        for (int i = 0; i < 5; ++i) {
            stars.push_back(&MakeButton("Star" + std::to_string(i), object));
            // The position in _btnArray is the star's number, so the buttons go in from left to
            // right.
            panel->_btnArray.push_back(stars.back()->HandleAs<eui::Button>());
        }
        panel->_goldStar = gold;
        panel->_silverStar = silver;
        rateButton = &MakeButton("Rate", object);
        later = &MakeButton("Later", object);
        never = &MakeButton("Never", object);
        panel->_btnRate = rateButton->HandleAs<eui::Button>();
        panel->_btnLater = later->HandleAs<eui::Button>();
        panel->_btnNever = never->HandleAs<eui::Button>();
    }
    // A '?' marks a star that has neither sprite, so a star the panel left untouched does not pass
    // for a silver one.
    std::string Stars() const {
        std::string out;
        for (auto* star : stars) {
            const auto& sprite = star->gameObject().GetComponent<eui::Image>()->sprite();
            out += sprite == gold ? '*' : sprite == silver ? '.' : '?';
        }
        return out;
    }
    bool Shown() const { return panel->gameObject().activeSelf(); }
    static bool Flag(const char* key) { return engine::SaveStore::Shared().Load<bool>(key, false); }
};

TEST_F(RatingPanel, TheLevelConditionStoresThatItWasMetAndShowsUnlessRated) {
    // level_show_rate is 5.
    EXPECT_FALSE(panel->ShowIfSatisfiedCondition(3, true));
    EXPECT_FALSE(Stored(PanelRating::kIsCallShowRate)) << "below the level nothing is stored";
    EXPECT_FALSE(Shown());

    // Level 5 meets the limit exactly. The stored flag records that the condition was met, whether
    // or not the panel is shown.
    EXPECT_TRUE(panel->ShowIfSatisfiedCondition(5, false));
    EXPECT_TRUE(Flag(PanelRating::kIsCallShowRate));
    EXPECT_FALSE(Shown()) << "not shown unless asked to";

    EXPECT_TRUE(panel->ShowIfSatisfiedCondition(5, true));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Stars(), ".....");
    EXPECT_FALSE(rateButton->interactable);
    EXPECT_TRUE(panel->_step1->activeSelf());
    EXPECT_FALSE(panel->_step2->activeSelf());

    panel->SetIsRated(true);
    // The flag stored just before now outweighs the condition that held a moment ago.
    EXPECT_FALSE(panel->ShowIfSatisfiedCondition(true));
    // A value loaded as a kind other than the stored one gives the default, so -1 means that no
    // integer was written under this key.
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::int32_t>(PanelRating::kIsRated, -1), -1)
        << "the panels' flags are booleans, not the popup's integers";
}

TEST_F(RatingPanel, TheFifthStarLightsTheStarsBeginsTheReviewAndClosesLater) {
    panel->Show();
    stars[4]->Press();
    // The stars light one after another: one at the press, three after 0.25 s and all five by 0.55
    // s. Until the row is complete the rate button stays disabled.
    EXPECT_EQ(Stars(), "*....");
    world->RunFor(0.25);
    EXPECT_EQ(Stars(), "***..");
    EXPECT_FALSE(rateButton->interactable);
    world->RunFor(0.3);
    EXPECT_EQ(Stars(), "*****");
    EXPECT_TRUE(rateButton->interactable);
    EXPECT_TRUE(Flag(PanelRating::kIsRated));
    EXPECT_EQ(Records("review", "request"), 1u) << "forced: the review begins without the rate button";
    // This brings the time since the press to 1.35 s, with the panel still up. The next 0.15 s
    // reach 1.5 s, so the closing falls between the two.
    world->RunFor(0.8);
    EXPECT_TRUE(Shown());
    world->RunFor(0.15);
    EXPECT_FALSE(Shown()) << "0.9 s after the review began";
    // The launcher is an object of its own, so hiding the panel does not stop a review that is
    // under way.
    world->RunFor(1);
    EXPECT_EQ(Records("review", "launch-done"), 1u) << "the review goes on without the panel";
}

TEST_F(RatingPanel, AFewStarsAndTheRateButtonOpenTheFeedbackStep) {
    panel->Show();
    stars[1]->Press();
    world->RunFor(0.3);
    EXPECT_EQ(Stars(), "**...");
    // With two stars, nothing happens until the rate button is pressed. That press stores the
    // player as rated and moves to the second step without asking for a review.
    rateButton->Press();
    world->RunFrames(2);
    EXPECT_FALSE(panel->_step1->activeSelf());
    EXPECT_TRUE(panel->_step2->activeSelf());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Flag(PanelRating::kIsRated));
    EXPECT_EQ(Records("review", "request"), 0u);
}

TEST_F(RatingPanel, LaterClosesAndNeverAlsoMarksRated) {
    panel->Show();
    later->Press();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Flag(PanelRating::kIsRated));
    // The same panel is shown again after Later, with the rated flag still unset, so the flag
    // found below comes from Never.
    panel->Show();
    never->Press();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Flag(PanelRating::kIsRated));
}

TEST_F(RatingPanel, WithoutAReviewLauncherTheFifthStarStillRatesAndClosesThePanel) {
    GameObject::Destroy(*GameObject::Find("InAppReview"));
    // The launcher has to be gone before the panel looks for it, so a frame runs after Destroy.
    world->RunFrames(1);
    panel->Show();
    stars[4]->Press();
    world->RunFor(0.55);
    EXPECT_TRUE(Flag(PanelRating::kIsRated));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PanelRating: no InAppReview in the scene"));
    world->RunFor(1);
    // Closing must not depend on a review having begun, or the panel would stay up for good.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Records("review", "request"), 0u);
}

// A refusal-counting popup with its five star items.
struct RefusalPopup : rate_test::RateGame {
    // `popup` and `items` are plain pointers into the current popup and are of no use once it is
    // destroyed. `handle` can still be asked then, and turns false.
    RatePopupController* popup = nullptr;
    std::vector<RateItem*> items;
    engine::Handle<GameObject> handle;

    void SetUp() override {
        RateGame::SetUp();
        GameObject::Create("InAppReview").AddComponent<InAppReview>();
        Open();
    }
    // Builds a fresh popup, as each button ends the old one. The item list is emptied first
    // because its pointers belong to the popup before.
    void Open() {
        auto& object = GameObject::Create("RatePopup");
        items.clear();
        const engine::World::Batch batch(engine::World::Current());
        popup = &object.AddComponent<RatePopupController>();
        for (int i = 0; i < 5; ++i) {
            auto& star = GameObject::Create("Item" + std::to_string(i), &object.transform());
            auto& item = star.AddComponent<RateItem>();
            // Items count from 0 while the popup's rate counts from 1, so a tap on item 2 gives a
            // currentRate of 3.
            item.m_Index = i;
            item.m_EnableSprite = GameObject::Create("On", &star.transform()).handle();
            item.m_DisableSprite = GameObject::Create("Off", &star.transform()).handle();
            items.push_back(&item);
        }
        handle = object.handle();
    }
    // A star counts as lit when its flag and both of its objects agree; a half-switched star reads
    // as '.'.
    std::string Lit() const {
        std::string out;
        for (auto* item : items)
            out +=
                item->m_IsEnable && item->m_EnableSprite->activeSelf() && !item->m_DisableSprite->activeSelf()
                    ? '*'
                    : '.';
        return out;
    }
    // Runs the frame in which the destroyed popup goes away. After this a test must call Open()
    // before it uses `popup` or `items` again.
    void Gone() {
        world->RunFrames(1);
        EXPECT_FALSE(handle) << "every button ends the popup";
    }
    static bool Flag(const std::string& key) { return engine::SaveStore::Shared().Load<bool>(key, false); }
};

TEST_F(RefusalPopup, ItRemembersBeingShownAndATapLightsTheStarsUpToIt) {
    // Stored by the opening alone, before any star or button is touched.
    EXPECT_TRUE(Flag(GameConfig::WAS_SHOW_RATE));
    items[2]->OnClick();
    EXPECT_EQ(Lit(), "***..");
    EXPECT_EQ(popup->currentRate, 3);
    // Tapping a lower star also puts out the ones above it.
    items[0]->OnClick();
    EXPECT_EQ(Lit(), "*....");
}

TEST_F(RefusalPopup, TwoRefusalsInARowMeanNever) {
    popup->Rate();  // no star yet: a refusal
    Gone();
    // This flag is the memory of the first refusal. The second popup finds it set and turns its
    // own refusal into NEVER_RATE, while IS_RATED stays unset throughout.
    EXPECT_TRUE(Flag("Rated disadvantage"));
    EXPECT_FALSE(Flag(GameConfig::NEVER_RATE));
    Open();
    popup->LasterBtn();
    Gone();
    EXPECT_TRUE(Flag(GameConfig::NEVER_RATE));
    EXPECT_FALSE(Flag(GameConfig::IS_RATED));
}

TEST_F(RefusalPopup, LaterThenTwoStarsIsTheSecondRefusal) {
    popup->LasterBtn();
    Gone();
    EXPECT_FALSE(Flag(GameConfig::NEVER_RATE));
    Open();
    // Two stars sent with Rate() count as a refusal just as Later does, so the two kinds add up.
    items[1]->OnClick();
    popup->Rate();
    Gone();
    EXPECT_TRUE(Flag(GameConfig::NEVER_RATE));
}

TEST_F(RefusalPopup, FourStarsRateAndAskForTheReviewAndNeverIsNever) {
    items[3]->OnClick();
    popup->Rate();
    Gone();
    EXPECT_TRUE(Flag(GameConfig::IS_RATED));
    EXPECT_FALSE(Flag("Rated disadvantage"));
    // The popup is already destroyed here, and the review still runs to its end.
    world->RunFor(1.5);
    EXPECT_EQ(Records("review", "launch-done"), 1u);
    Open();
    // Never takes effect with one press; no earlier refusal was stored in this test.
    popup->NeverBtn();
    Gone();
    EXPECT_TRUE(Flag(GameConfig::NEVER_RATE));
}

TEST_F(RefusalPopup, WithoutAReviewLauncherFourStarsStillRateAndEndThePopup) {
    GameObject::Destroy(*GameObject::Find("InAppReview"));
    world->RunFrames(1);
    items[3]->OnClick();
    popup->Rate();
    Gone();
    EXPECT_TRUE(Flag(GameConfig::IS_RATED));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RatePopupController: no InAppReview in the scene"));
    // Leaves the same time in which a review finished above, so a request made late would be seen.
    world->RunFor(1.5);
    EXPECT_EQ(Records("review", "request"), 0u);
}

}  // namespace
