/*
 * Tests the component that holds the list of guns and the index of the current one. The table
 * tests set the index directly or step through locked and unlocked guns without running a frame,
 * because the first frame initialises the guns and puts the index back to 0. The later tests do
 * step the world, to check that start and the rule that only the first manager stays.
 */
#include <gtest/gtest.h>

#include "GunTestSupport.h"
#include "platform/runtime/Runtime.h"
#include "simulator/GunSourceManager.h"

using namespace guntest;
using engine::GameObject;

namespace {

// A catalogue built in a world; "ULU" is three guns, unlocked, locked, unlocked.
struct Catalogue {
    engine::Runtime world;
    GunSourceManager* manager = nullptr;

    explicit Catalogue(const std::string& locks, bool keep = false) {
        engine::World::Batch batch(world);
        manager = &GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>();
        manager->isDontDestroyOnLoad = keep;
        for (size_t i = 0; i < locks.size(); ++i) {
            auto gun = std::make_shared<GunSO>();
            gun->keyName = "g" + std::to_string(i);
            // The lock is set directly, so the table tests need neither stored state nor a call to
            // Initialize.
            gun->isUnlock = locks[i] == 'U';
            manager->gunSOs.push_back(gun);
        }
    }
};

struct WrapCase {
    int count;
    int value;
    int stored;
};

class CurrentGunIdWrap : public ::testing::TestWithParam<WrapCase> {};

// An index past the end becomes 0 and a negative one becomes the last, however far out it is. With
// five guns, 7 gives 0 and not 2, and -3 gives 4 and not 2. With no guns the result is 0, never
// -1.
TEST_P(CurrentGunIdWrap, GoesToAnEndNotRound) {
    const WrapCase& c = GetParam();
    Catalogue catalogue(std::string(static_cast<size_t>(c.count), 'U'));
    catalogue.manager->SetCurrentGunId(c.value);
    EXPECT_EQ(catalogue.manager->CurrentGunId(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CurrentGunIdWrap,
                         ::testing::Values(WrapCase{5, 7, 0}, WrapCase{5, 5, 0}, WrapCase{5, -3, 4},
                                           WrapCase{5, -1, 4}, WrapCase{5, 2, 2}, WrapCase{5, 4, 4},
                                           WrapCase{5, 0, 0}, WrapCase{1, 1, 0}, WrapCase{1, -1, 0},
                                           WrapCase{0, 3, 0}, WrapCase{0, -1, 0}));

struct StepCase {
    const char* name;
    std::string locks;
    int start;
    bool next;
    int index;      // where the step ends
    bool returned;  // whether a gun is returned
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

// Stepping tries at most one full round. From 0 in "ULU", next passes the locked 1 and stops at 2;
// in "ULLL" it passes 1, 2 and 3 and comes back to 0. With "LLL" it ends where it began and
// returns that gun although it is locked. Only an empty catalogue returns null.
TEST_P(Stepping, EndsAtAnUnlockedGunOrWhereItBegan) {
    const StepCase& c = GetParam();
    Catalogue catalogue(c.locks);
    catalogue.manager->SetCurrentGunId(c.start);
    const auto gun = c.next ? catalogue.manager->NextGun() : catalogue.manager->PrevGun();
    EXPECT_EQ(catalogue.manager->CurrentGunId(), c.index);
    EXPECT_EQ(gun != nullptr, c.returned);
    // The gun returned has to be the one at the new index, so callers may use either.
    if (gun) EXPECT_EQ(gun, catalogue.manager->CurrentGun());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Stepping,
                         ::testing::Values(StepCase{"NextSkipsLocked", "ULU", 0, true, 2, true},
                                           StepCase{"PrevWrapsToTheLast", "ULU", 0, false, 2, true},
                                           StepCase{"NextWrapsToTheFirst", "ULU", 2, true, 0, true},
                                           StepCase{"OnlyUnlockedComesBack", "ULLL", 0, true, 0, true},
                                           StepCase{"OnlyUnlockedComesBackPrev", "LLUL", 2, false, 2, true},
                                           StepCase{"SingleGun", "U", 0, true, 0, true},
                                           // Outside the design, but stepping must end.
                                           StepCase{"NoneUnlocked", "LLL", 1, true, 1, true},
                                           StepCase{"NoneUnlockedPrev", "LLL", 1, false, 1, true},
                                           StepCase{"EmptyCatalogue", "", 0, true, 0, false},
                                           StepCase{"EmptyCataloguePrev", "", 0, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GunCatalogueManager, FocusGunComparesAssetsByIdentity) {
    Catalogue catalogue("UUUUU");
    catalogue.manager->FocusGun(*catalogue.manager->gunSOs[3]);
    EXPECT_EQ(catalogue.manager->CurrentGunId(), 3);
    GunSO stranger;
    stranger.keyName = "g1";  // same key, another asset
    // A gun that is not in the list leaves the index where it was, even if its key matches one
    // that is.
    catalogue.manager->FocusGun(stranger);
    EXPECT_EQ(catalogue.manager->CurrentGunId(), 3);
}

TEST(GunCatalogueManager, FirstFrameInitialisesEveryGunAndStartsAtTheFirst) {
    // The guns read the save store on the first frame, so the data folder has to be set up before
    // the world is stepped.
    DataFolder data;
    Catalogue catalogue("");
    auto locked = MakeTestGun({.key = "a", .defaultUnlock = false});
    auto stored = MakeTestGun({.key = "b", .defaultUnlock = false});
    engine::SaveStore::Shared().Save("Gun_IsUnlockb", true);
    catalogue.manager->gunSOs = {locked, stored};
    // Moved away from 0, so that the 0 after the step proves that the first frame resets the
    // index.
    catalogue.manager->SetCurrentGunId(1);
    catalogue.world.Step(1.0f / 60);
    EXPECT_EQ(catalogue.manager->CurrentGunId(), 0);
    EXPECT_FALSE(locked->isUnlock);
    EXPECT_TRUE(stored->isUnlock);
    // Nothing was stored for the skin, so the fallback to the gun's key shows that Initialize ran.
    EXPECT_EQ(stored->currentSkin, "b");
}

TEST(GunCatalogueManager, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Catalogue catalogue("U", true);
    // The first manager needs its frame before the second is created, so that it is already the
    // shared instance.
    catalogue.world.Step(1.0f / 60);
    auto& second = GameObject::Create("Second").AddComponent<GunSourceManager>();
    // The second object is about to be destroyed, so it is watched through a handle, which turns
    // false once the object is gone; the reference must not be used after the step.
    const auto secondObject = second.gameObject().handle();
    catalogue.world.Step(1.0f / 60);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GunSourceManager::Instance.get(), catalogue.manager);
    engine::SceneManager::Register("CatalogueTestScene", [] { GameObject::Create("Nothing"); });
    // Loading another scene removes ordinary objects. The manager stays because it was created
    // with its keep flag set.
    ASSERT_TRUE(catalogue.world.LoadSceneNow("CatalogueTestScene"));
    catalogue.world.Step(1.0f / 60);
    EXPECT_EQ(GunSourceManager::Instance.get(), catalogue.manager);
}

}  // namespace
