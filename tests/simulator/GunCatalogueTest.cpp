/*
 * Tests the gun catalogue from three sides: the game's own gun files are loaded and examined, the
 * catalogue check is fed small catalogues spoiled in one place each, and the loader is run on
 * temporary folders with broken or absent files. The first group loads once into a static list
 * that its tests read and that is cleared at the end of the suite. The other groups build their
 * own guns, so they do not depend on the game's files, apart from the loading test that copies one
 * pistol as its good example.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "GunTestSupport.h"
#include "content/guns/GunCatalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/Runtime.h"
#include "simulator/GunVisualController.h"
#include "simulator/MagazinePart.h"
#include "simulator/MuzzleVfx.h"

using namespace guntest;
using Guns = std::vector<std::shared_ptr<GunSO>>;

namespace {

// getenv gives null when the variable is unset, and then the folder named by the content library
// is used. With the variable set, the files are read straight from that source tree.
std::filesystem::path SourceGunFolder() {
    const char* root = std::getenv("GUNSIM_SOURCE_DIR");
    return root ? std::filesystem::path(root) / "content" / "guns" : content::GunCatalogueFolder();
}

// The catalogue's pattern textures, icons included: each must have been painted, and a picture left as
// allocated is all transparent black, which no recipe makes.
std::vector<const engine::Texture2D*> PatternTexturesOf(const GunSO& gun) {
    // The pointers are borrowed from the gun's own textures, so they may be used only while the
    // gun is alive.
    std::vector<const engine::Texture2D*> textures;
    if (gun.icon) textures.push_back(gun.icon->Texture().get());
    for (const DefaultSkinData& skin : gun.defaultSkinDatas) {
        if (skin.skinIcon) textures.push_back(skin.skinIcon->Texture().get());
        for (const auto& texture : skin.skinData) textures.push_back(texture.get());
    }
    return textures;
}

// One pixel that differs from the default colour is enough. A texture without pixels counts as
// unpainted, since any_of is false on an empty range.
bool IsPainted(const engine::Texture2D& texture) {
    return std::any_of(texture.Pixels().begin(), texture.Pixels().end(),
                       [](engine::Color32 c) { return c != engine::Color32{}; });
}

struct GameCatalogue : ::testing::Test {
    static inline Guns guns;
    static void SetUpTestSuite() {
        // A gun that fails to load is logged as an error and left out of the list. Without the
        // count below, the tests would pass on a catalogue that had quietly become shorter.
        engine::LogCapture log;
        guns = content::LoadGunCatalogue(SourceGunFolder());
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    // Frees the guns while the program is still running normally. Left to static destruction, they
    // could outlive other static objects that they use, as the order across source files is not
    // fixed.
    static void TearDownTestSuite() { guns.clear(); }
    size_t CountIf(const std::function<bool(const GunSO&)>& f) const {
        return static_cast<size_t>(
            std::count_if(guns.begin(), guns.end(), [&](const auto& g) { return f(*g); }));
    }
};

TEST_F(GameCatalogue, IsSound) {
    EXPECT_GE(guns.size(), 5u);
    const auto faults = content::CheckGunCatalogue(guns);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Nearly every line asks for at least one gun of a kind, so guns can be added freely, while
// removing the last gun of a kind fails here.
TEST_F(GameCatalogue, CoversWhatTheSimulatorOffers) {
    for (ShootMode mode : {ShootMode::Singer, ShootMode::Auto, ShootMode::Burst, ShootMode::Shake})
        EXPECT_GE(CountIf([&](const GunSO& g) { return g.HaveShootMode(mode); }), 1u) << ToString(mode);
    EXPECT_GE(CountIf([](const GunSO& g) { return g.shootModes.front() == ShootMode::Shake; }), 1u);
    EXPECT_GE(CountIf([](const GunSO& g) {
                  return g.shootModes.size() == 2 && g.HaveShootMode(ShootMode::Singer) &&
                         g.HaveShootMode(ShootMode::Auto);
              }),
              1u);
    EXPECT_GE(CountIf([](const GunSO& g) { return g.shootDelay > g.shootTime; }), 1u);
    // The gun manager goes to index 0 on its first frame without looking at the lock, so the first
    // gun has to be one that is unlocked from the start.
    EXPECT_TRUE(guns.front()->defaultUnlock);
    EXPECT_GE(CountIf([](const GunSO& g) { return !g.defaultUnlock; }), 1u);
}

TEST_F(GameCatalogue, EveryGunHasItsIconSoundsAndSkins) {
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun->keyName);
        EXPECT_FALSE(gun->visualName.empty());
        ASSERT_TRUE(gun->icon.has_value());
        // A set drops repeated names, so a size of 6 after the loop proves that the six sounds use
        // six different clips.
        std::set<std::string> clips;
        for (const SoundPtr& sound : {gun->reloadSound, gun->shootEmty, gun->shoot, gun->shootDis,
                                      gun->magazineClipout, gun->magazineClipin}) {
            ASSERT_TRUE(sound && sound->clip);
            // Looking the name up must lead back to this very clip, so another clip registered
            // under the same name would show.
            EXPECT_EQ(engine::AudioClips::Find(sound->clip->name()), sound->clip);
            EXPECT_GT(sound->clip->length(), 0);
            clips.insert(sound->clip->name());
        }
        EXPECT_EQ(clips.size(), 6u);
        ASSERT_FALSE(gun->defaultSkinDatas.empty());
        for (const DefaultSkinData& skin : gun->defaultSkinDatas) {
            EXPECT_TRUE(skin.skinIcon.has_value()) << skin.skinName;
            EXPECT_FALSE(skin.partName.empty()) << skin.skinName;
        }
        for (const engine::Texture2D* texture : PatternTexturesOf(*gun)) EXPECT_TRUE(IsPainted(*texture));
    }
}

TEST_F(GameCatalogue, EveryVisualHasPaintablePartsAMuzzleAndAllButOneAMagazine) {
    // The world has to exist before a visual is instantiated. The copies gather in it, but each is
    // searched only through its own children, so the guns do not mix.
    engine::Runtime world;
    size_t withoutMagazine = 0;
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun->keyName);
        engine::GameObject* copy = gun->pref.Instantiate();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->GetComponent<GunVisualController>(), nullptr);
        const auto parts = copy->GetComponentsInChildren<engine::PaintableTexture>();
        ASSERT_GE(parts.size(), 3u);
        std::set<std::string> names;
        for (const engine::PaintableTexture* part : parts) {
            names.insert(part->gameObject().name());
            const auto* filter = part->gameObject().GetComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter && filter->sharedMesh());
            const auto& mesh = *filter->sharedMesh();
            EXPECT_GT(mesh.triangleCount(), 0);
            // Paint lands on a part through its texture coordinates, so there has to be one for
            // each vertex.
            EXPECT_EQ(static_cast<int>(mesh.uv().size()), mesh.vertexCount());
            ASSERT_TRUE(part->texture);
            EXPECT_FALSE(part->texture->Empty());
        }
        // Skins address a part by its name, and saved paint is stored under part name plus skin
        // name, as in "Bodyp9_gold". Two parts of one name would share that key.
        EXPECT_EQ(names.size(), parts.size()) << "part names must be unique";
        // A skin part that the visual lacks is only skipped with a warning when the skin is put
        // on, so a misspelt name has to be caught here.
        for (const DefaultSkinData& skin : gun->defaultSkinDatas)
            for (const std::string& part : skin.partName)
                EXPECT_TRUE(names.count(part)) << skin.skinName << " " << part;
        const auto* muzzle = copy->GetComponentInChildren<MuzzleVfx>();
        ASSERT_NE(muzzle, nullptr);
        ASSERT_TRUE(muzzle->parHolder);
        EXPECT_FALSE(muzzle->parHolder->GetComponentsInChildren<engine::ParticleSystem>().empty());
        const auto magazines = copy->GetComponentsInChildren<MagazinePart>();
        EXPECT_LE(magazines.size(), 1u);
        if (magazines.empty()) ++withoutMagazine;
    }
    // An exact count: a further gun without a magazine part means changing this number as well as
    // the test's name.
    EXPECT_EQ(withoutMagazine, 1u);
}

// ---- the check itself ------------------------------------------------------------------------------

struct Fault {
    const char* name;
    // Damages a sound catalogue in place; the text in the next field is a piece of the message
    // expected for it.
    std::function<void(Guns&)> spoil;
    const char* reported;
};

class CatalogueCheck : public ::testing::TestWithParam<Fault> {
  protected:
    // The three keys cover letters, digits, a hyphen and an underscore, which a usable key may
    // contain. Each skin is named after its gun, so no key or skin name occurs twice until a case
    // makes it so.
    static Guns SoundCatalogue() {
        Guns guns;
        for (const char* key : {"alpha", "beta-2", "gamma_3"}) {
            auto gun = MakeTestGun({.key = key});
            DefaultSkinData skin;
            skin.skinName = std::string(key) + "_gold";
            skin.partName = {"Body"};
            skin.skinData = {PartTexture(1)};
            gun->defaultSkinDatas.push_back(skin);
            guns.push_back(gun);
        }
        return guns;
    }
};

TEST_P(CatalogueCheck, ReportsTheFault) {
    Guns guns = SoundCatalogue();
    // Checked before the damage, so that the fault found afterwards can only come from the
    // spoiling step.
    ASSERT_TRUE(content::CheckGunCatalogue(guns).empty());
    GetParam().spoil(guns);
    const auto faults = content::CheckGunCatalogue(guns);
    // Exactly one fault, so a case must not set off a second report. Renaming beta-2 to alpha, for
    // example, leaves the skins alpha_gold and beta-2_gold distinct, and only the key is reported.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(GetParam().reported), std::string::npos) << faults[0];
}

// The long key shows why length matters: a picture name adds up to 35 characters to the key
// ("_capture_", 18 digits, "_", 3 digits, ".png"), so 230 letters become 265, above the 255 that
// common file systems allow.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueCheck,
    ::testing::Values(
        Fault{"Slash", [](Guns& g) { g[0]->keyName = "a/b"; }, "not safe"},
        Fault{"DotDot", [](Guns& g) { g[0]->keyName = ".."; }, "not safe"},
        Fault{"Space", [](Guns& g) { g[0]->keyName = "a b"; }, "not safe"},
        Fault{"Empty", [](Guns& g) { g[0]->keyName = ""; }, "not safe"},
        Fault{"TooLongForAPictureName", [](Guns& g) { g[0]->keyName = std::string(230, 'k'); }, "not safe"},
        Fault{"SameKeyTwice", [](Guns& g) { g[1]->keyName = "alpha"; }, "used twice"},
        Fault{"SkinNameOfAnotherGun", [](Guns& g) { g[2]->defaultSkinDatas[0].skinName = "alpha_gold"; },
              "also a skin of alpha"},
        Fault{"SkinNamedAsAGun", [](Guns& g) { g[1]->defaultSkinDatas[0].skinName = "gamma_3"; },
              "has the name of a gun"},
        Fault{"NoBullet", [](Guns& g) { g[1]->bulletAmount = 0; }, "no bullet"},
        Fault{"NoMode", [](Guns& g) { g[2]->shootModes.clear(); }, "no shoot mode"},
        Fault{"SkinWithoutTexture", [](Guns& g) { g[0]->defaultSkinDatas[0].skinData.clear(); },
              "lacks a texture"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- loading ---------------------------------------------------------------------------------------

TEST(CatalogueLoading, ABrokenGunIsLeftOutAndTheRestLoads) {
    DataFolder folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
    };
    std::ifstream source(SourceGunFolder() / "pistol_p9.json");
    // Copied under its own name, because the file name and the keyName inside have to agree;
    // wrongkey.json below breaks just that rule.
    write("pistol_p9.json", std::string(std::istreambuf_iterator<char>(source), {}));
    write("broken.json", "{\"keyName\": \"broken\", ");
    write("wrongkey.json", "{\"keyName\": \"other\"}");
    // Fails at its last skin, once its icon, parts and other skins have been read.
    std::ifstream again(SourceGunFolder() / "pistol_p9.json");
    nlohmann::json late = nlohmann::json::parse(again);
    late["keyName"] = "late";
    late["defaultSkins"].back()["parts"]["NoSuchPart"] = {{"pattern", "solid"}};
    write("late.json", late.dump());
    // The good pistol stands after four bad entries and before two more, so a failure must neither
    // stop the loading nor harm a gun read later. One name has no file at all, and "late" is
    // listed twice.
    write("catalogue.json",
          R"({"guns": ["broken", "../pistol_p9", "late", "missing", "pistol_p9", "wrongkey", "late"]})");

    engine::LogCapture log;
    const Guns guns = content::LoadGunCatalogue(folder.Path());
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]->keyName, "pistol_p9");
    // The failed "late" gun was made from the same recipes just before, so this shows that its
    // failure did not leave the pistol with unpainted textures.
    for (const engine::Texture2D* texture : PatternTexturesOf(*guns[0])) EXPECT_TRUE(IsPainted(*texture));
    // Seven entries less the one that loads leave six, which fits one error for each rejected
    // entry, the repeated "late" included.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "../pistol_p9 is not a usable key name"));
}

TEST(CatalogueLoading, NoCatalogueFileGivesAnEmptyCatalogue) {
    DataFolder folder;
    engine::LogCapture log;
    // Without the index file the loader returns an empty list and logs one error instead of
    // throwing.
    EXPECT_TRUE(content::LoadGunCatalogue(folder.Path()).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
