/*
 * Opens the SDK's dialogs through GameUtils and works them by pressing their buttons, then
 * compares the open panels, the log and the recorded application events. Objects are found by
 * their path in the scene, so the names used here have to match the dialog's hierarchy. Most tests
 * run a frame after ShowDialog before they look at the result. Tests that open several dialogs in
 * a loop destroy the canvas after each round, so that each round starts without the previous
 * dialog.
 */
#include <gtest/gtest.h>

#include "platform/input/InputFeed.h"
#include "platform/ui/Button.h"
#include "sdk/GameUtils.h"
#include "sdk/RateController.h"
#include "sdk/VostrelManager.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using Vostrel::GameUtils;
using Vostrel::PopupType;

class SdkDialogs : public sdk_test::Sdk {
  protected:
    // Calls the button's Press directly, so neither its position nor anything lying over it
    // matters; the check that it is active stands in for being reachable. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Press(const std::string& path) {
        auto* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        object->GetComponent<engine::ui::Button>()->Press();
        world->RunFrames(1);
    }
    // Reads the five stars in order from their own flags, with the result's index 0 standing for
    // Star1. The rating dialog must exist, since the lookups are not checked for null.
    std::vector<bool> LitStars() const {
        std::vector<bool> lit;
        for (int i = 1; i <= 5; ++i)
            lit.push_back(
                engine::GameObject::Find("VostrelCanvas/VostrelDialog/Panel_RATE/Star" + std::to_string(i))
                    ->GetComponent<Vostrel::RateItemHandler>()
                    ->m_IsEnable);
        return lit;
    }
    // Looks at the button's own active flag, not at whether its parents are active too.
    bool CloseShown() const {
        return engine::GameObject::Find("VostrelCanvas/VostrelDialog/ButtonClose")->activeSelf();
    }
    // Ends in a slash so that a child's name can be appended directly.
    static constexpr const char* kRate = "VostrelCanvas/VostrelDialog/Panel_RATE/";
};

// PROGRESS, UPDATE and CONNECTION_REQUIRED must not offer the close button. For the other types
// the button is also pressed, and no dialog may be left open.
TEST_F(SdkDialogs, EachTypeShowsItsOwnPanelAndTheCloseButtonWhenCloseable) {
    struct Case {
        PopupType type;
        bool closeable;
    };
    const Case cases[] = {{PopupType::SIMPLE, true},
                          {PopupType::LACK_OF_RESOURCE, true},
                          {PopupType::PROGRESS, false},
                          {PopupType::CONFIRM_PURCHASED, true},
                          {PopupType::BONUS, true},
                          {PopupType::REWARD, true},
                          {PopupType::RATE, true},
                          {PopupType::UPDATE, false},
                          {PopupType::CONNECTION_REQUIRED, false}};
    for (const auto& c : cases) {
        GameUtils::ShowDialog(c.type);
        world->RunFrames(1);
        EXPECT_EQ(OpenDialogs(), std::vector<std::string>{std::string(Vostrel::ToString(c.type))});
        EXPECT_EQ(CloseShown(), c.closeable) << Vostrel::ToString(c.type);
        if (c.closeable) {
            Press("VostrelCanvas/VostrelDialog/ButtonClose");
            EXPECT_TRUE(OpenDialogs().empty()) << Vostrel::ToString(c.type);
        }
        // Without this, a canvas left over from one type could be found by path or counted among
        // the open dialogs in the next round.
        for (auto* root : world->RootObjects())
            if (root->name() == "VostrelCanvas") engine::GameObject::Destroy(*root);
        world->RunFrames(1);
    }
}

// UPDATE is chosen because its panel normally goes with a hidden close button. With its entry
// removed from m_Pops the button stays visible, which shows that a type without a match does not
// touch it.
TEST_F(SdkDialogs, ATypeNoPanelCarriesShowsNoPanelAndLeavesTheCloseButtonAsItWas) {
    GameUtils::ShowDialog(PopupType::RATE);
    auto* controller =
        engine::GameObject::Find("VostrelCanvas/VostrelDialog")->GetComponent<Vostrel::PopupController>();
    std::erase_if(controller->m_Pops, [](const auto& pop) { return pop->type == PopupType::UPDATE; });
    controller->m_Type = PopupType::UPDATE;
    world->RunFrames(1);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"none"});
    EXPECT_TRUE(CloseShown());
}

