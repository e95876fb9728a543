#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunSourceManager.h"
#include "simulator/HomeSceneGunHandler.h"
#include "tests/simulator/GunTestSupport.h"
#include "tests/support/ClickSound.h"
#include "workshop/HomeSkinShop.h"

using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 64;

// A gun of two parts with `skins` ready-made skins, each painting the first part with its own colour.
std::shared_ptr<GunSO> GunWithSkins(const std::string& key, int skins) {
    auto gun = guntest::MakeTestGun({.key = key});
    for (int i = 0; i < skins; ++i) {
        DefaultSkinData skin;
        skin.skinName = key + "_skin" + std::to_string(i);
        skin.partName = {"Body"};
        skin.skinData = {guntest::PartTexture(0, i + 1)};
        gun->defaultSkinDatas.push_back(std::move(skin));
    }
    return gun;
}

// The home scene's shop with five buttons beside a visual of the gun shown, which the test announces as
// the home display does.
class SkinShopRow : public ::testing::Test {
  public:
    void Open(std::shared_ptr<GunSO> theGun) {
        gun = std::move(theGun);
        engine::AudioBackend::Instance().Clear();
        {
            engine::World::Batch batch(world);
            AddClickSoundService();
            GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>().gunSOs = {gun};
            shop = &GameObject::Create("SkinShop").AddComponent<HomeSkinShop>();
            for (int i = 0; i < 5; ++i) {
                auto& object = GameObject::Create("SkinShopButton" + std::to_string(i), &shop->transform());
                auto& button = object.AddComponent<SkinShopButton>();
                button.tick = GameObject::Create("Tick", &object.transform()).handle();
                button.adsIcon = GameObject::Create("AdsIcon", &object.transform()).handle();
                shop->skinShopButtons.push_back(button.HandleAs<SkinShopButton>());
            }
        }
        world.RunFrames(1, kDt);
        visual = gun->pref.Instantiate()->GetComponent<GunVisualController>();
        visual->Initialize(gun, true);
        world.RunFrames(1, kDt);
        HomeSceneGunHandler::OnShowGun.Raise(gun, visual->HandleAs<GunVisualController>());
    }

    SkinShopButton& Button(size_t i) const { return *shop->skinShopButtons[i]; }
    bool Ticked(size_t i) const { return Button(i).tick->activeSelf(); }
    bool Badged(size_t i) const { return Button(i).adsIcon->activeSelf(); }
    engine::Color32 BodyPaint() const {
        return visual->PaintableTextures()[0]->PaintTexture()->GetPixel32(0, 0);
    }

    DataFolder data;
    engine::Runtime world;
    std::shared_ptr<GunSO> gun;
    HomeSkinShop* shop = nullptr;
    GunVisualController* visual = nullptr;
};

TEST_F(SkinShopRow, EachShownGunGetsOneButtonPerDefaultSkinTheRestHidden) {
    Open(GunWithSkins("g", 3));
    struct Case {
        int skins;
        int shown;
    };
    // The first gun comes from the display; each later one replaces what the buttons showed.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{7, 5}, Case{1, 1}}) {
        if (c.skins != 3) {
            gun = GunWithSkins("h" + std::to_string(c.skins), c.skins);
            HomeSceneGunHandler::OnShowGun.Raise(gun, visual->HandleAs<GunVisualController>());
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Button(i).gameObject().activeSelf(), i < c.shown) << c.skins << " skins, button " << i;
            if (i < c.shown) EXPECT_EQ(Button(i).defaultSkinData(), &gun->defaultSkinDatas[i]);
            if (i < c.shown) EXPECT_EQ(Button(i).gunSO, gun);
        }
    }
}

TEST_F(SkinShopRow, AnUnlockedSkinGoesOnAtOnceAndEveryButtonRedraws) {
    // Both were unlocked on an earlier visit: the catalogue reads them from the store.
    engine::SaveStore::Shared().Save("Gun_Skin_Key_Nameg", std::vector<std::string>{"g_skin0", "g_skin1"});
    Open(GunWithSkins("g", 2));
    EXPECT_FALSE(Badged(0) || Badged(1));
    EXPECT_FALSE(Ticked(0) || Ticked(1)) << "the gun wears its base skin";

    Button(1).OnClick();
    EXPECT_EQ(ClickSounds(), 1u);
    EXPECT_EQ(gun->currentSkin, "g_skin1");
    EXPECT_EQ(BodyPaint(), guntest::PartTexture(0, 2)->GetPixel32(0, 0));
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Ticked(0));

    // The current skin chosen again goes on again, and the tick stays.
    visual->PaintableTextures()[0]->PaintTexture()->Fill(engine::Color32{1, 2, 3, 255});
    Button(1).OnClick();
    EXPECT_EQ(BodyPaint(), guntest::PartTexture(0, 2)->GetPixel32(0, 0));
    EXPECT_TRUE(Ticked(1));
    Button(0).OnClick();
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Ticked(1));
}

TEST_F(SkinShopRow, AButtonKeepsItsSkinWhenTheGunsSkinListGrows) {
    engine::SaveStore::Shared().Save("Gun_Skin_Key_Nameg", std::vector<std::string>{"g_skin0", "g_skin1"});
    Open(GunWithSkins("g", 2));
    gun->defaultSkinDatas.shrink_to_fit();
    const DefaultSkinData* before = gun->defaultSkinDatas.data();
    // A skin added after the shop was filled moves the list elsewhere in memory.
    DefaultSkinData added;
    added.skinName = "g_added";
    gun->defaultSkinDatas.push_back(std::move(added));
    ASSERT_NE(gun->defaultSkinDatas.data(), before);

    Button(1).OnClick();
    EXPECT_EQ(gun->currentSkin, "g_skin1");
    EXPECT_EQ(BodyPaint(), guntest::PartTexture(0, 2)->GetPixel32(0, 0));
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Ticked(0));
}

// Without an ads facade no ad can be asked for (the home scene's test runs with one and no ad ready).
TEST_F(SkinShopRow, ALockedSkinWithoutAnAdsFacadeStaysLocked) {
    Open(GunWithSkins("g", 1));
    EXPECT_TRUE(Badged(0));
    Button(0).OnClick();
    world.RunFrames(5, kDt);
    EXPECT_TRUE(Badged(0));
    EXPECT_FALSE(gun->defaultSkinDatas[0].isUnlocked);
    EXPECT_EQ(gun->currentSkin, "g");
    EXPECT_EQ(ClickSounds(), 1u);
}

}  // namespace
