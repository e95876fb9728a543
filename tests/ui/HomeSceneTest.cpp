/*
 * Tests the skin shop of the home scene in the booted game. A tap on a locked skin asks for a
 * rewarded ad, and the outcome must agree in four places: the gun's data, the save store, the
 * button's tick and its badge. Further tests step between guns and open the other scenes that have
 * a shop, to see that the buttons follow the gun in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunSourceManager.h"
#include "tests/ui/BootedGame.h"
#include "workshop/SkinShopButton.h"

namespace {

using engine::ads::PlayerAction;

// The home scene with the first gun, the pistol: two ready-made skins, both locked on a first run.
class HomeScene : public BootedGame {
  public:
    // The current gun is read after the scene has opened. Its key is asserted because the skin
    // names and counts in the tests belong to the pistol.
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
        gun = GunSourceManager::Instance->CurrentGun();
        ASSERT_EQ(gun->keyName, "pistol_p9");
    }

    // Null stands for a button that is missing or inactive, so expecting null means that the shop
    // shows nothing at that index.
    SkinShopButton* ShopButton(int i) const {
        engine::GameObject* object = engine::GameObject::Find("SkinShopButton" + std::to_string(i));
        return object && object->activeInHierarchy() ? object->GetComponent<SkinShopButton>() : nullptr;
    }
    // Ticked and Badged dereference the button, so they may be asked only about an index that the
    // shop is showing.
    bool Ticked(int i) const { return ShopButton(i)->tick->activeSelf(); }
    bool Badged(int i) const { return ShopButton(i)->adsIcon->activeSelf(); }

    std::shared_ptr<GunSO> gun;
};

TEST_F(HomeScene, ALockedSkinIsUnlockedByARewardedAdAndPutOnTheGun) {
    ASSERT_TRUE(ShopButton(0) && ShopButton(1));
    // The pistol has two ready-made skins, so index 2 must stay without a visible button.
    EXPECT_FALSE(ShopButton(2));
    EXPECT_TRUE(Badged(0) && Badged(1));
    Tap("SkinShopButton0");
    EXPECT_EQ(Mediation().AdOnScreen(), "rewarded");
    // Four seconds let the ad play out and close before the results are read.
    world->RunFor(4);
    EXPECT_EQ(gun->currentSkin, "pistol_p9_desert");
    EXPECT_TRUE(gun->defaultSkinDatas[0].isUnlocked);
    // The saved list must hold exactly the one skin that was unlocked. Its key is
    // Gun_Skin_Key_Name followed by the gun's key.
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::vector<std::string>>("Gun_Skin_Key_Namepistol_p9", {}),
              std::vector<std::string>{"pistol_p9_desert"});
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Badged(0));
    // The other skin must stay as it was: no tick, and its badge still on.
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Badged(1));
}

TEST_F(HomeScene, ClosingTheAdBeforeItsRewardLeavesTheSkinLocked) {
    Mediation().Scripts().Apply("rewarded",
                                [](engine::ads::AdUnitScript& s) { s.action = PlayerAction::CloseEarly; });
    Tap("SkinShopButton1");
    EXPECT_EQ(Mediation().AdOnScreen(), "rewarded");
    world->RunFor(4);
    EXPECT_FALSE(Mediation().HasAdOnScreen());
    // While no skin has been put on, the gun's current skin is its own key.
    EXPECT_EQ(gun->currentSkin, "pistol_p9");
    EXPECT_FALSE(gun->defaultSkinDatas[1].isUnlocked);
    EXPECT_TRUE(Badged(1));
    EXPECT_FALSE(Ticked(1));
}

// The same home scene in a run where the mediation network never fills a rewarded ad.
class HomeSceneWithoutRewardedAds : public HomeScene {
  public:
    void SetUp() override {
        // Applied before the boot, so that no rewarded ad is loaded by the time of the tap.
        Mediation().Scripts().Apply("rewarded", [](engine::ads::AdUnitScript& s) {
            s.load.kind = engine::ads::LoadOutcome::Kind::NoFill;
        });
        HomeScene::SetUp();
    }
};

TEST_F(HomeSceneWithoutRewardedAds, ALockedSkinWithNoAdReadyStaysLockedAndNoAdShows) {
    ASSERT_FALSE(Mediation().IsRewardedAdReady(Ads().RewardedAdUnitId));
    Tap("SkinShopButton0");
    EXPECT_FALSE(Mediation().HasAdOnScreen());
    world->RunFor(4);
    EXPECT_EQ(AnalyticsCount("rewarded_call_show"), 1) << "the request is still reported";
    // The two events tell a request apart from a request that found an ad: the first is logged
    // once here, the second not at all.
    EXPECT_EQ(AnalyticsCount("rewarded_available"), 0);
    EXPECT_EQ(gun->currentSkin, "pistol_p9");
    EXPECT_FALSE(gun->defaultSkinDatas[0].isUnlocked);
    EXPECT_TRUE(Badged(0));
    EXPECT_FALSE(Ticked(0));
}

TEST_F(HomeScene, SteppingToAnotherGunRefillsTheShop) {
    Tap("NextGunButton");
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun()->keyName, "rifle_ar7");
    ASSERT_TRUE(ShopButton(0));
    // The button must be bound to the new gun itself; a refreshed picture with the old gun behind
    // it would unlock the wrong skin.
    EXPECT_EQ(ShopButton(0)->gunSO->keyName, "rifle_ar7");
    EXPECT_EQ(ShopButton(0)->defaultSkinData()->skinName, "rifle_ar7_woodland");
    EXPECT_FALSE(ShopButton(1)) << "the rifle has one ready-made skin";
    world->RunFor(1.1);
    Tap("PrevGunButton");
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), gun);
    EXPECT_TRUE(ShopButton(0) && ShopButton(1));
}

// The simulator's and the painting scene's shops follow the gun their scene spawns.
TEST_F(HomeScene, TheOtherScenesShopsShowTheSpawnedGunsSkins) {
    // The second scene is opened from the first without going home in between, so its shop has to
    // be filled on its own arrival.
    for (const std::string* scene : {&GameConfig::GUN_SIMULATOR_SCENE, &GameConfig::CUSTOM_SKIN_SCENE}) {
        ASSERT_TRUE(Open(*scene));
        ASSERT_TRUE(ShopButton(0) && ShopButton(1)) << *scene;
        EXPECT_EQ(ShopButton(0)->gunSO, gun) << *scene;
        EXPECT_TRUE(ShopButton(0)->gunVisualController) << *scene;
        EXPECT_FALSE(ShopButton(2)) << *scene;
    }
}

}  // namespace
