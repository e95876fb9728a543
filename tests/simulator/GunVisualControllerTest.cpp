/*
 * Checks how a gun visual keeps painted skins: strokes go into the live part textures, SaveSkin()
 * writes them to the preference store as one value per part, and LoadSkin() reads them back. The
 * fixture instantiates one visual from a two-part gun, and tests compare its live textures with
 * copies taken earlier or with what a second store reads from the same folder. The gun's list of
 * skins matters too, since a texture missing from a listed skin is handled differently from a skin
 * that nobody listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GunTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "simulator/GunVisualController.h"

using namespace guntest;
using engine::PreferenceStore;
using engine::Texture2D;

namespace {

struct Visual : ::testing::Test {
    // Declared before the runtime, so the folder object is constructed first and destroyed after
    // it.
    DataFolder data;
    engine::Runtime world;
    std::shared_ptr<GunSO> gun = MakeTestGun({.key = "g", .parts = {"A", "B"}});
    GunVisualController* visual = nullptr;
    PreferenceStore& prefs = PreferenceStore::Shared();

    void SetUp() override {
        gun->Initialize();
        visual = gun->pref.Instantiate()->GetComponent<GunVisualController>();
        visual->Initialize(gun, true);
    }
    // at() throws for an index past the last part instead of reading out of bounds. The visual
    // must have been initialized, since that binds the parts.
    engine::PaintableTexture& Part(size_t i) const { return *visual->PaintableTextures().at(i); }
    Texture2D& Paint(size_t i) const { return *Part(i).PaintTexture(); }
    // A stroke as a paint tool makes it.
    void Stroke(size_t i, engine::Color32 color) {
        // Fill() changes the pixels and NotifyModified() reports the change, which is what raises
        // the visual's two modified flags.
        Paint(i).Fill(color);
        Part(i).NotifyModified(false);
    }
};

TEST_F(Visual, BindsThePartsInHierarchyOrderAndActivatesThem) {
    ASSERT_EQ(visual->PaintableTextures().size(), 2u);
    EXPECT_EQ(Part(0).gameObject().name(), "A");
    EXPECT_EQ(Part(1).gameObject().name(), "B");
    EXPECT_TRUE(Part(0).IsActivated());
    EXPECT_EQ(visual->Source(), gun);
}

TEST_F(Visual, ASkinIsStoredAsOneBase64PngPerPartUnderPartNamePlusSkinName) {
    Stroke(0, {255, 0, 0, 255});
    // Half-transparent on purpose: the comparison of decoded pictures below then covers alpha as
    // well as colour.
    Stroke(1, {0, 0, 255, 128});
    visual->SaveSkin("painting_key");

    // Another connection to the same file: each part's value is on disk once the save returns.
    PreferenceStore disk(data.path());
    for (size_t i = 0; i < 2; ++i) {
        const std::string key = std::string(i == 0 ? "A" : "B") + "painting_key";
        const std::string text = disk.GetString(key);
        const auto png = engine::EncodePng(Paint(i));
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(text, engine::Base64Encode(*png)) << key;
        // The value is one unbroken run of Base64, with no line wrapping.
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        const auto bytes = engine::Base64Decode(text);
        ASSERT_TRUE(bytes.has_value());
        const auto picture = engine::DecodePng(*bytes);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(*picture, Paint(i));
    }
    // The key is the part name directly followed by the skin name, as in "Apainting_key". Neither
    // the bare skin name nor a form with an underscore between the two may appear.
    EXPECT_FALSE(disk.HasKey("painting_key"));
    EXPECT_FALSE(disk.HasKey("A_painting_key"));
}

TEST_F(Visual, DeletingASkinRemovesExactlyItsKeys) {
    visual->SaveSkin("painting_key");
    visual->SaveSkin("other");
    visual->DeleteSkin("painting_key");
    EXPECT_FALSE(prefs.HasKey("Apainting_key"));
    EXPECT_FALSE(prefs.HasKey("Bpainting_key"));
    EXPECT_TRUE(prefs.HasKey("Aother"));
    EXPECT_TRUE(prefs.HasKey("Bother"));
}

TEST_F(Visual, LoadingBringsBackTheSavedPaint) {
    Stroke(0, {1, 2, 3, 255});
    // A copy by value, because ClearAll() and LoadSkin() change the live texture that Paint()
    // refers to.
    const Texture2D painted = Paint(0);
    visual->SaveSkin("s");
    visual->ClearAll();
    // Shows that clearing really changed the picture. Without it the last check would pass even if
    // loading did nothing.
    EXPECT_NE(Paint(0), painted);
    visual->LoadSkin("s");
    EXPECT_EQ(Paint(0), painted);
}

TEST_F(Visual, AStoredPictureOfAnotherSizeReplacesThePaintUntinted) {
    const Texture2D small(3, 5, {9, 8, 7, 255});
    // Written straight into the store for B alone. The skin is not in the gun's list, and the 3 x
    // 5 picture must replace the 8 x 8 texture with its own size and colours.
    prefs.SetString("Bbig", engine::Base64Encode(*engine::EncodePng(small)));
    visual->LoadSkin("big");
    EXPECT_EQ(Paint(1), small);
}

TEST_F(Visual, ASkinWithNothingStoredLeavesEveryPartAsItWas) {
    Stroke(0, {5, 5, 5, 255});
    const Texture2D a = Paint(0), b = Paint(1);
    // This name is not in the gun's skin list, so missing values leave the paint alone. For a
    // listed skin the missing part goes back to its unpainted look instead.
    visual->LoadSkin("never-saved");
    EXPECT_EQ(Paint(0), a);
    EXPECT_EQ(Paint(1), b);
}

TEST_F(Visual, AListedSkinMissingAPartsTextureShowsThatPartUnpaintedWithAWarning) {
    Stroke(0, {10, 20, 30, 255});
    Stroke(1, {40, 50, 60, 255});
    ASSERT_TRUE(gun->AddPaintedSkin("s", *visual));
    const Texture2D savedB = Paint(1);
    prefs.DeleteKey("As");  // lost, as an older game's kill could lose it
    ASSERT_TRUE(prefs.Save());
    visual->ClearAll();
    const Texture2D authoredA = Paint(0);
    // Paints A once more, so that its texture differs from both the saved and the authored
    // picture. Only a real reset to the authored look can then satisfy the check after loading.
    Stroke(0, {70, 80, 90, 255});

    engine::LogCapture log;
    visual->LoadSkin("s");
    EXPECT_EQ(Paint(0), authoredA) << "not the paint of the skin shown before";
    EXPECT_EQ(Paint(1), savedB);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin s of g has no texture for A; shown unpainted"));

    // The same when the gun's current skin is bound.
    auto* copy = gun->pref.Instantiate()->GetComponent<GunVisualController>();
    // Forgets the first warning, so the last check can only be met by one logged while the copy
    // binds. AddPaintedSkin() made "s" the current skin, which is why Initialize() loads it.
    log.Clear();
    copy->Initialize(gun, true);
    EXPECT_EQ(*copy->PaintableTextures()[0]->PaintTexture(), authoredA);
    EXPECT_EQ(*copy->PaintableTextures()[1]->PaintTexture(), savedB);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin s of g has no texture for A"));
}

TEST_F(Visual, APaintedSkinIsStoredBeforeItIsListed) {
    Stroke(0, {1, 1, 1, 255});
    // The textures are on disk by the time the list names the skin: a second connection sees both.
    ASSERT_TRUE(gun->AddPaintedSkin("mine", *visual));
    PreferenceStore disk(data.path());
    EXPECT_TRUE(disk.HasKey("Amine") && disk.HasKey("Bmine"));
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::vector<std::string>>("Gun_Skin_Key_Name" + gun->keyName),
              std::vector<std::string>{"mine"});
    EXPECT_EQ(gun->currentSkin, "mine");
    // A skin that cannot be stored is not listed.
    engine::PreferenceStore::Shared().Close();
    // A plain file now stands where the folder was, so the store cannot write below that path.
    // AddPaintedSkin() must then return false, log an error and leave the list as it was.
    std::filesystem::remove_all(data.path());
    std::ofstream(data.path()) << "a file where the data folder was";
    engine::LogCapture log;
    EXPECT_FALSE(gun->AddPaintedSkin("lost", *visual));
    EXPECT_EQ(gun->skinNames, std::vector<std::string>{"mine"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin lost of g could not be stored"));
    // Puts a directory back at the path, which held one before the test swapped it for a file.
    std::filesystem::remove(data.path());
    std::filesystem::create_directory(data.path());
}

struct DamageCase {
    const char* name;
    std::string stored;
};

class DamagedSkin : public Visual, public ::testing::WithParamInterface<DamageCase> {};

// B is repainted after the save, so its live picture differs from both the saved and the authored
// one. The check on keptB therefore proves that a damaged value leaves the part untouched, while A
// still loads from its good value. One warning, naming the key "Bs", is expected.
TEST_P(DamagedSkin, LeavesThatPartAndLoadsTheRestWithAWarning) {
    Stroke(0, {10, 20, 30, 255});
    Stroke(1, {40, 50, 60, 255});
    visual->SaveSkin("s");
    const Texture2D savedA = Paint(0);
    visual->ClearAll();
    Stroke(1, {70, 80, 90, 255});
    const Texture2D keptB = Paint(1);
    prefs.SetString("Bs", GetParam().stored);

    engine::LogCapture log;
    visual->LoadSkin("s");
    EXPECT_EQ(Paint(0), savedA);
    EXPECT_EQ(Paint(1), keptB);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Bs\""));
}

// The cases fail at different depths: text that is no Base64, valid Base64 whose six bytes are no
// PNG, and a real PNG cut to half its length. The lambda at the end turns the case name into the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Visual, DamagedSkin,
    ::testing::Values(DamageCase{"NotBase64", "@@not base64@@"},
                      DamageCase{"Base64OfNoPng", engine::Base64Encode(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6})},
                      DamageCase{"TruncatedPng",
                                 [] {
                                     auto png = *engine::EncodePng(Texture2D(4, 4, {1, 1, 1, 255}));
                                     png.resize(png.size() / 2);
                                     return engine::Base64Encode(png);
                                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Visual, BindingLoadsTheCurrentSkinAndClearsBothFlags) {
    Stroke(0, {200, 1, 1, 255});
    const Texture2D painted = Paint(0);
    visual->SaveSkin("mine");
    // Makes "mine" current without adding it to the list of skins; binding needs no more than that
    // to load it.
    gun->SaveCurrentSkin("mine");

    auto* copy = gun->pref.Instantiate()->GetComponent<GunVisualController>();
    copy->Initialize(gun, true);
    EXPECT_EQ(*copy->PaintableTextures()[0]->PaintTexture(), painted);
    EXPECT_FALSE(copy->Modified());
    EXPECT_FALSE(copy->StateModify());

    auto* plain = gun->pref.Instantiate()->GetComponent<GunVisualController>();
    // With false as the second argument the current skin is not loaded, so the part does not show
    // the saved paint.
    plain->Initialize(gun, false);
    EXPECT_NE(*plain->PaintableTextures()[0]->PaintTexture(), painted);
}

TEST_F(Visual, PaintSetsBothFlagsAndEachOperationClearsItsOwn) {
    struct Step {
        const char* what;
        std::function<void()> run;
        bool modified;
        bool stateModify;
    };
    // The steps run in order on one visual, and each starts with the flags the one before left.
    // Painting raises both flags; saving lowers only StateModify(), completing lowers Modified(),
    // and rebinding lowers both. Clearing and loading change the picture but leave Modified()
    // raised.
    const std::vector<Step> steps = {
        {"paint",
         [&] {
             Stroke(0, {1, 1, 1, 255});
         },
         true, true},
        {"save", [&] { visual->SaveSkin("s"); }, true, false},
        {"paint",
         [&] {
             Stroke(1, {2, 2, 2, 255});
         },
         true, true},
        {"clear", [&] { visual->ClearAll(); }, true, false},
        {"load", [&] { visual->LoadSkin("s"); }, true, false},
        {"complete", [&] { visual->CompleteSkin(); }, false, false},
        {"preview stroke", [&] { Part(0).NotifyModified(true); }, true, true},
        {"rebind", [&] { visual->LoadCurrentSkin(false); }, false, false},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(visual->Modified(), step.modified) << step.what;
        EXPECT_EQ(visual->StateModify(), step.stateModify) << step.what;
    }
}

}  // namespace
