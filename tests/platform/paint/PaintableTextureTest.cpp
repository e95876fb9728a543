/*
 * Checks how a part's paint is created, changed, stored and finally seen through a camera.
 * Activation gives the part its own texture and material; saving takes the pixels through PNG and
 * Base64 into a preference store under the caller's key, and loading follows the same path
 * backwards. A part has to be activated first, since an inactive one neither saves nor loads. To
 * tell what is on disk from what is only in memory, the checks open a second store on the same
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PaintScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/image/RenderTexture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for every test, so each starts with its own folder, store and
// world.
class PaintableTextureTest : public ::testing::Test {
  protected:
    // Declaration order matters: the store's initialiser calls folder.Path(), so the folder must
    // be constructed first. Destruction runs in reverse, so the folder also outlives the store and
    // the world.
    ScratchFolder folder;
    PreferenceStore store{folder.Path()};
    World world;
};

TEST_F(PaintableTextureTest, ActivationShowsTheAuthoredTextureTintedInThePartsOwnMaterial) {
    const TexturePtr authored = Pattern(4, 2);
    const MaterialPtr shared = SharedMaterial(authored);
    PaintableTexture& part = MakePart("Body", shared);
    PaintableTexture& twin = MakePart("Twin", shared);  // a second copy of the same template
    // The tint is set before Activate because activation is what multiplies it into the paint.
    // Halving green alone lets the loop below tell a tinted channel from untouched ones.
    part.color = {1, 0.5f, 1, 1};
    part.Activate();

    ASSERT_TRUE(part.IsActivated());
    const Texture2D& paint = *part.PaintTexture();
    ASSERT_EQ(paint.Width(), 4);
    ASSERT_EQ(paint.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color32 a = authored->GetPixel32(x, y), p = paint.GetPixel32(x, y);
            EXPECT_EQ(p.r, a.r);
            // Half of an 8-bit value rounds upwards: 255 gives (255 + 1) / 2 = 128, and 100 gives
            // 101 / 2 = 50 in integer division.
            EXPECT_EQ(p.g, (a.g + 1) / 2);
            EXPECT_EQ(p.a, a.a);
        }
    }
    const auto* renderer = part.gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), part.PaintTexture());
    EXPECT_EQ(shared->mainTexture(), authored) << "the template's material is untouched";
    // The twin is never activated, so it must still hold the very same material object; a change
    // written into the shared one would show on both parts.
    EXPECT_EQ(twin.gameObject().GetComponent<MeshRenderer>()->sharedMaterial(), shared);

    const TexturePtr before = part.PaintTexture();
    part.Activate();
    // Compares pointers, not pixels: a second Activate must not even swap in an equal texture, or
    // strokes painted so far would be lost.
    EXPECT_EQ(part.PaintTexture(), before) << "activating again keeps the paint";
}

TEST_F(PaintableTextureTest, AuthoredSizeAndPlainColour) {
    PaintableTexture& sized = MakePart("Sized", SharedMaterial(Pattern(4, 4)));
    // A width and height set before activation win over the 4 by 4 size of the material's texture.
    sized.width = 16;
    sized.height = 8;
    sized.Activate();
    EXPECT_EQ(sized.PaintTexture()->Width(), 16);
    EXPECT_EQ(sized.PaintTexture()->Height(), 8);

    // This material has no texture to take a size or pixels from, so the paint falls back to the
    // default side and is filled with the tint alone: {0, 1, 0, 1} becomes 0, 255, 0, 255.
    PaintableTexture& plain = MakePart("Plain", std::make_shared<Material>());
    plain.color = {0, 1, 0, 1};
    plain.Activate();
    EXPECT_EQ(plain.PaintTexture()->Width(), PaintableTexture::kDefaultSide);
    EXPECT_EQ(plain.PaintTexture()->GetPixel32(7, 300), (Color32{0, 255, 0, 255}));
}

// The stored form other code and older saves depend on: the key is the name exactly, the value is
// Base64 (standard alphabet, padded, one line) of a PNG of the paint, and it is on disk once saved.
TEST_F(PaintableTextureTest, StoredTextIsBase64OfAPngOfThePaintUnderTheExactKey) {
    PaintableTexture& part = MakePart("Slide", SharedMaterial(Pattern(7, 5)));
    part.Activate();
    const std::string key = std::string("Slide") + "painting_key";
    ASSERT_TRUE(part.SaveToPrefs(key, store));
    EXPECT_FALSE(store.HasUnsavedChanges()) << "a save is committed at once";

    // Reads with a literal instead of the variable, so a prefix, suffix or changed case added to
    // the key while saving would be noticed.
    const std::string text = store.GetString("Slidepainting_key");
    EXPECT_EQ(text, Base64Encode(*EncodePng(*part.PaintTexture())));
    // Padded Base64 turns every 3 bytes, or the shorter rest at the end, into 4 characters.
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    })) << "one line of the standard alphabet";
    const auto png = Base64Decode(text);
    ASSERT_TRUE(png);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus the complete header chunk of 25, so the indexed reads
    // below stay in range. Width and height are big-endian 4-byte numbers, which puts their low
    // bytes at 19 and 23.
    ASSERT_GE(png->size(), 33u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png->begin()));
    // Header: width 7, height 5, 8 bits, colour type 6 (RGBA).
    EXPECT_EQ((*png)[19], 7);
    EXPECT_EQ((*png)[23], 5);
    EXPECT_EQ((*png)[24], 8);
    EXPECT_EQ((*png)[25], 6);
    const auto decoded = DecodePng(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, *part.PaintTexture());

    // Another store on the same folder reads it from disk.
    PreferenceStore reader(folder.Path());
    EXPECT_EQ(reader.GetString(key), text);
}

TEST_F(PaintableTextureTest, SavedPaintLoadsBackAtItsOwnSize) {
    PaintableTexture& source = MakePart("Grip", SharedMaterial(Pattern(8, 4, 3)));
    source.Activate();
    ASSERT_TRUE(source.SaveToPrefs("Gripskin_1", store));

    PaintableTexture& target = MakePart("Grip2", SharedMaterial(Pattern(16, 16)));
    target.Activate();
    // Keeps the texture object from before the load, to compare identity afterwards although the
    // size changes from 16 by 16 to 8 by 4.
    const TexturePtr shown = target.PaintTexture();
    EXPECT_EQ(target.LoadFromPrefs("Gripskin_1", store), PaintableTexture::LoadResult::Loaded);
    EXPECT_EQ(*target.PaintTexture(), *source.PaintTexture());
    EXPECT_EQ(target.PaintTexture(), shown) << "replaced in place: the material shows the loaded picture";
    EXPECT_EQ(target.gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), shown);

    // The loaded picture must not become the new authored state: clearing returns to the part's
    // own 16 by 16 pattern.
    target.ClearToAuthored();
    EXPECT_EQ(*target.PaintTexture(), *Pattern(16, 16)) << "clearing goes back to the authored size and look";
}

TEST_F(PaintableTextureTest, SeveralPartsWrittenTogetherEachLoadBackUnderTheirOwnKey) {
    // More parts than most machines have threads, of several sizes, one of them never activated; the
    // first two large enough to be encoded in several strips, which the workers share out.
    std::vector<PaintableTexture*> parts;
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        // Parts 0 and 1 are 1024 by 1100 and 1024 by 1000; the others are small, for example 6 by
        // 5 for part 2 and 43 by 7 for part 39.
        const int width = i < 2 ? 1024 : 4 + i, height = i < 2 ? 1100 - 100 * i : 3 + i % 5;
        parts.push_back(&MakePart("Part" + std::to_string(i),
                                  SharedMaterial(Pattern(width, height, static_cast<std::uint8_t>(i)))));
        if (i != 7) parts.back()->Activate();
        // Keys pair with parts by index, so the part that is never activated gets one too; leaving
        // it out would shift every later pair.
        keys.push_back("Partskin_" + std::to_string(i));
    }
    keys[9].clear();
    // A vector of plain pointers doesn't convert to a vector of pointers to const, hence the copy.
    const std::vector<const PaintableTexture*> written(parts.begin(), parts.end());
    // Of 40 pairs two are skipped, part 7 for being inactive and part 9 for its empty key, and the
    // rest are still written.
    EXPECT_EQ(PaintableTexture::WriteAllToPrefs(written, keys, store), 38);
    ASSERT_TRUE(store.Save());

    for (int i = 0; i < 40; ++i) {
        // Readers start at 2 by 2, a size none of the written parts has, so a load that did
        // nothing could not pass the comparison.
        PaintableTexture& reader = MakePart("Reader" + std::to_string(i), SharedMaterial(Pattern(2, 2)));
        reader.Activate();
        const auto result = reader.LoadFromPrefs(keys[static_cast<size_t>(i)], store);
        if (i == 7 || i == 9) {
            EXPECT_NE(result, PaintableTexture::LoadResult::Loaded) << i;
            continue;
        }
        ASSERT_EQ(result, PaintableTexture::LoadResult::Loaded) << i;
        const Texture2D& paint = *parts[static_cast<size_t>(i)]->PaintTexture();
        EXPECT_EQ(*reader.PaintTexture(), paint) << i;
        // The text from the joint write must equal that of a single encode, character for
        // character, however the work was divided among threads.
        EXPECT_EQ(store.GetString(keys[static_cast<size_t>(i)]), Base64Encode(*EncodePng(paint))) << i;
    }
}

// A write of paint that has not changed since the part's last write repeats that write's text; each of
// these changes, made between writes, must reach the store all the same.
TEST_F(PaintableTextureTest, EveryChangeOfThePaintReachesTheStoreBetweenWrites) {
    PaintableTexture& part = MakePart("Barrel", SharedMaterial(Pattern(24, 16, 3)));
    part.Activate();
    // A copy by value, so painting into the part's texture below leaves it unchanged for the last
    // entry.
    const Texture2D authored = *part.PaintTexture();
    // The entries run in order on one part, each starting from the paint the previous one left, so
    // reordering them changes what is covered.
    const struct {
        const char* change;
        std::function<void(PaintableTexture&)> make;
    } changes[] = {
        {"none", [](PaintableTexture&) {}},
        {"one texel painted in place",
         [](PaintableTexture& p) {
             // Writes straight into the texture without telling the part, so a repeated text can't
             // be justified by the lack of a notification. In a 24 by 16 picture (23, 15) is the
             // last texel.
             p.PaintTexture()->SetPixel32(23, 15, Color32{1, 2, 3, 4});
         }},
        {"back to the authored paint", [](PaintableTexture& p) { p.ClearToAuthored(); }},
        {"a picture of the same size", [](PaintableTexture& p) { p.Replace(*Pattern(24, 16, 9)); }},
        {"the same pixels cut into other rows",
         [](PaintableTexture& p) {
             // 24 × 16 and 16 × 24 are both 384 texels, so the pixel data stays identical and only
             // the dimensions differ. Comparing pixels alone would wrongly repeat the earlier
             // text.
             Texture2D turned(16, 24);
             std::copy(p.PaintTexture()->Pixels().begin(), p.PaintTexture()->Pixels().end(),
                       turned.Pixels().begin());
             p.Replace(turned);
         }},
        {"loaded from PNG data", [&](PaintableTexture& p) { p.LoadFromPngData(*EncodePng(authored)); }},
    };
    for (const auto& [change, make] : changes) {
        make(part);
        ASSERT_TRUE(part.SaveToPrefs("Barrelskin", store)) << change;
        const auto decoded = DecodePng(*Base64Decode(store.GetString("Barrelskin")));
        ASSERT_TRUE(decoded) << change;
        EXPECT_EQ(*decoded, *part.PaintTexture()) << change;
        EXPECT_EQ(store.GetString("Barrelskin"), Base64Encode(*EncodePng(*part.PaintTexture()))) << change;
    }
}

TEST_F(PaintableTextureTest, MissingOrDamagedTextLeavesThePaintAsItWas) {
    const auto png = *EncodePng(*Pattern(4, 4));
    const std::string good = Base64Encode(png);
    // Half of the file still begins with the PNG signature, so this case gets past a signature
    // check and has to be caught further in.
    const std::vector<std::uint8_t> cut(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    struct Case {
        const char* name;
        // Separates a key that does not exist from one holding an empty string; both must be
        // reported as Absent.
        bool store;
        std::string text;
        PaintableTexture::LoadResult expected;
    };
    // The damaged entries break at different stages: characters outside the alphabet, a newline
    // inside otherwise good text, valid Base64 of bytes that are no PNG, and a PNG that ends
    // early.
    const Case cases[] = {
        {"absent", false, "", PaintableTexture::LoadResult::Absent},
        {"empty", true, "", PaintableTexture::LoadResult::Absent},
        {"not Base64", true, "@@@@", PaintableTexture::LoadResult::Damaged},
        {"line breaks", true, good.substr(0, 8) + "\n" + good.substr(8),
         PaintableTexture::LoadResult::Damaged},
        {"not a PNG", true, Base64Encode(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}),
         PaintableTexture::LoadResult::Damaged},
        {"cut short", true, Base64Encode(cut), PaintableTexture::LoadResult::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        // Lives for one iteration, so the warnings counted below belong to this case alone.
        LogCapture log;
        PaintableTexture& part = MakePart("Mag", SharedMaterial(Pattern(6, 6, 9)));
        part.Activate();
        const Texture2D before = *part.PaintTexture();
        if (c.store) store.SetString("Magbroken", c.text);
        EXPECT_EQ(part.LoadFromPrefs("Magbroken", store), c.expected);
        EXPECT_EQ(*part.PaintTexture(), before);
        // Having nothing stored is an ordinary situation and stays silent; damaged text gives
        // exactly one warning, which must name the key.
        EXPECT_EQ(log.Count(LogLevel::Warning),
                  c.expected == PaintableTexture::LoadResult::Damaged ? 1u : 0u);
        if (c.expected == PaintableTexture::LoadResult::Damaged) EXPECT_TRUE(log.Contains("\"Magbroken\""));
        store.DeleteKey("Magbroken");
    }
}

TEST_F(PaintableTextureTest, NothingIsWrittenForAnInactivePartOrAnEmptyKey) {
    PaintableTexture& part = MakePart("Body", SharedMaterial(Pattern(2, 2)));
    EXPECT_FALSE(part.SaveToPrefs("Bodyskin", store));
    EXPECT_FALSE(store.HasKey("Bodyskin"));
    // A valid picture is put under the key, so the Inactive result can only come from the part's
    // state and not from missing or damaged text.
    store.SetString("Bodyskin", Base64Encode(*EncodePng(*Pattern(3, 3))));
    EXPECT_EQ(part.LoadFromPrefs("Bodyskin", store), PaintableTexture::LoadResult::Inactive);
    EXPECT_FALSE(part.IsActivated());
    part.Activate();
    // The part is active by now, which leaves the empty key as the reason for the refusal.
    EXPECT_FALSE(part.SaveToPrefs("", store));
    EXPECT_FALSE(store.HasKey(""));
}

// Deleting a skin removes its keys without a commit; the next save of anything commits the removal too.
TEST_F(PaintableTextureTest, DeleteRemovesTheKeyAndReachesTheDiskWithTheNextCommit) {
    PaintableTexture& a = MakePart("A", SharedMaterial(Pattern(2, 2)));
    PaintableTexture& b = MakePart("B", SharedMaterial(Pattern(3, 3)));
    a.Activate();
    b.Activate();
    ASSERT_TRUE(a.SaveToPrefs("Apainting_key", store));
    ASSERT_TRUE(b.SaveToPrefs("Bpainting_key", store));
    // A second key of the same part, to show that deletion goes by exact key and not by part or
    // prefix.
    ASSERT_TRUE(a.SaveToPrefs("Aother", store));
    PaintableTexture::DeleteFromPrefs("Apainting_key", store);
    PaintableTexture::DeleteFromPrefs("Bpainting_key", store);
    EXPECT_FALSE(store.HasKey("Apainting_key"));
    EXPECT_FALSE(store.HasKey("Bpainting_key"));
    EXPECT_TRUE(store.HasKey("Aother"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The temporary store reads the folder afresh, so it sees the last committed state while the
    // fixture's store already has the removal in memory.
    EXPECT_TRUE(PreferenceStore(folder.Path()).HasKey("Apainting_key")) << "not yet on disk";
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferenceStore(folder.Path()).HasKey("Apainting_key"));
}

TEST_F(PaintableTextureTest, OnlyPaintStepsRaiseTheModifiedEvent) {
    PaintableTexture& part = MakePart("Body", SharedMaterial(Pattern(4, 4)));
    std::vector<bool> raised;
    // Subscribes before Activate, so an event raised by activation itself would be recorded as
    // well.
    part.OnModified.Subscribe([&](bool preview) { raised.push_back(preview); });
    part.Activate();
    ASSERT_TRUE(part.SaveToPrefs("Bodyx", store));
    part.Replace(*Pattern(2, 2), {1, 0, 0, 1});
    part.ClearToAuthored();
    EXPECT_EQ(part.LoadFromPrefs("Bodyx", store), PaintableTexture::LoadResult::Loaded);
    EXPECT_TRUE(raised.empty());
    // Called without an argument it reports false, a finished step; passing true marks a preview.
    part.NotifyModified();
    part.NotifyModified(true);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(PaintableTextureTest, ReplaceTintsAndTakesThePicturesSize) {
    PaintableTexture& part = MakePart("Body", SharedMaterial(Pattern(4, 4)));
    part.Activate();
    // The tint multiplies channel by channel: red 200 × 0.5 = 100, green and blue stay 100 and 50,
    // and alpha 255 × 0.5 = 127.5 rounds to 128.
    part.Replace(Texture2D(3, 2, {200, 100, 50, 255}), {0.5f, 1, 1, 0.5f});
    EXPECT_EQ(part.PaintTexture()->Width(), 3);
    EXPECT_EQ(part.PaintTexture()->GetPixel32(2, 1), (Color32{100, 100, 50, 128}));
    part.Replace(Texture2D());
    EXPECT_EQ(part.PaintTexture()->Width(), 3) << "an empty picture changes nothing";
}

TEST_F(PaintableTextureTest, SharedStoreFollowsTheDataPath) {
    // The data path is global to the process, so it is remembered here and put back at the end for
    // the tests that run afterwards.
    const std::string previous = Application::PersistentDataPath();
    Application::SetPersistentDataPath((folder.Path() / "data").string());
    PaintableTexture& part = MakePart("Body", SharedMaterial(Pattern(2, 2)));
    part.Activate();
    // Without a store argument the shared store is used; the next line finds the key under the new
    // data path.
    ASSERT_TRUE(part.SaveToPrefs("Bodyshared"));
    EXPECT_TRUE(PreferenceStore(folder.Path() / "data").HasKey("Bodyshared"));
    EXPECT_EQ(part.LoadFromPrefs("Bodyshared"), PaintableTexture::LoadResult::Loaded);
    PaintableTexture::DeleteFromPrefs("Bodyshared");
    // Commits the removal while the data path still points into the scratch folder, so this has to
    // come before the path is restored.
    PreferenceStore::Shared().Save();
    Application::SetPersistentDataPath(previous);
}

// What a brush does, end to end: the texel under the pointer is changed and the next picture of the
// camera shows it under the pointer.
TEST_F(PaintableTextureTest, PaintAtTheHitTexelShowsUnderThePointer) {
    auto& camObject = GameObject::Create("Camera");
    camObject.transform().SetPosition({0, 0, -3});
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
    PaintableTexture& part =
        MakePart("Body", SharedMaterial(std::make_shared<Texture2D>(32, 32, Color32{90, 90, 90, 255})),
                 MeshPrimitives::Box({1, 1, 1}));
    part.gameObject().transform().SetEulerAngles({15, 30, 0});
    part.gameObject().AddComponent<MeshCollider>();
    part.Activate();
    // Set after activation because the part then has its own material; before that, the change
    // would go to the shared one. Point filtering shows texels unblended.
    part.gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->filter = FilterMode::Point;

    // The centre of pixel (30, 33), the same pixel that is read back from the rendered picture at
    // the end.
    const Vec3 pointer{30.5f, 33.5f, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(pointer), hit));
    ASSERT_EQ(hit.gameObject(), &part.gameObject());
    Texture2D& paint = *part.PaintTexture();
    // Texture coordinates run from 0 to 1, so scaling by the size and truncating gives the texel:
    // 0.4 × 32 = 12.8 lands in texel 12.
    const int tx = static_cast<int>(hit.textureCoord.x * static_cast<float>(paint.Width()));
    const int ty = static_cast<int>(hit.textureCoord.y * static_cast<float>(paint.Height()));
    // Paints a 3 by 3 block, so the pixel still comes out red if the ray and the renderer disagree
    // by one texel.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) paint.SetPixel32(tx + dx, ty + dy, {255, 0, 0, 255});
    part.NotifyModified();
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(camera.targetTexture()->ColorBuffer().GetPixel32(30, 33), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(camera.targetTexture()->ColorBuffer().GetPixel32(50, 50).r, 49) << "background beyond the part";
}

}  // namespace
