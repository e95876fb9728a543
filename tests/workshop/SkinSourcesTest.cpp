/*
 * Checks how paint colours and stickers get unlocked and remembered, how a scene's manager makes
 * them available, and how the content loaders turn JSON and PNG files into assets. The unlock
 * tests run both asset kinds through one table of lambdas, and the shared save store is what links
 * separately built objects: initializing reads a flag, unlocking writes it, and a later object
 * sees it. The loader tests write real files into a scratch folder and count logged errors to show
 * how many entries were refused.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/workshop/SkinSources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/image/PngCodec.h"
#include "platform/inject/Container.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "tests/simulator/GunTestSupport.h"
#include "tests/support/Watchdog.h"
#include "workshop/CustomSkinSourceInstaller.h"
#include "workshop/CustomSkinSourceManager.h"
#include "workshop/PaintingColorSO.h"
#include "workshop/StickerSO.h"

using engine::SaveStore;

namespace {

// Colours and stickers unlock alike; each case runs on both kinds.
struct Kind {
    // Appears in failure messages, and in the ad test also in the asset name, which keeps the two
    // kinds' flags apart.
    const char* name;
    std::function<bool(const std::string& assetName, bool defaultUnlock)> initialize;  // isUnlock after it
    // Initializes before it unlocks, so an asset that is free by default is already unlocked when
    // the unlock is asked for.
    std::function<void(const std::string& assetName, bool defaultUnlock)> unlock;
};

// Each lambda builds a fresh asset, so its result can come only from the arguments and the store,
// not from an object left by an earlier call.
const Kind kKinds[] = {
    {"colour",
     [](const std::string& n, bool d) {
         PaintingColorSO c;
         c.name = n;
         c.defaultUnlock = d;
         c.Initialize();
         return c.isUnlock;
     },
     [](const std::string& n, bool d) {
         PaintingColorSO c;
         c.name = n;
         c.defaultUnlock = d;
         c.Initialize();
         c.UnlockColor();
     }},
    {"sticker",
     [](const std::string& n, bool d) {
         StickerSO s;
         s.name = n;
         s.defaultUnlock = d;
         s.Initialize();
         return s.isUnlock;
     },
     [](const std::string& n, bool d) {
         StickerSO s;
         s.name = n;
         s.defaultUnlock = d;
         s.Initialize();
         s.UnlockSticker();
     }},
};

struct Unlocks : ::testing::Test {
    DataFolder data;
    SaveStore& Store() const { return SaveStore::Shared(); }
};

TEST_F(Unlocks, FollowTheDefaultOrTheStoredFlag) {
    // Both kinds use the same keys in one store. That works because each pass saves the Free and
    // Earned flags anew, while Free2 and Locked are expected to stay absent.
    for (const Kind& kind : kKinds) {
        // Free by design: unlocked, and the store is neither read nor written.
        Store().Save("UnlockSaveKeyFree", false);
        // The false saved above would lock the asset if it were consulted, so true here shows that
        // the default wins.
        EXPECT_TRUE(kind.initialize("Free", true)) << kind.name;
        // Uses a second name because the test itself stored a flag for Free; with that name,
        // HasKey could not tell a write by the unlock from the setup.
        kind.unlock("Free2", true);
        EXPECT_FALSE(Store().HasKey("UnlockSaveKeyFree2")) << kind.name;
        // No flag: locked.
        EXPECT_FALSE(kind.initialize("Locked", false)) << kind.name;
        // Looking up a missing flag must not create one.
        EXPECT_FALSE(Store().HasKey("UnlockSaveKeyLocked")) << kind.name;
        // A stored flag, as an earlier unlock left it.
        Store().Save("UnlockSaveKeyEarned", true);
        EXPECT_TRUE(kind.initialize("Earned", false)) << kind.name;
    }
}

TEST_F(Unlocks, AnAdUnlockIsStoredAndHoldsInLaterRuns) {
    for (const Kind& kind : kKinds) {
        // Without the kind in the name, the sticker pass would find the flag the colour pass
        // stored and succeed even if its own unlock did nothing.
        const std::string name = std::string("Ad_") + kind.name;
        kind.unlock(name, false);
        // The fallback is false, so a missing key fails the check just as a stored false does.
        EXPECT_TRUE(Store().Load<bool>("UnlockSaveKey" + name, false)) << kind.name;
        EXPECT_TRUE(kind.initialize(name, false)) << kind.name;
        // A later run: the store read back from disk.
        Store().Close();
        EXPECT_TRUE(kind.initialize(name, false)) << kind.name;
    }
}

// The key is made of the prefix and the asset's name, without its kind, so both assets here map to
// UnlockSaveKeyTwin.
TEST_F(Unlocks, AColourAndAStickerOfOneNameShareTheFlag) {
    PaintingColorSO color;
    color.name = "Twin";
    StickerSO sticker;
    sticker.name = "Twin";
    color.Initialize();
    sticker.Initialize();
    // Shows that no flag exists at the start, so the unlock seen at the end must come from the
    // colour.
    ASSERT_FALSE(sticker.isUnlock);
    color.UnlockColor();
    EXPECT_FALSE(sticker.isUnlock);  // until it initializes again
    sticker.Initialize();
    EXPECT_TRUE(sticker.isUnlock);
}

TEST_F(Unlocks, UnlockingTwiceWritesOnce) {
    PaintingColorSO color;
    color.name = "Once";
    color.Initialize();
    color.UnlockColor();
    // Had a second unlock written, it would put the flag back.
    Store().Save("UnlockSaveKeyOnce", false);
    // The object was unlocked by the first call while the store now says false, so the two
    // disagree on purpose.
    color.UnlockColor();
    // The fallback is true, so only a stored false passes; a missing key would fail.
    EXPECT_FALSE(Store().Load<bool>("UnlockSaveKeyOnce", true));
}

TEST_F(Unlocks, AnAssetsOwnPrefixNamesItsFlag) {
    StickerSO sticker;
    sticker.name = "Star";
    // This is a prefix, not the whole key: with the name Star the flag becomes Promo_Star. It is
    // set before Initialize so that the read there can already use it.
    sticker.UnlockSaveKey = "Promo_";
    sticker.Initialize();
    sticker.UnlockSticker();
    EXPECT_TRUE(Store().HasKey("Promo_Star"));
    EXPECT_FALSE(Store().HasKey("UnlockSaveKeyStar"));
}

// ---- the manager -----------------------------------------------------------------------------------------

class PanelProbe : public engine::Component {
  public:
    // Both fields start at the value the test rejects, so a probe whose Awake never ran is caught.
    bool sawLists = false;
    bool sawUnlocked = true;

  protected:
    void Awake() override {
        // As a panel does when it wakes: the lists are there, the unlock state is not loaded yet.
        const auto manager = CustomSkinSourceManager::Instance;
        sawLists = manager && manager->PaintingColorSOs().size() == 2 && manager->StickerSOs().size() == 1;
        // Index 1 is the colour with a stored unlock and no free default, so false means that it
        // has not been initialized yet, not that it is locked.
        sawUnlocked = manager && manager->PaintingColorSOs()[1]->isUnlock;
    }
};

TEST_F(Unlocks, TheManagerLoadsEveryAssetOnItsFirstFrameAfterTheScenesWakes) {
    engine::Runtime world;
    Store().Save("UnlockSaveKeyBlue", true);
    Store().Save("UnlockSaveKeyHeart", true);
    auto red = std::make_shared<PaintingColorSO>();
    red->name = "Red";
    red->defaultUnlock = true;
    auto blue = std::make_shared<PaintingColorSO>();
    blue->name = "Blue";
    auto heart = std::make_shared<StickerSO>();
    heart->name = "Heart";
    PanelProbe* probe = nullptr;
    {
        // The lists are assigned after AddComponent, so the wakes have to wait until the batch
        // closes; otherwise the probe would find the manager's lists empty.
        engine::World::Batch batch(world);
        auto& manager = engine::GameObject::Create("Sources").AddComponent<CustomSkinSourceManager>();
        manager.paintingColorSOs = {red, blue};
        manager.stickerSOs = {heart};
        probe = &engine::GameObject::Create("ColorPanel").AddComponent<PanelProbe>();
    }
    // Checked before the first step, when the wakes have run but no frame has.
    EXPECT_TRUE(probe->sawLists);
    EXPECT_FALSE(probe->sawUnlocked);
    world.Step(1.0f / 64);
    // Red is unlocked by its default, blue and heart by their stored flags, so both routes are
    // covered.
    EXPECT_TRUE(red->isUnlock);
    EXPECT_TRUE(blue->isUnlock);
    EXPECT_TRUE(heart->isUnlock);

    // A second manager removes itself.
    auto& second = engine::GameObject::Create("Sources2").AddComponent<CustomSkinSourceManager>();
    // The removal needs a frame to take effect. Afterwards the reference belongs to a removed
    // component, so the checks look objects up by name instead.
    world.Step(1.0f / 64);
    EXPECT_EQ(CustomSkinSourceManager::Instance.get(),
              &*engine::GameObject::Find("Sources")->GetComponent<CustomSkinSourceManager>());
    (void)second;
    EXPECT_EQ(engine::GameObject::Find("Sources2"), nullptr);
}

TEST(SkinSourceInstaller, BindsTheRecordAsOneSharedInstance) {
    CustomSkinSourceInstaller installer;
    installer.customSkinSource.paintingColorSOs = {std::make_shared<PaintingColorSO>()};
    engine::inject::Container container;
    installer.InstallBindings(container);
    // Equal addresses show that the container hands out the installer's own member and not a copy,
    // so the installer must outlive every use of the resolved pointer.
    EXPECT_EQ(container.Resolve<CustomSkinSource>(), &installer.customSkinSource);
}

// ---- the game's colours and stickers
// -----------------------------------------------------------------------

TEST(SkinContent, FirstColourAndStickerAreFreeTheOthersWaitForAnAd) {
    const auto& colors = content::PaintingColors();
    const auto& stickers = content::Stickers();
    // The lower bounds leave room for more content and keep the loops below from passing on empty
    // lists.
    ASSERT_GE(colors.size(), 8u);
    ASSERT_GE(stickers.size(), 6u);
    EXPECT_TRUE(content::CheckSkinSources(colors, stickers).empty());
    for (size_t i = 0; i < colors.size(); ++i) {
        // Comparing with i == 0 checks both sides at once: the first is free and no later one is.
        EXPECT_EQ(colors[i]->defaultUnlock, i == 0) << colors[i]->name;
        EXPECT_EQ(colors[i]->unlockBy, GameResourceType::Ads);
        EXPECT_EQ(colors[i]->color.a, 1.0f) << colors[i]->name;
    }
    for (size_t i = 0; i < stickers.size(); ++i) {
        EXPECT_EQ(stickers[i]->defaultUnlock, i == 0) << stickers[i]->name;
        // Stops the test here on a missing icon, since the next line dereferences it.
        ASSERT_TRUE(stickers[i]->icon) << stickers[i]->name;
        const auto& picture = *stickers[i]->icon->Texture();
        EXPECT_EQ(picture.Width(), 128);
        // A sticker is a shape on a clear ground: its corners are transparent and its middle is not.
        EXPECT_EQ(picture.GetPixel32(0, 0).a, 0) << stickers[i]->name;
        // Indices on a 128-pixel side run from 0 to 127, so this is the corner opposite (0, 0),
        // and 128 / 2 = 64 gives the middle.
        EXPECT_EQ(picture.GetPixel32(127, 127).a, 0) << stickers[i]->name;
        EXPECT_EQ(picture.GetPixel32(64, 64).a, 255) << stickers[i]->name;
    }
}

struct ScratchFiles : ::testing::Test {
    DataFolder folder;
    engine::LogCapture log;

    // The name may include a subfolder, as stickers/text.png does, so the parent folders are
    // created first.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto path = folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // a loader opens the path.
        std::ofstream(path) << text;
        return path;
    }
    void WritePicture(const std::string& name) const {
        const auto png = engine::EncodePng(engine::Texture2D(4, 4, {1, 2, 3, 255}));
        std::filesystem::create_directories(folder.Path() / "stickers");
        // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends in text
        // files.
        std::ofstream(folder.Path() / "stickers" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
};

TEST_F(ScratchFiles, StickersWithoutAUsablePictureAreLeftOut) {
    WritePicture("good.png");
    Write("outside.png", "");
    Write("stickers/text.png", "not a picture");
    // Picture names are resolved in the stickers folder beside the JSON, so good.png means
    // stickers/good.png. The empty and the absent name both point at that good picture, which
    // leaves the name as the only reason to refuse them.
    const auto file = Write("stickers.json", R"({"stickers": [
        {"name": "Good", "file": "good.png", "defaultUnlock": true},
        {"name": "Escapes", "file": "../outside.png"},
        {"name": "Absolute", "file": "/etc/passwd"},
        {"name": "Missing", "file": "missing.png"},
        {"name": "Text", "file": "text.png"},
        {"name": "", "file": "good.png"},
        {"file": "good.png"},
        "nonsense"
    ]})");
    const auto stickers = content::LoadStickers(file);
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_EQ(stickers[0]->name, "Good");
    EXPECT_TRUE(stickers[0]->defaultUnlock);
    EXPECT_EQ(stickers[0]->icon->Texture()->Width(), 4);
    // Eight entries less the one kept gives seven, one error for each entry refused.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7u);
}

TEST_F(ScratchFiles, ColoursThatCannotBeReadAreLeftOut) {
    const auto file = Write("colors.json", R"({"colors": [
        {"name": "Red", "color": "#ff000080"},
        {"name": "Green", "color": "#00ff00", "defaultUnlock": "yes"},
        {"name": "Bad", "color": "red"},
        {"color": "#000000"},
        {"name": "NoColour"}
    ]})");
    const auto colors = content::LoadPaintingColors(file);
    ASSERT_EQ(colors.size(), 2u);
    // The fourth pair of digits is alpha: hex 80 is 128, hence 128 / 255. The six-digit colour
    // below has no such pair and gets alpha 1.
    EXPECT_EQ(colors[0]->color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(colors[1]->color, (engine::Color{0, 1, 0, 1}));
    // Only a JSON true makes an asset free.
    EXPECT_FALSE(colors[1]->defaultUnlock);
    // Five entries less two kept gives three. The count is taken before the loads below, which may
    // log errors of their own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(content::LoadPaintingColors(folder.Path() / "absent.json").empty());
    // The object is never closed, so parsing fails and the result is an empty list.
    EXPECT_TRUE(content::LoadPaintingColors(Write("broken.json", "{")).empty());
    // A FIFO in a file's place is refused at once; an ordinary open would wait for a writer.
    const auto fifo = folder.Path() / "fifo.json";
    // Mode 0600 lets the owner read the FIFO, so a refusal is not simply a lack of permission.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FinishesWithin(std::chrono::seconds(10), "reading colours from a FIFO",
                   [&] { EXPECT_TRUE(content::LoadPaintingColors(fifo).empty()); });
}

// Names must differ even between the kinds because a colour and a sticker of one name share an
// unlock flag.
TEST(SkinContentCheck, NamesAreDistinctAcrossColoursAndStickers) {
    auto color = std::make_shared<PaintingColorSO>();
    color->name = "Twin";
    auto sticker = std::make_shared<StickerSO>();
    sticker->name = "Twin";
    // Two stickers yield two faults of their own: the named one has no icon and the other is null.
    // The clash of names makes the third.
    const auto faults = content::CheckSkinSources({color}, {sticker, nullptr});
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("Twin is used twice"), std::string::npos);
    EXPECT_NE(faults[1].find("has no picture"), std::string::npos);
    EXPECT_NE(faults[2].find("empty sticker"), std::string::npos);
}

}  // namespace