// Handlers count from 0, so pressing Star3 logs 2. Pressing Star2 after Star5 puts out stars 3 to
// 5, so a lower choice replaces the higher one.
TEST_F(SdkDialogs, StarsLightUpToTheClickedOne) {
    GameUtils::ShowDialog(PopupType::RATE);
    world->RunFrames(1);
    EXPECT_EQ(LitStars(), (std::vector<bool>{false, false, false, false, false}));
    Press(std::string(kRate) + "Star3");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(log.Contains("Click on: 2"));
    Press(std::string(kRate) + "Star5");
    Press(std::string(kRate) + "Star2");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(engine::GameObject::Find(std::string(kRate) + "Star1/On")->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find(std::string(kRate) + "Star1/Off")->activeSelf());
    // Dropping the trailing slash from kRate gives the path of the panel itself, which holds the
    // controller. Its valid indexes are 0 to 4, so 5 and -1 lie just outside and must leave the
    // stars unchanged.
    auto* rate = engine::GameObject::Find(std::string(kRate).substr(0, std::string(kRate).size() - 1))
                     ->GetComponent<Vostrel::RateController>();
    rate->OnRateItemClick(5);
    rate->OnRateItemClick(-1);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
}

// Four stars are the limit: 4 and 5 open the store page and leave no dialog, while 1 and 3 open
// the SIMPLE dialog and no page.
TEST_F(SdkDialogs, EnoughStarsOpenTheStorePageFewerTheThankYouDialog) {
    struct Case {
        int star;
        bool store;
    };
    for (const Case c : {Case{4, true}, Case{5, true}, Case{3, false}, Case{1, false}}) {
        // Clearing the trace makes the count of opened pages cover this round alone.
        trace.Clear();
        GameUtils::ShowDialog(PopupType::RATE);
        world->RunFrames(1);
        Press(std::string(kRate) + "Star" + std::to_string(c.star));
        Press(std::string(kRate) + "ButtonSubmit");
        world->RunFrames(1);
        const auto opened = trace.Of("application", "open-url");
        EXPECT_EQ(opened.size(), c.store ? 1u : 0u) << c.star;
        if (c.store) EXPECT_EQ(opened[0]["url"], "market://details?id=com.example.gunsim");
        EXPECT_EQ(OpenDialogs(), c.store ? std::vector<std::string>{} : std::vector<std::string>{"SIMPLE"})
            << c.star;
        for (auto* root : world->RootObjects())
            if (root->name() == "VostrelCanvas") engine::GameObject::Destroy(*root);
        world->RunFrames(1);
    }
}

// Records from other sources are filtered out, so only the order of the application's own events
// is compared: the page has to be requested before the quit.
TEST_F(SdkDialogs, UpdateOpensTheStorePageThenQuits) {
    GameUtils::ShowDialog(PopupType::UPDATE);
    world->RunFrames(1);
    Press("VostrelCanvas/VostrelDialog/Panel_UPDATE/ButtonUpdate");
    const auto& records = trace.Records();
    std::vector<std::string> order;
    for (const auto& r : records)
        if (r["source"] == "application") order.push_back(r["event"]);
    EXPECT_EQ(order, (std::vector<std::string>{"open-url", "quit"}));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// Key "a" opens RATE and "s" opens UPDATE. The second "a" adds another RATE although one is
// already open, so dialogs pile up and do not replace each other. The count after the first frames
// is taken as the baseline for showing that idle frames open nothing.
TEST_F(SdkDialogs, TestKeysOpenANewDialogEachPress) {
    engine::GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>().m_TestMode = true;
    world->RunFrames(3);
    const auto launchDialogs = OpenDialogs().size();
    world->RunFrames(5);
    EXPECT_EQ(OpenDialogs().size(), launchDialogs) << "no key, no dialog";
    // Press and release each get a frame, so the last "a" counts as a new press and not as a key
    // still held.
    for (const char* key : {"a", "s", "a"}) {
        engine::InputFeed::KeyDown(key);
        world->RunFrames(1);
        engine::InputFeed::KeyUp(key);
        world->RunFrames(1);
    }
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"RATE", "UPDATE", "RATE"}));
}

}  // namespace
