// The live-ops services on the game's own services object, created by the start-up hook before the
// first scene and kept across scene changes.
#include "LiveopsFixture.h"
#include "content/scenes/GameScenes.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/FirebaseManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/engine/Scene.h"

using namespace liveops_test;

namespace {

class GameServices : public Liveops {};

// A subscription is in place before any scene loads, the hooks then run ahead of the start scene,
// and the fetch event marks the services as up.
TEST_F(GameServices, TheServicesObjectCarriesTheLiveopsServicesForTheWholeRun) {
    int fetchDone = 0;
    // Subscribed first so that an early completion can't be missed. The handle is scoped because
    // the callback writes to a local of this test.
    const auto sub = RemoteConfigControl::OnFetchDone.SubscribeScoped([&] { ++fetchDone; });
    RegisterGameContent();
    engine::StartupHooks::Rearm();
    engine::StartupHooks::RunBeforeSceneLoad();
    ASSERT_TRUE(world->LoadSceneNow(kStartScene));
    ASSERT_TRUE(world->RunUntil([&] { return fetchDone > 0; }, 10));

    ASSERT_TRUE(FirebaseManager::Instance);
    // Kept as a bare address to compare with after the scene change, where a services object built
    // anew would differ.
    const engine::GameObject* services = &FirebaseManager::Instance->gameObject();
    EXPECT_EQ(services->name(), "Services");
    ASSERT_TRUE(AnalyticsManager::Instance);
    ASSERT_TRUE(RemoteConfigControl::Instance);
    ASSERT_TRUE(AppsFlyerManager::Instance);
    EXPECT_EQ(&AnalyticsManager::Instance->gameObject(), services);
    EXPECT_EQ(&RemoteConfigControl::Instance->gameObject(), services);
    EXPECT_EQ(&AppsFlyerManager::Instance->gameObject(), services);
    EXPECT_TRUE(log.Contains("Firebase is ready!"));
    EXPECT_EQ(analytics->UserPropertyLog().size(), 3u);
    EXPECT_TRUE(log.Contains("Remote data loaded and ready"));
    EXPECT_EQ(socialSdk->Activations(), 1);

    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "");
    ASSERT_TRUE(world->RunUntil(
        [] { return engine::SceneManager::ActiveSceneName() == GameConfig::HOME_SCENE; }, 10));
    // Another second of frames gives a repeated fetch time to show up in the count below.
    world->RunFor(1);
    ASSERT_TRUE(FirebaseManager::Instance);
    EXPECT_EQ(&FirebaseManager::Instance->gameObject(), services);
    EXPECT_TRUE(RemoteConfigControl::Instance);
    // The wait above only needed a count above zero. Exactly one shows that entering the home
    // scene did not fetch again.
    EXPECT_EQ(fetchDone, 1) << "one fetch per run";
}

}  // namespace
