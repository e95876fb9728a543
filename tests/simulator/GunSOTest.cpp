/*
 * Tests the gun asset in three areas: taking and refilling bullets, keeping its state in the save
 * store, and putting ready-made skins on a visual. Stored state is found by a fixed prefix plus
 * the gun's key, so another object with the same key sees what the first one saved. Most storage
 * tests therefore call Initialize, change something, and then compare the fields in memory with
 * the values in the store. The skin tests add a world and a visual on top of the same fixture, and
 * also look at the preference store, where the paint of each part goes.
 */
#include <gtest/gtest.h>

#include <regex>

#include "GunTestSupport.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunVisualController.h"
#include "tests/support/RefusedWrites.h"

using namespace guntest;
using engine::SaveStore;

namespace {

struct GunAsset : ::testing::Test {
    // Declared first because members are constructed in order and destroyed in reverse: the data
    // folder is in place before the shared store is fetched and goes away last.
    DataFolder data;
    // Not unlocked by default, so the stored flag alone decides the lock.
    std::shared_ptr<GunSO> gun = MakeTestGun({.key = "p9", .defaultUnlock = false});
    SaveStore& store = SaveStore::Shared();
};

// ---- bullets ---------------------------------------------------------------------------------------

struct ShootCase {
    const char* name;
    // May be zero or negative, as the table also covers counts that ordinary play should not
    // reach.
    int current;
    int magazine;
    bool autoReload;
    bool fires;
    int after;
    std::vector<int> seen;  // currentBulletAmount at each raised change event
};

class ShootTable : public ::testing::TestWithParam<ShootCase> {};

TEST_P(ShootTable, TakesABulletOrRefuses) {
    const ShootCase& c = GetParam();
    GunSO gun;
    gun.bulletAmount = c.magazine;
    gun.currentBulletAmount = c.current;
    std::vector<int> seen;
    // The handler reads the amount while the event is being raised, so the list shows that the
    // event comes after the change and that a refill and the shot that follows raise one each.
    gun.OnCurrentBulletChange.Subscribe([&] { seen.push_back(gun.currentBulletAmount); });
    EXPECT_EQ(gun.Shoot(c.autoReload), c.fires);
    EXPECT_EQ(gun.currentBulletAmount, c.after);
    EXPECT_EQ(seen, c.seen);
}

// EmptyRefills, traced: 0 bullets with auto-reload are first set to 30, which raises an event,
// then the shot takes one and raises another at 29. With a magazine of one the same path gives 1
// and then 0, so the shot is fired and the gun ends empty again.
INSTANTIATE_TEST_SUITE_P(
    Gun, ShootTable,
    ::testing::Values(ShootCase{"Full", 30, 30, false, true, 29, {29}},
                      ShootCase{"LastBullet", 1, 30, false, true, 0, {0}},
                      ShootCase{"EmptyRefused", 0, 30, false, false, 0, {}},
                      ShootCase{"EmptyRefills", 0, 30, true, true, 29, {30, 29}},
                      ShootCase{"OneRoundMagazineRefills", 0, 1, true, true, 0, {1, 0}},
                      // A gun without a magazine never fires, even refilled: it would go below zero.
                      ShootCase{"NoMagazineWithAutoReload", 0, 0, true, false, 0, {}},
                      ShootCase{"NegativeMagazine", 0, -3, true, false, 0, {}},
                      ShootCase{"BelowZeroRefused", -2, 30, false, false, -2, {}},
                      ShootCase{"BelowZeroRefills", -2, 30, true, true, 29, {30, 29}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunAsset, NoSequenceOfShotsEverGoesBelowZero) {
    for (const int magazine : {0, 1, 3}) {
        for (const bool autoReload : {false, true}) {
            GunSO g;
            g.bulletAmount = magazine;
            // Ten shots outlast the largest magazine here, 3, three times over, so the gun meets
            // the empty state again and again.
            for (int shot = 0; shot < 10; ++shot) {
                const int before = g.currentBulletAmount;
                const bool fired = g.Shoot(autoReload);
                EXPECT_GE(g.currentBulletAmount, 0);
                // A shot needs a bullet beforehand, or a refill that can supply at least one.
                if (fired) EXPECT_TRUE(before >= 1 || (autoReload && magazine >= 1));
            }
        }
    }
}

TEST_F(GunAsset, ReloadAndShouldReload) {
    int events = 0;
    gun->OnCurrentBulletChange.Subscribe([&] { ++events; });
    // The test gun starts without bullets although its magazine holds 30.
    EXPECT_TRUE(gun->ShouldReload());
    gun->ReloadBullet();
    EXPECT_EQ(gun->currentBulletAmount, 30);
    EXPECT_FALSE(gun->ShouldReload());
    gun->UpdateCurrentBulletAmount(7);
    EXPECT_EQ(gun->currentBulletAmount, 7);
    // One event from the reload and one from setting the amount directly; asking ShouldReload
    // raises none.
    EXPECT_EQ(events, 2);
}

TEST_F(GunAsset, HaveShootMode) {
    gun->shootModes = {ShootMode::Singer, ShootMode::Auto};
    EXPECT_TRUE(gun->HaveShootMode(ShootMode::Auto));
    EXPECT_FALSE(gun->HaveShootMode(ShootMode::Shake));
}

// ---- stored state ----------------------------------------------------------------------------------

TEST_F(GunAsset, InitializeReadsTheFourKeysAndDefaults) {
    // With nothing stored, the gun is locked, its lists are empty and it wears the base skin,
    // whose name is the gun's own key.
    gun->Initialize();
    EXPECT_FALSE(gun->isUnlock);
    EXPECT_TRUE(gun->skinNames.empty());
    EXPECT_EQ(gun->currentSkin, "p9");
    EXPECT_TRUE(gun->captureKeyNames.empty());

    // The gun's key follows the prefix without a separator. Changing a prefix would leave players'
    // saved state behind under the old key.
    store.Save("Gun_IsUnlockp9", true);
    store.Save("Gun_Skin_Key_Namep9", std::vector<std::string>{"a", "b"});
    store.Save("Current_Skin_Key_Namep9", "b");
    store.Save("Gun_Capture_Key_Namep9", std::vector<std::string>{"p9_capture_1_2.png"});
    gun->currentBulletAmount = 4;
    gun->Initialize();
    EXPECT_TRUE(gun->isUnlock);
    EXPECT_EQ(gun->skinNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gun->currentSkin, "b");
    EXPECT_EQ(gun->captureKeyNames, std::vector<std::string>{"p9_capture_1_2.png"});
    // The bullet count is not part of the stored state, so a second Initialize leaves the 4 alone.
    EXPECT_EQ(gun->currentBulletAmount, 4);
}

TEST_F(GunAsset, ADamagedSkinOrPictureListIsKeptAsideBeforeTheNextSaveReplacesIt) {
    // A list under another kind of value; bytes that are no list are kept the same way (the store's
    // own tests).
    store.Save("Gun_Skin_Key_Namep9", std::int32_t{7});
    // A single string where a list is expected, so the second key is unreadable in another way
    // than the first.
    store.Save("Gun_Capture_Key_Namep9", "p9_capture_1_2.png");
    engine::LogCapture log;
    gun->Initialize();
    EXPECT_TRUE(gun->skinNames.empty());
    EXPECT_TRUE(gun->captureKeyNames.empty());
    // The quotes are part of the text searched for, so the log has to name the exact key and not
    // just a longer one that contains it.
    for (const char* kept : {"\"Gun_Skin_Key_Namep9.damaged-1\"", "\"Gun_Capture_Key_Namep9.damaged-1\""})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kept)) << kept;
    // These two calls write new lists over the original keys. The old values survive only because
    // Initialize had already put them under the ".damaged-1" keys.
    gun->AddSkin("s1");
    gun->AddCapture("p9_capture_3_4.png");
    EXPECT_EQ(store.Load<std::vector<std::string>>("Gun_Skin_Key_Namep9"), std::vector<std::string>{"s1"});
    EXPECT_EQ(store.Load<std::int32_t>("Gun_Skin_Key_Namep9.damaged-1", 0), 7);
    EXPECT_EQ(store.Load<std::string>("Gun_Capture_Key_Namep9.damaged-1"), "p9_capture_1_2.png");
}

TEST_F(GunAsset, DefaultUnlockWinsOverTheStoredFlagAndStoresNothing) {
    gun->defaultUnlock = true;
    store.Save("Gun_IsUnlockp9", false);
    gun->Initialize();
    EXPECT_TRUE(gun->isUnlock);
    // The stored false is removed first, so that a key found after UnlockGun could only have been
    // written by that call.
    store.DeleteKey("Gun_IsUnlockp9");
    gun->UnlockGun();
    EXPECT_FALSE(store.HasKey("Gun_IsUnlockp9"));
}

TEST_F(GunAsset, UnlockGunStoresTheFlag) {
    gun->Initialize();
    gun->UnlockGun();
    EXPECT_TRUE(gun->isUnlock);
    EXPECT_TRUE(store.Load<bool>("Gun_IsUnlockp9", false));
    // A second object with the same key plays the part of the next start: it knows only what the
    // store holds.
    auto again = MakeTestGun({.key = "p9", .defaultUnlock = false});
    again->Initialize();
    EXPECT_TRUE(again->isUnlock);
}

TEST_F(GunAsset, AddSkinAppendsStoresAndMakesCurrentOnce) {
    gun->Initialize();
    gun->AddSkin("s1");
    gun->AddSkin("s2");
    EXPECT_EQ(gun->currentSkin, "s2");
    // Back to the base skin, so that a repeated AddSkin which still made "s1" current would be
    // noticed.
    gun->SaveCurrentSkin("p9");
    gun->AddSkin("s1");  // already listed: nothing at all changes
    EXPECT_EQ(gun->currentSkin, "p9");
    EXPECT_EQ(store.Load<std::vector<std::string>>("Gun_Skin_Key_Namep9"),
              (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(store.Load<std::string>("Current_Skin_Key_Namep9"), "p9");
}

TEST_F(GunAsset, RemoveSkinAlwaysFallsBackToTheBaseSkin) {
    DefaultSkinData gold;
    gold.skinName = "p9_gold";
    gun->defaultSkinDatas.push_back(gold);
    store.Save("Gun_Skin_Key_Namep9", std::vector<std::string>{"p9_gold", "mine"});
    store.Save("Current_Skin_Key_Namep9", "mine");
    gun->Initialize();
    // Initialize compares the stored names with the ready-made skins and marks those it finds as
    // unlocked.
    EXPECT_TRUE(gun->defaultSkinDatas[0].isUnlocked);

    gun->RemoveSkin("p9_gold");  // not the current one
    // "mine" was being worn and a different skin was removed, yet the gun still goes back to the
    // base skin. Removing a ready-made skin also locks it again.
    EXPECT_EQ(gun->currentSkin, "p9");
    EXPECT_FALSE(gun->defaultSkinDatas[0].isUnlocked);
    EXPECT_EQ(store.Load<std::vector<std::string>>("Gun_Skin_Key_Namep9"), std::vector<std::string>{"mine"});

    gun->SaveCurrentSkin("mine");
    // A name that is not listed leaves the list as it is but still resets the current skin, which
    // is why "mine" is put on again just before.
    gun->RemoveSkin("never-added");
    EXPECT_EQ(gun->skinNames, std::vector<std::string>{"mine"});
    EXPECT_EQ(store.Load<std::string>("Current_Skin_Key_Namep9"), "p9");
}

TEST_F(GunAsset, CapturesAreListedInOrderAndRemovedOnce) {
    gun->Initialize();
    gun->AddCapture("x.png");
    gun->AddCapture("y.png");
    gun->AddCapture("x.png");
    gun->RemoveCapture("x.png");
    // Unlike skins, captures may repeat. From x, y, x the removal takes the first match only,
    // which leaves y, x.
    EXPECT_EQ(gun->captureKeyNames, (std::vector<std::string>{"y.png", "x.png"}));
    EXPECT_EQ(store.Load<std::vector<std::string>>("Gun_Capture_Key_Namep9"),
              (std::vector<std::string>{"y.png", "x.png"}));
}

TEST_F(GunAsset, CreateKeyNameCountsTicksFromYearOne) {
    // 2024-03-01 12:00:00 UTC read in UTC is 638448912000000000 ticks after 0001-01-01.
    const auto instant =
        engine::UtcTime{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{12}};
    // The current clock is shared by the whole process, so it is kept here and put back below.
    const auto previous = engine::LocalClock::Current();
    engine::LocalClock::SetCurrent(std::make_shared<engine::LocalClock>(
        std::make_shared<engine::ManualWallClock>(instant), engine::TimeZone::Utc()));
    const std::string a = gun->CreateKeyName();
    const std::string b = gun->CreateKeyName();
    // Restored before the first ASSERT, which would return from the test on failure and leave the
    // fixed clock to later tests.
    engine::LocalClock::SetCurrent(previous);

    // A tick is 100 ns, so a day has 864000000000. The date lies 738945 days after the start,
    // which gives 638448480000000000, and the 12 hours add 432000000000. Both names carry this
    // count because the manual clock stands still; only the last number can differ, and the test
    // does not require that it does.
    const std::regex form("p9_capture_638448912000000000_([0-9]{1,3})\\.png");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(a, match, form)) << a;
    EXPECT_LE(std::stoi(match[1]), 998);
    EXPECT_TRUE(std::regex_match(b, form)) << b;
    // Making a name does not list it; that takes a call to AddCapture.
    EXPECT_TRUE(gun->captureKeyNames.empty());
}

// ---- ready-made skins ------------------------------------------------------------------------------

struct DefaultSkins : GunAsset {
    engine::Runtime world;
    GunVisualController* visual = nullptr;
    DefaultSkinData gold;

    void SetUp() override {
        gun->Initialize();
        visual = gun->pref.Instantiate()->GetComponent<GunVisualController>();
        visual->Initialize(gun, true);
        gold.skinName = "p9_gold";
        // Names and textures are parallel lists: the texture at an index belongs to the part name
        // at the same index.
        gold.partName = {"Grip"};
        gold.skinData = {PartTexture(7, 1)};
    }
    // Index 0 is Body and index 1 is Grip. The result refers to the live paint, so a test that
    // wants the state from before has to copy it.
    const engine::Texture2D& Paint(size_t part) const {
        return *visual->PaintableTextures()[part]->PaintTexture();
    }
};

TEST_F(DefaultSkins, FirstUseReplacesListedPartsSavesEveryPartAndUnlocks) {
    const engine::Texture2D bodyBefore = Paint(0);
    gun->UnlockDefaultSkin(gold, *visual);
    EXPECT_EQ(Paint(1), *gold.skinData[0]);
    EXPECT_EQ(Paint(0), bodyBefore);
    EXPECT_TRUE(gold.isUnlocked);
    EXPECT_EQ(gun->skinNames, std::vector<std::string>{"p9_gold"});
    EXPECT_EQ(gun->currentSkin, "p9_gold");
    auto& prefs = engine::PreferenceStore::Shared();
    // Body is saved too, although the skin does not list it: the stored skin holds the paint of
    // each part as it looks after the change.
    EXPECT_TRUE(prefs.HasKey("Bodyp9_gold"));
    EXPECT_TRUE(prefs.HasKey("Gripp9_gold"));
}

TEST_F(DefaultSkins, AnUnlockedSkinIsOnlyWornAgain) {
    // Set by hand without listing the skin, so the empty list and the absent preference key below
    // show that this path stores neither the name nor the paint.
    gold.isUnlocked = true;
    gun->UnlockDefaultSkin(gold, *visual);
    EXPECT_EQ(Paint(1), *gold.skinData[0]);
    EXPECT_EQ(gun->currentSkin, "p9_gold");
    EXPECT_TRUE(gun->skinNames.empty());
    EXPECT_FALSE(engine::PreferenceStore::Shared().HasKey("Gripp9_gold"));
}

TEST_F(DefaultSkins, ASkinTheStoreRefusesStaysLockedUnlistedAndNotCurrent) {
    struct Case {
        const char* name;
        std::string_view refusingFile;
    };
    engine::PreferenceStore::Shared();  // both store files are there to refuse
    for (const Case& c : {Case{"the paint refused", engine::PreferenceStore::kFileName},
                          Case{"the list refused", SaveStore::kFileName}}) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, since the skin worn must be the same after the refusal as
        // before it.
        const std::string worn = gun->currentSkin;
        {
            // The inner block confines the refusal to this one unlock; the retry at the end relies
            // on it being lifted.
            RefusedWrites refused(data.File(std::string(c.refusingFile)));
            engine::LogCapture log;
            gun->UnlockDefaultSkin(gold, *visual);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin p9_gold of p9 could not be"));
        }
        EXPECT_FALSE(gold.isUnlocked);
        EXPECT_TRUE(gun->skinNames.empty());
        EXPECT_EQ(gun->currentSkin, worn);
        // The store must agree with the fields in memory. In the second round the paint could be
        // written and only the list was refused, yet the skin still does not count as unlocked.
        EXPECT_TRUE(store.Load<std::vector<std::string>>(gun->AllSkinKeyName + "p9").empty());
        EXPECT_NE(store.Load<std::string>(gun->CurrentSkinName + "p9"), "p9_gold");
    }
    // Once the store takes writes again, the same unlock goes through.
    gun->UnlockDefaultSkin(gold, *visual);
    EXPECT_TRUE(gold.isUnlocked);
    EXPECT_EQ(gun->skinNames, std::vector<std::string>{"p9_gold"});
}

TEST_F(DefaultSkins, APartTheVisualLacksIsSkippedWithAWarning) {
    engine::LogCapture log;
    gold.partName = {"Scope", "Grip", "Body"};
    // Scope is paired with the first texture, Grip with the second, and Body, the third name, has
    // none left.
    gold.skinData = {PartTexture(9), PartTexture(8, 2)};  // Body has no texture
    const engine::Texture2D bodyBefore = Paint(0);
    gun->UnlockDefaultSkin(gold, *visual);
    // Skipping Scope does not shift the pairing: Grip still gets the texture at its own index, 1.
    EXPECT_EQ(Paint(1), *gold.skinData[1]);
    EXPECT_EQ(Paint(0), bodyBefore);
    // One warning for the part that the visual lacks and one for the part without a texture.
    // Neither keeps the skin from being unlocked.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(gold.isUnlocked);
}

}  // namespace
