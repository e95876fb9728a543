/*
 * Plays the painting scene's snapshot feature in a booted game: a tap takes a picture, a preview
 * shows it, and its buttons keep it, discard it, save it to the gallery or share it. The tests
 * compare the preview's picture with what reaches the gun's list of names, the save store and the
 * traced platform calls. A shot has to come before the preview's buttons are tapped, and the world
 * is run on between steps so that animations can finish. A separate fixture checks the white flash
 * of the shooting scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/NativeAdsUI.h"
#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/image/PngCodec.h"
#include "platform/sharing/Sharing.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "simulator/GunSourceManager.h"
#include "simulator/ShootAnimation.h"
#include "tests/support/RefusedWrites.h"
#include "tests/ui/BootedGame.h"
#include "workshop/ScreenshotUIController.h"

namespace {

// The painting scene with the first gun, its tutorial done, and interstitials switched off remotely.
class Snapshot : public BootedGame {
  public:
    void SetUp() override {
        // The remote value and the stored flag are in place before the base class boots the game,
        // so they are there whenever it first reads them.
        UseRemote({{"inter_ad_on_off", false}});
        engine::SaveStore::Shared().Save("Complete_Tut", true);
        BootedGame::SetUp();
        // The gun source manager exists only once the game has booted, so the gun is fetched after
        // the base SetUp.
        gun = GunSourceManager::Instance->CurrentGun();
        ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
    }
    void TearDown() override {
        // The resolution is static state that outlives a test, so a changed width would carry over
        // into the next one.
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        BootedGame::TearDown();
    }

    // Looks the preview up anew and dereferences it unchecked, so the painting scene must be open.
    ScreenshotUIController& Preview() {
        return *engine::GameObject::Find("ScreenshotCanvas")->GetComponent<ScreenshotUIController>();
    }
    // Takes a snapshot and lets the preview's flash and shrink run out.
    void Shoot() {
        Tap("SnapshotButton");
        world->RunFor(1);
    }
    // Returns a copy, so names taken before a tap do not change with the gun's list.
    std::vector<std::string> Pictures() const { return gun->captureKeyNames; }
    static bool Active(const std::string& path) {
        // A missing object counts as inactive, and so does one under an inactive parent.
        const engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    // The stored picture's sides.
    static std::pair<int, int> StoredSides(const std::string& name) {
        const auto png = engine::SaveStore::Shared().LoadImage(name);
        // The results keep two failures apart: {0, 0} means that no picture is stored under the
        // name, {-1, -1} that its bytes do not decode.
        if (!png) return {0, 0};
        const auto image = engine::DecodePng(*png);
        return image ? std::pair{image->Width(), image->Height()} : std::pair{-1, -1};
    }

    std::shared_ptr<GunSO> gun;
};

TEST_F(Snapshot, ThePreviewShowsARenderOfThePaintedGunAndKeepsItAtHalfSize) {
    Shoot();
    EXPECT_EQ(AnalyticsCount("btn_custom_snapshot"), 1);
    ScreenshotUIController& preview = Preview();
    ASSERT_TRUE(preview.cropImage);
    EXPECT_EQ(preview.cropImage->Width(), 1080);
    EXPECT_EQ(preview.cropImage->Height(), 1920);
    // The gun stands in the middle of the picture: its centre differs from the cleared corner.
    EXPECT_NE(preview.cropImage->GetPixel32(540, 960), preview.cropImage->GetPixel32(0, 0));
    EXPECT_TRUE(preview.buttonHolder->activeSelf());
    EXPECT_TRUE(log.Contains("Capture finally"));

    Tap("SnapshotKeepButton");
    ASSERT_EQ(Pictures().size(), 1u);
    // Half of 1080 x 1920 is 540 x 960. Only the stored copy shrinks; the preview's picture keeps
    // its full size.
    EXPECT_EQ(StoredSides(Pictures()[0]), (std::pair{540, 960}));
    EXPECT_EQ(
        engine::SaveStore::Shared().Load<std::vector<std::string>>("Gun_Capture_Key_Name" + gun->keyName, {}),
        Pictures());
    // Gives the closing animation time to finish before the holder is checked.
    world->RunFor(0.5);
    EXPECT_FALSE(preview.imageHolder->activeSelf());
    EXPECT_TRUE(preview.cropImage) << "keeping leaves the picture on the preview";
}

TEST_F(Snapshot, TwoKeptSnapshotsAreListedInTheOrderTaken) {
    Shoot();
    Tap("SnapshotKeepButton");
    ASSERT_EQ(Pictures().size(), 1u);
    const std::string first = Pictures()[0];
    // Lets the preview close first, so that the next tap reaches the snapshot button.
    world->RunFor(0.5);
    Shoot();
    Tap("SnapshotKeepButton");
    ASSERT_EQ(Pictures().size(), 2u);
    EXPECT_EQ(Pictures()[0], first) << "the first one taken comes first";
    EXPECT_NE(Pictures()[1], first);
    EXPECT_TRUE(Pictures()[1].starts_with(gun->keyName + "_capture_"));
    EXPECT_EQ(
        engine::SaveStore::Shared().Load<std::vector<std::string>>("Gun_Capture_Key_Name" + gun->keyName, {}),
        Pictures())
        << "stored in the same order";
}

TEST_F(Snapshot, DiscardingAddsNoPicture) {
    Shoot();
    Tap("SnapshotCloseButton");
    world->RunFor(0.5);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FALSE(Preview().imageHolder->activeSelf());
}

TEST_F(Snapshot, AScreenOneWiderKeepsTheTruncatedHalf) {
    // 1081 / 2 is 540.5, which truncates to 540; rounding up would store a picture 541 wide.
    engine::Screen::SetResolution(1081, 1920);
    Shoot();
    Tap("SnapshotKeepButton");
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(StoredSides(Pictures()[0]), (std::pair{540, 960}));
}

TEST_F(Snapshot, TheGalleryAndTheShareSheetGetTheFullPictureUnderTheGamesNames) {
    Shoot();
    // Taken before the taps, so it stands for the picture as it was shown.
    const std::string hash = engine::PictureHash(*Preview().cropImage);
    Tap("SnapshotGalleryButton");
    Tap("SnapshotShareButton");
    world->RunFrames(2);
    const auto saved = trace.Of("gallery", "save");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["file"], "SaveImageCrop");
    EXPECT_EQ(saved[0]["album"], "Ozmira Studio/Gun Simulator") << "the game's own default album";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "The album"));
    EXPECT_EQ(saved[0]["width"], 1080);
    // An equal hash means that the gallery received the preview's own pixels, not the halved copy
    // that keeping stores.
    EXPECT_EQ(saved[0]["hash"], hash);
    const auto shared = trace.Of("share", "open");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["file"], "Image.png");
    EXPECT_EQ(shared[0]["subject"], "This is my picture!!!");
    EXPECT_TRUE(shared[0]["text"].get<std::string>().ends_with("/store/apps/details?id=com.example.gunsim"));
    EXPECT_EQ(AnalyticsCount("btn_lib_save"), 1);
    EXPECT_EQ(AnalyticsCount("btn_lib_share"), 1);
    // Saving and sharing do not keep the picture, so the gun still lists none.
    EXPECT_TRUE(Pictures().empty());
}

// The preview blocks the native-ad views' clicks while it is up; each way out lifts that one block.
TEST_F(Snapshot, ThePreviewsNativeAdBlockIsLiftedOnEachWayOut) {
    auto& native = engine::GameObject::Create("NativeView").AddComponent<NativeAdsUI>();
    world->RunFrames(1);
    // Both ways out run in one scene, so a block left behind by the first pass would show up as a
    // count of 2 in the second.
    for (const char* way : {"SnapshotCloseButton", "SnapshotKeepButton"}) {
        SCOPED_TRACE(way);
        Shoot();
        EXPECT_EQ(native.OpenBlocks(), 1);
        Tap("SnapshotGalleryButton");
        world->RunFor(0.5);
        EXPECT_EQ(native.OpenBlocks(), 1) << "the gallery leaves the preview up";
        Tap(way);
        world->RunFor(0.5);
        EXPECT_EQ(native.OpenBlocks(), 0);
        EXPECT_FALSE(native.currentBlock);
    }
}

// A picture that cannot be encoded keeps no name: the library would list a picture with no file (a
// write the store refuses is the next test's).
TEST_F(Snapshot, APictureThatCannotBeEncodedIsNotListed) {
    Shoot();
    // A texture with no pixels replaces the picture after the shot, so the capture succeeds and
    // only the encoding fails.
    Preview().cropImage = std::make_shared<engine::Texture2D>();
    Tap("SnapshotKeepButton");
    EXPECT_TRUE(Pictures().empty());
}

// The store refuses the picture's file (a file stands where the picture folder goes) or the list that
// names it: the picture stays on show with the not-saved notice, the gun lists nothing, and a keep
// once the store takes writes again goes through.
TEST_F(Snapshot, APictureTheStoreRefusesStaysOnShowAndSaysItWasNotSaved) {
    const std::filesystem::path pictures = data.Path() / engine::SaveStore::kPictureFolderName;
    // The first pass blocks the picture's file, the second the file that holds the list of names.
    for (const bool listRefused : {false, true}) {
        SCOPED_TRACE(listRefused ? "the list refused" : "the file refused");
        Shoot();
        {
            // Empty in the first pass; in the second, the refusal ends with this scope, before the
            // retry below.
            std::optional<RefusedWrites> refusedList;
            if (listRefused) {
                refusedList.emplace(data.File(std::string(engine::SaveStore::kFileName)));
            } else {
                // A folder cannot be opened as a file, so it has to go before the plain file can
                // take its place.
                std::filesystem::remove_all(pictures);
                std::ofstream(pictures) << "not a folder";
            }
            Tap("SnapshotKeepButton");
            world->RunFrames(2);
            // Clears the way for the picture folder, without which the second keep would fail too.
            if (!listRefused) std::filesystem::remove(pictures);
        }
        // Both the gun's list and the stored one must be empty: a name added before the refusal
        // has to be taken back.
        EXPECT_TRUE(Pictures().empty());
        EXPECT_TRUE(engine::SaveStore::Shared()
                        .Load<std::vector<std::string>>("Gun_Capture_Key_Name" + gun->keyName, {})
                        .empty());
        EXPECT_TRUE(Active("NotSavedNotice"));
        world->RunFor(0.5);
        // A successful keep hides the preview within this half second, so a preview still active
        // is not merely one that is slow to close.
        EXPECT_TRUE(Preview().imageHolder->activeSelf()) << "the picture is still on show";
        EXPECT_TRUE(Preview().buttonHolder->activeSelf());
        Tap("SnapshotKeepButton");
        world->RunFor(0.5);
        EXPECT_EQ(Pictures().size(), 1u);
        EXPECT_FALSE(Preview().imageHolder->activeSelf());
        // Empties the list again; otherwise the next pass would start with one picture and fail
        // its checks for none.
        gun->RemoveCapture(Pictures().front());
    }
}

}  // namespace

namespace {

class ShotFlash : public BootedGame {};

TEST_F(ShotFlash, EachShotRestartsTheFlashAtFullWhite) {
    ASSERT_TRUE(Open(GameConfig::GUN_SIMULATOR_SCENE));
    auto* flash = engine::GameObject::Find("FlashScreen")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(flash->color().a, 0);
    ShootAnimation::OnShoot.Raise();
    // By now the fade is under way but not over, so alpha lies strictly between 0 and 1.
    world->RunFor(0.07);
    const float fading = flash->color().a;
    EXPECT_LT(fading, 1);
    EXPECT_GT(fading, 0);
    ShootAnimation::OnShoot.Raise();
    EXPECT_EQ(flash->color().a, 1) << "the second shot starts at full white";
    // Shorter than the fade's delay, which by the check above ends before 0.07 s. An old fade
    // still running would already have lowered alpha.
    world->RunFor(0.03);
    EXPECT_EQ(flash->color().a, 1) << "the old fade was killed; the new one waits its delay";
    world->RunFor(0.2);
    EXPECT_EQ(flash->color().a, 0);
}

}  // namespace
