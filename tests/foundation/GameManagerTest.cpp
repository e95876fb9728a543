/*
 * Boots the game in a simulated Runtime and checks scene changes, saving and start-up through the
 * game-state object, along with the service hook and the tagged log. The fixture runs the whole
 * start-up, while the plain tests build their own world because they must put a file, a template
 * or a handler in place before the code under test runs. Time moves by stepping the world, so
 * whatever is checked before the first step must have happened inside the call itself.
 * GameManager::Instance, the templates and the log switch are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "content/scenes/GameScenes.h"
#include "foundation/Bootstrapper3rd.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameUtility.h"
#include "foundation/LogUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "tests/support/DataFolder.h"
#include "tests/support/GameBoot.h"
#include "ui/SplashCanvasController.h"

using namespace engine;

namespace {

// The booted game: the game-state object and the overlay, both kept across scenes, with the start-up
// sequence done and the gun list open.
struct Game : ::testing::Test {
    // Declared before the world so that it is built first and destroyed last: the runtime never
    // outlives the data folder.
    DataFolder data;
    Runtime world;
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, which is why the tests can use
        // GameManager::Instance without checking it.
        ASSERT_TRUE(BootGame(world));
        ASSERT_TRUE(GameManager::Instance);
    }
};

TEST_F(Game, LoadSceneGoesBehindTheOverlayAndActivatesOnlyWhenTheBarIsFull) {
    const double start = Time::UnscaledTime();
    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "");
    EXPECT_TRUE(GameManager::Instance->isLoadingScene);
    // The scene being left is recorded by the call itself, before any frame has run.
    EXPECT_EQ(GameManager::Instance->lastScene, GameConfig::SELECT_GUN_SCENE);
    bool sawFullBeforeSwitch = false;
    // Stepping one frame at a time lets the full bar be noticed on the way. The 10-second limit
    // turns a load that never ends into a failure instead of a hang.
    while (SceneManager::ActiveSceneName() != GameConfig::HOME_SCENE && Time::UnscaledTime() < start + 10) {
        world.Step(1 / 60.f);
        if (SplashCanvasController::Instance->isCanvasLoadDone) sawFullBeforeSwitch = true;
    }
    EXPECT_TRUE(sawFullBeforeSwitch);
    // The bound is about 1.33 s, or 80 frames of 1/60 s.
    EXPECT_GE(Time::UnscaledTime() - start, 1.0 / 0.75) << "a change can't beat the bar's fill time";
    world.RunFor(1);
    EXPECT_FALSE(GameManager::Instance->isLoadingScene);
    EXPECT_FALSE(SplashCanvasController::Instance->loadingHolder->activeSelf());
    EXPECT_TRUE(GameManager::Instance) << "the game-state object survives the change";
}

// The later call is dropped whole, not queued: neither its scene nor its config string gets
// through. Three seconds leave room for a second change, had one been waiting behind the 1.33 s
// fill.
TEST_F(Game, TwoLoadsInOneFrameTheFirstWins) {
    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "first");
    GameManager::Instance->LoadScene(GameConfig::SKIN_SCENE, "second");
    world.RunFor(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::HOME_SCENE);
    EXPECT_EQ(GameManager::Instance->lastSceneConfig, "first");
}

TEST_F(Game, ReloadingTheActiveSceneRecordsItAndReloads) {
    int loads = 0;
    // Subscribed after the boot, so the loads of the start-up sequence are not counted. The
    // subscription is declared after the counter and therefore ends before the counter it refers
    // to.
    auto sub = SceneManager::SceneLoaded().SubscribeScoped([&](const std::string&) { ++loads; });
    GameManager::Instance->LoadScene(GameConfig::SELECT_GUN_SCENE, "");
    world.RunFor(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GameManager::Instance->lastScene, GameConfig::SELECT_GUN_SCENE);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::SELECT_GUN_SCENE);
}

TEST_F(Game, AnUnknownSceneIsLoggedAndNavigationStillWorks) {
    LogCapture log;
    GameManager::Instance->LoadScene("NoSuchScene", "");
    // The refusal happens inside the call, with no frame run. The load that follows shows that it
    // left nothing behind to block the next change.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_FALSE(GameManager::Instance->isLoadingScene);
    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "");
    world.RunFor(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GameConfig::HOME_SCENE);
}

TEST_F(Game, StartUpHookCreatesTheServicesOnceAndKeepsThem) {
    StartupHooks::RunBeforeSceneLoad();  // the boot ran the hooks already
    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "");
    world.RunFor(3);
    int services = 0;
    // Two would mean that the repeated hook built a second set; zero would mean that the services
    // went away with the old scene.
    for (auto* root : world.RootObjects()) services += root->name() == "Services" ? 1 : 0;
    EXPECT_EQ(services, 1);
}

TEST_F(Game, WritesThePlayerFileOnPauseResumeAndQuit) {
    ASSERT_FALSE(std::filesystem::exists(data.PlayerFile())) << "a first run writes nothing until it pauses";
    auto& record = GameManager::Instance->UserData();
    // Each notice gets its own amount, so a file left by the notice before cannot pass for a new
    // write: if resuming did not save, the file would still hold 10 where 20 is expected.
    const std::vector<std::pair<std::function<void()>, double>> moments = {
        {[&] { world.SendApplicationPause(true); }, 10},
        {[&] { world.SendApplicationPause(false); }, 20},
        {[&] { world.SendApplicationQuit(); }, 30},
    };
    for (const auto& [notice, gold] : moments) {
        record.playerGold = gold;
        notice();
        const auto saved = Ozmira::GameUtility::LoadPlayerData();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->playerGold, gold);
    }
}

TEST_F(Game, AccessorsFollowTheirRules) {
    auto& gm = *GameManager::Instance;
    gm.SetMaxLevel(5);
    gm.SetMaxLevel(3);
    EXPECT_EQ(gm.MaxLevel(), 5) << "a lower level is not stored";
    std::vector<double> golds;
    // The event is static and outlives the test, while the handler writes to a local vector, so
    // the subscription has to end with the scope.
    auto sub = GameManager::OnPlayerGoldChange.SubscribeScoped([&](double g) { golds.push_back(g); });
    gm.SetPlayerGold(7);
    gm.SetPlayerGold(7);
    EXPECT_EQ(golds, (std::vector<double>{7, 7})) << "raised even when nothing changed";
    gm.SetGameId(4);
    EXPECT_EQ(gm.UserData().gameIndex, 4);
}

TEST(GameManagerWake, TheFirstRaiseComesWhileWakingBeforeRegisteringAndLoadDataRaisesAgain) {
    DataFolder data;
    Runtime world;
    UserData saved;
    saved.maxLevel = 3;
    // The file has to exist before the object wakes, because the wake itself reads it.
    ASSERT_TRUE(Ozmira::GameUtility::SavePlayerData(saved));
    // Built inactive, so a handler can be in place before the object wakes, as no game code can be.
    auto& object = GameObject::Create("GameManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<GameManager>();
    struct Raise {
        bool registered;
        bool loaded;
    };
    std::vector<Raise> raises;
    manager.OnPlayerDataLoaded.Subscribe([&] {
        // Both conditions are sampled at the moment of the raise. Read after SetActive they would
        // both be true and would hide the order.
        raises.push_back({GameManager::Instance.get() == &manager, manager.IsPlayerDataLoaded()});
    });
    object.SetActive(true);
    ASSERT_EQ(raises.size(), 1u) << "raised inside the wake, with a readable file";
    EXPECT_FALSE(raises[0].registered) << "before the object registers as Instance";
    EXPECT_TRUE(raises[0].loaded);
    EXPECT_EQ(manager.UserData().maxLevel, 3);
    EXPECT_EQ(GameManager::Instance.get(), &manager) << "registered once the wake is over";
    manager.LoadData();
    ASSERT_EQ(raises.size(), 2u) << "a later subscriber asks again and hears it at once";
    EXPECT_TRUE(raises[1].registered);
}

TEST_F(Game, TutorialOverlayUntilTheTutorialIsDone) {
    int made = 0;
    // The template counts how often it is instantiated, so the second TutorialHandle can be seen
    // to build nothing.
    GameManager::Instance->tutorialUi = Template([&](Transform* parent) -> GameObject& {
        ++made;
        return GameObject::Create("Tutorial", parent);
    });
    GameManager::Instance->TutorialHandle();
    EXPECT_EQ(made, 1);
    GameManager::Instance->SuccessTutorial();
    GameManager::Instance->TutorialHandle();
    EXPECT_EQ(made, 1);
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(SaveStore::Shared().Load<bool>(GameConfig::IS_COMPLETE_PUZZLE, false));
}

TEST(GameManagerLoad, AnUnreadableFileStillGivesARecordAndTheStartUpCarriesOn) {
    DataFolder data;
    // Written before the world starts, which the fixture's boot would not allow.
    ASSERT_TRUE(WriteFileAtomically(data.PlayerFile(), std::string("not a player file")).ok);
    Runtime world;
    RegisterGameContent();
    LogCapture log;
    world.LoadSceneNow(kStartScene);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_TRUE(GameManager::Instance->IsPlayerDataLoaded());
    // The record equals a default-built one: no part of the bad file leaks into it.
    EXPECT_EQ(GameManager::Instance->UserData(), UserData{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be read"));
    // The start-up sequence goes on to the gun list (without the ad services its waits run out).
    EXPECT_TRUE(world.RunUntil(
        [] { return engine::SceneManager::ActiveSceneName() == GameConfig::SELECT_GUN_SCENE; }, 40));
    EXPECT_TRUE(GameManager::Instance);
}

TEST(Bootstrapper3rd, MissingServicesTemplateIsAnError) {
    Runtime world;
    // Registering null under the name replaces the template for the whole process, so the game
    // content is registered again at the end for later tests.
    Templates::Register("Services", nullptr);
    LogCapture log;
    Bootstrapper3rd::Execute();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Services"));
    RegisterGameContent();
}

TEST(LogUtils, TagsLinesAndCanBeSwitchedOff) {
    LogCapture log;
    LogUtils::Log(nullptr);
    LogUtils::Log(std::optional<int>{});
    LogUtils::Log(42);
    LogUtils::isLogged = false;
    LogUtils::Log("hidden");
    // The switch is static; left off, it would silence later tests too.
    LogUtils::isLogged = true;
    // Four calls leave three lines: null and an empty optional still write the bare tag, and only
    // the call made while switched off is dropped. The assertion also guards the indexing below.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Hextint: ");
    EXPECT_EQ(log.Lines()[1].text, "Hextint: ");
    EXPECT_EQ(log.Lines()[2].text, "Hextint: 42");
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Info);
}

}  // namespace
