/*
 * Tests the gun list at two depths. The first tests put a catalogue and a list controller into a
 * bare Runtime and check the records and the banner's start. The GunList fixtures drive the booted
 * game, where a tap on a cell may bring up an ad, the ad's outcome decides whether the gun is
 * chosen, and a choice ends in the home scene with one analytics event. Ad outcomes are scripted
 * before the tap, and the results are read from the catalogue, the save store, the trace and the
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/EventSystem.h"
#include "simulator/GunSourceManager.h"
#include "tests/simulator/GunTestSupport.h"
#include "tests/support/DataFolder.h"
#include "tests/ui/BootedGame.h"
#include "ui/CollectionGunCellView.h"
#include "ui/CollectionScrollerController.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::ads::PlayerAction;

// The records of a catalogue of `guns` guns as the list lays them out: 'g' a gun, 'n' a native-ad slot.
std::string Layout(int guns) {
    // Each call has a Runtime of its own, created before any object, so the objects of one layout
    // do not reach the next.
    engine::Runtime world;
    GameObject& catalogueObject = GameObject::Create("GunSourceManager");
    auto& catalogue = catalogueObject.AddComponent<GunSourceManager>();
    for (int i = 0; i < guns; ++i)
        catalogue.gunSOs.push_back(guntest::MakeTestGun({.key = "gun" + std::to_string(i)}));
    auto& controller = GameObject::Create("List").AddComponent<CollectionScrollerController>();
    // The catalogue is filled before this frame and the records are read after it, because the
    // controller builds them from the catalogue while the frame runs.
    world.RunFrames(1);
    std::string layout;
    for (const auto& record : controller.datas)
        layout += dynamic_cast<const CollectionGunData*>(record.get()) ? 'g' : 'n';
    return layout;
}

TEST(GunListRecords, ANativeCellFollowsEveryFourthGun) {
    DataFolder data;
    // The counts lie on both sides of a multiple of four. Four guns already end in a slot although
    // no gun follows it, and eight guns put slots at indices 4 and 9.
    EXPECT_EQ(Layout(0), "");
    EXPECT_EQ(Layout(3), "ggg");
    EXPECT_EQ(Layout(4), "ggggn");
    EXPECT_EQ(Layout(7), "ggggnggg");
    EXPECT_EQ(Layout(8), "ggggnggggn");
}

TEST(GunListBanner, AnEmptyCatalogueStillStartsTheBannerTwoSecondsIn) {
    DataFolder data;
    engine::Runtime world;
    // This flag is static and outlives a test, so it is cleared to make this run count as a first
    // visit.
    CollectionScrollerController::notFirstTime = false;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    manager.runStartUpSequence = false;
    GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>();
    auto& controller = GameObject::Create("List").AddComponent<CollectionScrollerController>();
    // The readings at 1.9 s and 2.1 s lie on either side of the two-second wait.
    world.RunFor(1.9);
    EXPECT_TRUE(controller.datas.empty());
    EXPECT_FALSE(manager.bannerRoutine.IsRunning());
    world.RunFor(0.2);
    EXPECT_TRUE(manager.bannerRoutine.IsRunning());
}

// The gun list of the booted game: pistol_p9, rifle_ar7 (both unlocked), smg_vx, shotgun_r8, an ad
// cell, revolver_six (all three locked).
class GunList : public BootedGame {
  public:
    // Looks the controller up at each call, so it follows the scene that is loaded. It may be
    // called only while the gun list is open, because the found object is dereferenced directly.
    CollectionScrollerController& Controller() {
        return *GameObject::Find("CollectionScrollerController")
                    ->GetComponent<CollectionScrollerController>();
    }
    engine::ui::RecyclingScroller& Scroller() { return *Controller().scroller; }
    // Returns null for a missing cell and for an inactive one alike, so a non-null result also
    // says that the cell is active.
    CollectionGunCellView* Cell(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy() ? object->GetComponent<CollectionGunCellView>()
                                                     : nullptr;
    }
    // Returns null for a key the catalogue does not hold. Comparing the shared pointers elsewhere
    // checks for the same gun object, not just for equal names.
    std::shared_ptr<GunSO> Gun(const std::string& key) {
        for (const auto& gun : GunSourceManager::Instance->GunSOs())
            if (gun->keyName == key) return gun;
        return nullptr;
    }
    bool OpensHome(double seconds) { return Arrives(GameConfig::HOME_SCENE, seconds); }
    // Counts the select events that carry this gun. The parameter's name is tested first, so
    // std::get is reached only for gunname, whose value must be a string or it throws.
    int SelectEvents(const std::string& key) const {
        int count = 0;
        for (const auto& event : analytics->EventsNamed("btn_home_select_gun"))
            for (const auto& parameter : event.parameters)
                if (parameter.name == "gunname" && std::get<std::string>(parameter.value) == key) ++count;
        return count;
    }
};

TEST_F(GunList, CellsShowEachGunWithItsLockAndAllHaveOneSize) {
    // Five guns and one ad slot make six records.
    ASSERT_EQ(Controller().datas.size(), 6u);
    for (int i = 0; i < Scroller().NumberOfCells(); ++i)
        EXPECT_EQ(Controller().GetCellViewSize(Scroller(), i), 375);
    // Only the first four cells are compared, because there the cell index equals the gun index.
    // The ad slot at 4 moves the fifth gun to record 5.
    const std::vector<bool> locked = {false, false, true, true};
    for (size_t i = 0; i < locked.size(); ++i) {
        CollectionGunCellView* cell = Cell("GunCell_" + std::to_string(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->gunName->text(), GunSourceManager::Instance->GunSOs()[i]->visualName);
        EXPECT_EQ(cell->locked->activeSelf(), locked[i]) << i;
        EXPECT_TRUE(cell->gunIcon->sprite());
    }
    EXPECT_TRUE(GameObject::Find("NativeCell_4")) << "the ad cell after the fourth gun";
    const auto reloads = trace.Of("scroller", "reload");
    ASSERT_FALSE(reloads.empty());
    // The reload count includes the ad slot, so it equals the number of records and not the number
    // of guns.
    EXPECT_EQ(reloads.back()["count"], 6);
}

TEST_F(GunList, ALockedGunIsUnlockedByTheRewardAndOpensTheHomeScene) {
    ASSERT_FALSE(Gun("smg_vx")->isUnlock);
    // Cell 2 holds smg_vx, the first locked gun in the list.
    Tap("GunCell_2");
    EXPECT_EQ(Mediation().AdOnScreen(), "rewarded");
    ASSERT_TRUE(OpensHome(10));
    EXPECT_TRUE(Gun("smg_vx")->isUnlock);
    // Reads the unlock from the store as well, under a key made of Gun_IsUnlock and the gun's key,
    // since the flag in memory alone would not show that it was saved.
    EXPECT_TRUE(engine::SaveStore::Shared().Load<bool>("Gun_IsUnlocksmg_vx", false));
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), Gun("smg_vx"));
    EXPECT_EQ(SelectEvents("smg_vx"), 1);

    // Back at the list the gun's cell has no badge any more.
    ASSERT_TRUE(Open(GameConfig::SELECT_GUN_SCENE));
    // Stops the test here if the cell is missing, because the next line dereferences it.
    ASSERT_TRUE(Cell("GunCell_2"));
    EXPECT_FALSE(Cell("GunCell_2")->locked->activeSelf());
}

TEST_F(GunList, TheRewardUnlocksTheGunTappedEvenWhenItsCellShowsAnotherByThen) {
    // Hold keeps the ad on screen until the test finishes it, which leaves time to change the list
    // between the tap and the reward.
    Mediation().Scripts().Apply("rewarded",
                                [](engine::ads::AdUnitScript& s) { s.action = PlayerAction::Hold; });
    // The pointer is kept across the reload below. That the same view is used again for another
    // gun is the condition this test needs, and it is asserted before the ad ends.
    CollectionGunCellView* cell = Cell("GunCell_2");
    ASSERT_TRUE(cell);
    Tap("GunCell_2");
    ASSERT_EQ(Mediation().AdOnScreen(), "rewarded");
    // While the ad is up the list is laid out again without the gun: the tapped cell now shows the
    // shotgun, which is locked too.
    Controller().datas.erase(Controller().datas.begin() + 2);
    // With record 2 erased, the shotgun moves from index 3 to index 2, and the reload binds it to
    // the tapped cell.
    Scroller().ReloadData(0);
    ASSERT_EQ(cell->collectionGunData->gunSO->keyName, "shotgun_r8");
    ASSERT_TRUE(Mediation().FinishAdOnScreen());
    ASSERT_TRUE(OpensHome(10));
    // A reward that looked at the cell's current data would unlock the shotgun here, so the gun
    // has to be fixed at the time of the tap.
    EXPECT_TRUE(Gun("smg_vx")->isUnlock);
    EXPECT_FALSE(Gun("shotgun_r8")->isUnlock);
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), Gun("smg_vx"));
    EXPECT_EQ(SelectEvents("smg_vx"), 1);
}

TEST_F(GunList, ALockedGunWhoseAdIsClosedEarlyStaysLocked) {
    Mediation().Scripts().Apply("rewarded",
                                [](engine::ads::AdUnitScript& s) { s.action = PlayerAction::CloseEarly; });
    Tap("GunCell_2");
    EXPECT_EQ(Mediation().AdOnScreen(), "rewarded");
    // Leaves time for a scene change to happen, so that the unchanged scene below means none was
    // asked for.
    world->RunFor(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::SELECT_GUN_SCENE);
    EXPECT_FALSE(Gun("smg_vx")->isUnlock);
    EXPECT_EQ(SelectEvents("smg_vx"), 0);
}

// The same list in a run where the mediation network never fills a rewarded ad.
class GunListWithoutRewardedAds : public GunList {
  public:
    void SetUp() override {
        // The script is applied before the boot, so that no rewarded ad can already be loaded when
        // the test taps.
        Mediation().Scripts().Apply("rewarded", [](engine::ads::AdUnitScript& s) {
            s.load.kind = engine::ads::LoadOutcome::Kind::NoFill;
        });
        GunList::SetUp();
    }
};

TEST_F(GunListWithoutRewardedAds, ALockedGunWithNoAdReadyStaysLockedAndNoAdShows) {
    ASSERT_FALSE(Mediation().IsRewardedAdReady(Ads().RewardedAdUnitId));
    Tap("GunCell_2");
    EXPECT_FALSE(Mediation().HasAdOnScreen());
    world->RunFor(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::SELECT_GUN_SCENE);
    EXPECT_FALSE(Gun("smg_vx")->isUnlock);
    EXPECT_EQ(SelectEvents("smg_vx"), 0);
    EXPECT_EQ(AnalyticsCount("rewarded_call_show"), 1) << "the request is still reported";
}

// The event reports a choice the game has acted on: the home scene is already asked for.
TEST_F(GunList, TheSelectEventGoesOutAfterTheHomeSceneIsAskedFor) {
    int sent = 0;
    bool loadingWhenSent = false;
    // The sink refers to the two locals above, so it must be removed before the test returns.
    const int sink = engine::Trace::AddSink([&](const nlohmann::json& record) {
        if (record.value("source", "") == "analytics" && record.value("event", "") == "event" &&
            record.value("name", "") == "btn_home_select_gun") {
            ++sent;
            // The flag is read inside the sink because only its value at the moment of the event
            // matters; after the arrival it would say nothing about the order.
            loadingWhenSent = GameManager::Instance && GameManager::Instance->isLoadingScene;
        }
    });
    Tap("GunCell_0");
    // The result is stored and asserted only after the sink is gone. A failing ASSERT_TRUE returns
    // at once and would leave the sink registered with references to dead locals.
    const bool opened = OpensHome(10);
    engine::Trace::RemoveSink(sink);
    ASSERT_TRUE(opened);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(loadingWhenSent);
}

TEST_F(GunList, AnUnlockedGunOpensAfterTheInterstitialOrAtOnceWithoutOne) {
    Mediation().Scripts().Apply("interstitial",
                                [](engine::ads::AdUnitScript& s) { s.action = PlayerAction::Hold; });
    // The app-open ad of the start-up closed moments ago; an interstitial waits out its capping time.
    world->RunFor(30);
    Tap("GunCell_1");
    ASSERT_EQ(Mediation().AdOnScreen(), "interstitial");
    world->RunFor(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::SELECT_GUN_SCENE) << "the ad is still up";
    // The choice does not count while the ad is still up; the event and the new current gun come
    // after the ad is closed.
    EXPECT_EQ(SelectEvents("rifle_ar7"), 0);
    ASSERT_TRUE(Mediation().CloseAdOnScreen());
    ASSERT_TRUE(OpensHome(10));
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), Gun("rifle_ar7"));
    EXPECT_EQ(SelectEvents("rifle_ar7"), 1);

    // Within the capping time no ad is shown and the next choice goes on at once.
    ASSERT_TRUE(Open(GameConfig::SELECT_GUN_SCENE));
    Tap("GunCell_0");
    EXPECT_FALSE(Mediation().HasAdOnScreen());
    // Read straight after the tap, so the load must already have been asked for without waiting
    // for an ad.
    EXPECT_TRUE(GameManager::Instance->isLoadingScene);
    ASSERT_TRUE(OpensHome(10));
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), Gun("pistol_p9"));
}

TEST_F(GunList, TheBannerWaitsTwoSecondsOnTheFirstVisitOfARunOnly) {
    GameManager& game = *GameManager::Instance;
    // The boot leaves the list open for half a second.
    EXPECT_FALSE(game.bannerRoutine.IsRunning());
    // Together with the half second from the boot this makes 1.9 s, and the next run brings it to
    // 2.1 s.
    world->RunFor(1.4);
    EXPECT_FALSE(game.bannerRoutine.IsRunning());
    world->RunFor(0.2);
    ASSERT_TRUE(game.bannerRoutine.IsRunning());

    // The old handle is kept for comparison, because a running routine alone could still be the
    // rotation of the first visit.
    const engine::RoutineHandle firstRotation = game.bannerRoutine;
    game.LoadScene(GameConfig::SELECT_GUN_SCENE, "");
    ASSERT_TRUE(world->RunUntil([&] { return !game.isLoadingScene; }, 10));
    // The loading flag can clear before the new list has started, so two more frames are run for
    // its start-up.
    world->RunFrames(2);
    EXPECT_NE(game.bannerRoutine, firstRotation) << "a second visit starts it again at once";
    EXPECT_TRUE(game.bannerRoutine.IsRunning());
}

}  // namespace
