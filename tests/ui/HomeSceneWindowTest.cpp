/*
 * Tests what the home scene does on arrival and where its buttons lead. Arriving either starts the
 * banner rotation or shows the rating popup, depending on the scene the player comes from, a saved
 * flag for that scene and whether the player has rated. The navigation tests run once for each
 * button and check the scene it opens and the event it logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/RateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "simulator/GunSourceManager.h"
#include "tests/ui/BootedGame.h"

namespace {

// The home scene opened from the gun list with the first gun.
class HomeWindow : public BootedGame {
  public:
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    }

    // Whether the rating popup is on screen.
    static bool PromptShown() {
        // The popup object can exist without being visible, so the answer is taken from its canvas
        // being enabled. A missing popup or canvas counts as not shown.
        engine::GameObject* popup = engine::GameObject::Find("RatePopup");
        if (!popup) return false;
        const auto* canvas = popup->GetComponent<engine::ui::Canvas>();
        return canvas && canvas->enabled();
    }
    static bool BannerRotating() { return GameManager::Instance->bannerRoutine.IsRunning(); }

    // Goes to `scene` and comes back home, with the banner rotation stopped in between so that its
    // start on arrival shows.
    void ReturnFrom(const std::string& scene) {
        // A failed ASSERT_TRUE here returns only from this helper. The test is marked as failed,
        // but its body goes on.
        ASSERT_TRUE(Open(scene));
        GameManager::Instance->HideAllBanner();
        ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    }
};

TEST_F(HomeWindow, ShowsTheGunsNameAndFollowsTheSlide) {
    auto* name = engine::GameObject::Find("GunName")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(name->text(), GunSourceManager::Instance->CurrentGun()->visualName);
    Tap("NextGunButton");
    EXPECT_EQ(name->text(), GunSourceManager::Instance->CurrentGun()->visualName);
    // Without this check the comparison above could pass with the slide having done nothing, since
    // the name would still match the old gun.
    EXPECT_NE(GunSourceManager::Instance->CurrentGun()->keyName, "pistol_p9");
}

TEST_F(HomeWindow, ArrivingFromTheListOrTheSkinSceneStartsTheBannerWithoutAPrompt) {
    // SetUp has just come here from the gun list, so the first two checks cover that arrival and
    // the return below covers the skin scene.
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(BannerRotating());
    ReturnFrom(GameConfig::SKIN_SCENE);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(BannerRotating());
}

TEST_F(HomeWindow, ThePromptShowsOnceForEachSourceScene) {
    ReturnFrom(GameConfig::GUN_SIMULATOR_SCENE);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(BannerRotating()) << "the banners hide while the prompt shows";
    // The flag's key is the source scene's name followed by _ShowRate. It is already saved while
    // the prompt shows, which keeps the next return quiet.
    EXPECT_TRUE(engine::SaveStore::Shared().Load<bool>("GunSimulatorScene_ShowRate", false));

    ReturnFrom(GameConfig::GUN_SIMULATOR_SCENE);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(BannerRotating());

    // The flags are kept for each scene, so the prompt used up by the simulator does not hold back
    // the one for the painting scene.
    ReturnFrom(GameConfig::CUSTOM_SKIN_SCENE);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(engine::SaveStore::Shared().Load<bool>("CustomSkinScene_ShowRate", false));
}

TEST_F(HomeWindow, NoReturnPromptsOnceThePlayerHasRated) {
    Quivra::Rate::RateManager::SetIsRated(true);
    for (const std::string* scene : {&GameConfig::GUN_SIMULATOR_SCENE, &GameConfig::CUSTOM_SKIN_SCENE}) {
        ReturnFrom(*scene);
        EXPECT_FALSE(PromptShown()) << *scene;
        EXPECT_TRUE(BannerRotating()) << *scene;
        // Once the player has rated, a return must not even mark the scene as prompted.
        EXPECT_FALSE(engine::SaveStore::Shared().Load<bool>(*scene + "_ShowRate", false)) << *scene;
    }
}

// One row of the navigation test. The scene is a pointer to the GameConfig string, so its value is
// read when the test runs and not when the row is built.
struct Navigation {
    const char* button;
    const std::string* scene;
    const char* event;  // empty: none
};

class HomeNavigation : public HomeWindow, public ::testing::WithParamInterface<Navigation> {
  public:
    void SetUp() override {
        // The remote value is set before the boot, so the game starts with interstitials already
        // off.
        UseRemote({{"inter_ad_on_off", false}});
        HomeWindow::SetUp();
    }
};

// With interstitials switched off remotely each button loads its scene at once and logs its event.
TEST_P(HomeNavigation, EachButtonLoadsItsSceneAfterTheInterstitialRequest) {
    const Navigation& c = GetParam();
    Tap(c.button);
    EXPECT_EQ(AnalyticsCount("inters_call_show"), 0) << "no interstitial requested while switched off";
    ASSERT_TRUE(Arrives(*c.scene, 5));
    // Tests the first character, so an empty name takes the other branch, where none of the three
    // home events may have been logged.
    if (*c.event) {
        EXPECT_EQ(AnalyticsCount(c.event), 1);
    } else {
        for (const char* event : {"btn_home_simulation", "btn_home_custom", "btn_home_library"})
            EXPECT_EQ(AnalyticsCount(event), 0) << event;
    }
}

// The last argument names each case after its button, so a failure shows which one broke. gtest
// needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HomeNavigation,
    ::testing::Values(Navigation{"SimulatorButton", &GameConfig::GUN_SIMULATOR_SCENE, "btn_home_simulation"},
                      Navigation{"CustomSkinButton", &GameConfig::CUSTOM_SKIN_SCENE, "btn_home_custom"},
                      Navigation{"BackButton", &GameConfig::SELECT_GUN_SCENE, ""}),
    [](const ::testing::TestParamInfo<Navigation>& info) { return std::string(info.param.button); });

}  // namespace
