/*
 * Checks the skin browser at two levels. SkinScene builds a bare SkinHandler with three anchors
 * and drives its buttons by direct calls, then follows the skin list, the indicator, the model
 * positions and what is written back to the gun and the save store. SkinSceneWindow runs the
 * booted game and covers what surrounds the handler: the banner, the manager's lifetime and the
 * two exits to the painting scene. A SkinScene test calls Open first, since handler is null until
 * then, and runs 0.4 seconds after a slide begins before it checks where the models came to rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "simulator/GunSourceManager.h"
#include "tests/simulator/GunTestSupport.h"
#include "tests/support/ClickSound.h"
#include "tests/ui/BootedGame.h"
#include "workshop/SkinHandler.h"
#include "workshop/SkinSceneManager.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A binary fraction, so frame times add up without rounding error.
constexpr float kDt = 1.0f / 64;
// Side anchors at x = ±3 around a middle at the origin: the exits are at ±6.
constexpr Vec3 kRightExit{6, 0, 0};
constexpr Vec3 kLeftExit{-6, 0, 0};

// The skin scene's handler over a gun "g" whose saved skins and current skin are stored before it
// opens.
class SkinScene : public ::testing::Test {
  public:
    void Open(const std::vector<std::string>& saved, const std::string& current) {
        auto& store = engine::SaveStore::Shared();
        // Only the added skins are stored. The handler lists the base skin, named by the gun's
        // key, in front of them, so a stored s1 gives the list g, s1.
        store.Save("Gun_Skin_Key_Nameg", saved);
        store.Save("Current_Skin_Key_Nameg", current);
        // Sounds from before this point must not enter a test's click count.
        engine::AudioBackend::Instance().Clear();
        {
            engine::World::Batch batch(world);
            AddClickSoundService();
            GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>().gunSOs = {gun};
            auto anchor = [](const char* name, float x) {
                auto& object = GameObject::Create(name);
                object.transform().SetPosition({x, 0, 0});
                return object.handle();
            };
            handler = &GameObject::Create("SkinHandler").AddComponent<SkinHandler>();
            handler->middle = anchor("Middle", 0);
            handler->left = anchor("Left", -3);
            handler->right = anchor("Right", 3);
            auto& label = GameObject::Create("Indicator");
            label.AddComponent<engine::ui::RectTransform>();
            handler->indicator = label.AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        }
        world.RunFrames(1, kDt);
    }

    std::string Indicator() const { return handler->indicator->text(); }
    // The skin must have a model, as the result is dereferenced unchecked; a deleted skin has
    // none.
    Vec3 At(const std::string& skin) const { return handler->Model(skin)->transform().position(); }
    bool Shown(const std::string& skin) const {
        const GunVisualController* model = handler->Model(skin);
        return model && model->gameObject().activeSelf();
    }
    void Run(double seconds) { world.RunFor(seconds, kDt); }

    // Members are destroyed in reverse order, so the data folder outlasts the world and its
    // objects.
    DataFolder data;
    engine::Runtime world;
    std::shared_ptr<GunSO> gun = guntest::MakeTestGun({.key = "g"});
    SkinHandler* handler = nullptr;
};

TEST_F(SkinScene, AGunWithoutSavedSkinsShowsOnlyItsBaseSkin) {
    Open({}, "g");
    EXPECT_EQ(handler->ListSkin(), std::vector<std::string>{"g"});
    EXPECT_EQ(Indicator(), "1/1");
    // With a single entry, next and previous would both land on the skin already on show, so
    // neither starts a slide nor clicks.
    handler->SpawnNextSkin();
    handler->SpawnPrevSkin();
    handler->DeleteSkin();
    EXPECT_FALSE(handler->IsScrolling());
    EXPECT_EQ(handler->CurrentSkinId(), 0);
    EXPECT_EQ(ClickSounds(), 0u);
    EXPECT_EQ(handler->transform().childCount(), 1u);
    EXPECT_EQ(At("g"), (Vec3{0, 0, 0}));
}

TEST_F(SkinScene, NextAndPreviousSlideBetweenTheSkinsAndWrap) {
    Open({"s1", "s2"}, "s2");
    EXPECT_EQ(Indicator(), "3/3");
    EXPECT_EQ(At("s2"), (Vec3{0, 0, 0}));

    // Next on the last entry wraps to the base skin, which comes in from the right exit.
    handler->SpawnNextSkin();
    // No frame has run since the press: the indicator changes at once, from index 2 past the end
    // to index 0, while the incoming model still waits at the exit.
    EXPECT_EQ(Indicator(), "1/3");
    EXPECT_EQ(At("g"), kRightExit);
    // Had this press counted, the index would end at 1 and two clicks would have sounded.
    handler->SpawnNextSkin();  // pressed again during the slide
    Run(0.4);
    EXPECT_EQ(handler->CurrentSkinId(), 0) << "one slide only";
    EXPECT_EQ(At("g"), (Vec3{0, 0, 0}));
    EXPECT_EQ(At("s2"), kLeftExit);
    EXPECT_FALSE(Shown("s2")) << "the model that left is put away";
    EXPECT_FALSE(handler->IsScrolling());
    EXPECT_EQ(ClickSounds(), 1u);

    // Previous on the base skin wraps to the last entry, which comes in from the left exit again.
    handler->SpawnPrevSkin();
    EXPECT_EQ(Indicator(), "3/3");
    EXPECT_TRUE(Shown("s2"));
    EXPECT_EQ(At("s2"), kLeftExit);
    Run(0.4);
    EXPECT_EQ(At("s2"), (Vec3{0, 0, 0}));
    EXPECT_EQ(At("g"), kRightExit);
    // The list has three skins but there are two models: s1 was never on show, so none was made
    // for it.
    EXPECT_EQ(handler->transform().childCount(), 2u) << "one model per skin, made once";
}

TEST_F(SkinScene, DeletingASavedSkinShowsTheBaseSkin) {
    Open({"s1", "s2", "s3"}, "s2");
    // The base skin holds index 0, so s2, the second saved skin, is at 2.
    ASSERT_EQ(handler->CurrentSkinId(), 2);
    handler->DeleteSkin();
    EXPECT_EQ(handler->ListSkin(), (std::vector<std::string>{"g", "s1", "s3"}));
    EXPECT_EQ(Indicator(), "1/3");
    EXPECT_EQ(handler->Model("s2"), nullptr);
    // No frame has run since the delete, so the base skin takes the middle directly instead of
    // sliding in.
    EXPECT_EQ(At("g"), (Vec3{0, 0, 0}));
    EXPECT_EQ(gun->currentSkin, "g");
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::vector<std::string>>("Gun_Skin_Key_Nameg", {}),
              (std::vector<std::string>{"s1", "s3"}));
    // The base skin itself cannot go.
    handler->DeleteSkin();
    EXPECT_EQ(handler->ListSkin().size(), 3u);
}

TEST_F(SkinScene, ADeleteDuringASlideIsIgnoredAndTheButtonsStillWork) {
    Open({"s1", "s2"}, "s1");
    handler->SpawnNextSkin();
    ASSERT_TRUE(handler->IsScrolling());
    handler->DeleteSkin();
    EXPECT_EQ(handler->ListSkin().size(), 3u);
    // The slide that was under way must still finish: s2 reaches the middle, and the next press
    // wraps from it to the base skin.
    Run(0.4);
    EXPECT_FALSE(handler->IsScrolling());
    EXPECT_TRUE(Shown("s2"));
    EXPECT_EQ(At("s2"), (Vec3{0, 0, 0}));
    handler->SpawnNextSkin();
    Run(0.4);
    EXPECT_EQ(Indicator(), "1/3");
    EXPECT_EQ(At("g"), (Vec3{0, 0, 0}));
}

TEST_F(SkinScene, EquipStoresTheSkinOnShowAsTheCurrentOne) {
    Open({"s1"}, "s1");
    // With two entries, next wraps from s1 to g and the later previous wraps back, so the test
    // equips the base skin and a saved one in turn.
    handler->SpawnNextSkin();
    Run(0.4);
    handler->CustomSceneBtnClick();
    EXPECT_EQ(gun->currentSkin, "g") << "the base skin is the gun's key name";
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::string>("Current_Skin_Key_Nameg", ""), "g");
    handler->SpawnPrevSkin();
    Run(0.4);
    handler->CustomSceneBtnClick();
    EXPECT_EQ(gun->currentSkin, "s1");
}

}  // namespace

namespace {

// The skin scene as the game opens it from the painting scene.
class SkinSceneWindow : public BootedGame {
  public:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on starting
    // in the skin scene.
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
        // The rotation stopped, so that its start on arrival shows.
        GameManager::Instance->HideAllBanner();
        GameManager::Instance->LoadScene(GameConfig::SKIN_SCENE, "");
        ASSERT_TRUE(Arrives(GameConfig::SKIN_SCENE, 10));
    }
};

TEST_F(SkinSceneWindow, ItsFirstFrameStartsTheBannerAndItsManagerLivesWithTheScene) {
    world->RunFrames(1);
    EXPECT_TRUE(GameManager::Instance->bannerRoutine.IsRunning());
    ASSERT_TRUE(SkinSceneManager::Instance);
    EXPECT_EQ(&SkinSceneManager::Instance->gameObject(), GameObject::Find("SkinSceneManager"));
    ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    EXPECT_FALSE(SkinSceneManager::Instance) << "gone with its scene";
}

// Both ways out lead back to the painting scene after an interstitial request with their placement.
TEST_F(SkinSceneWindow, BackAndEquipEachAskForTheirInterstitialAndLoadThePaintingScene) {
    struct Case {
        const char* button;
        const char* placement;
    };
    for (const Case c : {Case{"BackButton", "BackInSkinScene"},
                         Case{"EquipSkinButton", "Equip skin and go to custom skin scene"}}) {
        SCOPED_TRACE(c.button);
        // SetUp has already opened the scene for the first case; the Back button then leaves the
        // game in the painting scene, so the second case has to open it again.
        if (engine::SceneManager::ActiveSceneName() != GameConfig::SKIN_SCENE)
            ASSERT_TRUE(Open(GameConfig::SKIN_SCENE));
        world->RunFor(0.5);
        const auto gun = GunSourceManager::Instance->CurrentGun();
        // A name that no skin has, so the check after Equip passes only if the button really wrote
        // the base skin; otherwise it could already have been the current one.
        gun->currentSkin = "something else";
        Tap(c.button);
        // Read straight after the tap, before the wait for the painting scene, so the request has
        // to come from the press itself. Only the last placement is compared, which leaves those
        // of the earlier case out of it.
        EXPECT_EQ(InterstitialPlacements().back(), c.placement);
        ASSERT_TRUE(Arrives(GameConfig::CUSTOM_SKIN_SCENE, 15));
        if (std::string(c.button) == "EquipSkinButton")
            EXPECT_EQ(gun->currentSkin, gun->keyName) << "the skin on show, the base skin, is equipped";
    }
}

}  // namespace
