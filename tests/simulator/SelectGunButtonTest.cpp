/*
 * Checks one tap on a gun button from end to end: the catalogue's current gun changes, the click
 * plays and an analytics event names the gun. The fixture wires the button to the second gun of
 * two, runs the scene briefly so that the label is filled in, and then empties the audio log. The
 * analytics simulator is installed as the current service before the scene is built and removed
 * again in TearDown().
 */
#include <gtest/gtest.h>

#include <memory>

#include "GunTestSupport.h"
#include "liveops/AnalyticsManager.h"
#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "simulator/GunSourceManager.h"
#include "simulator/SelectGunButton.h"
#include "tests/support/ClickSound.h"
#include "tests/support/DataFolder.h"

using namespace engine;

namespace {

// A gun button bound to the second of two guns, with the analytics service listening.
struct GunButton : ::testing::Test {
    DataFolder data;
    Runtime world;
    // Shared with the analytics service, so the test can read the events that the service
    // received.
    std::shared_ptr<AnalyticsSimulator> analytics = std::make_shared<AnalyticsSimulator>();
    std::shared_ptr<GunSO> first = guntest::MakeTestGun({.key = "first_gun"});
    std::shared_ptr<GunSO> second = guntest::MakeTestGun({.key = "second_gun"});
    SelectGunButton* button = nullptr;

    void SetUp() override {
        AnalyticsService::SetCurrent(analytics);
        // Made different from the key, so the test can tell that the label shows the visual name
        // while the event carries the key.
        second->visualName = "Second Gun";
        {
            World::Batch batch(world);
            AddGameStateAndClickSound();
            GameObject::Create("Analytics").AddComponent<AnalyticsManager>();
            GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>().gunSOs = {first, second};
            auto& object = GameObject::Create("BtnGun");
            button = &object.AddComponent<SelectGunButton>();
            // The gun, icon and label are assigned after AddComponent(), within the same batch, so
            // they are in place before any frame runs.
            button->gunSO = second;
            button->icon = GameObject::Create("Icon", &object.transform())
                               .AddComponent<ui::Image>()
                               .HandleAs<ui::Image>();
            button->gunName =
                GameObject::Create("Name", &object.transform()).AddComponent<ui::Text>().HandleAs<ui::Text>();
        }
        world.RunFor(0.2);
        // Plays from the opening are dropped, so the single click counted later comes from the
        // tap.
        AudioBackend::Instance().Clear();
    }
    // The current service is shared beyond this fixture, so it is reset and the simulator is not
    // left installed for the next test.
    void TearDown() override { AnalyticsService::SetCurrent(nullptr); }
};

TEST_F(GunButton, ShowsItsGunAndTappedMakesItCurrentWithTheClickAndTheEvent) {
    EXPECT_EQ(button->gunName->text(), "Second Gun");
    // The first gun is current at the start. Otherwise the check after the tap would pass without
    // the button doing anything.
    ASSERT_NE(GunSourceManager::Instance->CurrentGun(), second);
    button->OnClick();
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), second);
    EXPECT_EQ(AudioBackend::Instance().PlaysOf("click").size(), 1u);
    const auto events = analytics->EventsNamed("btn_home_select_gun");
    ASSERT_EQ(events.size(), 1u);
    // Asserted before indexing. std::get then throws if the value is held as anything but a
    // string.
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "second_gun");
}

}  // namespace
