/*
 * Drives the booted game's home scene through simulated taps and checks the picture library of the
 * current gun. A test usually stores solid-colour pictures on the gun first, then opens the
 * library, taps buttons by object name or path and lets world time run before looking at the
 * result. Pictures are told apart by their red value, which ties a page on screen to the call that
 * stored it. Other checks read the analytics counts, the log and the traced gallery and share
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/image/PngCodec.h"
#include "platform/settings/Settings.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Image.h"
#include "simulator/GunSourceManager.h"
#include "tests/support/ClickSound.h"
#include "tests/ui/BootedGame.h"
#include "workshop/LibraryScrollerController.h"

namespace {

// The home scene's library for the first gun, with interstitials switched off remotely.
class Library : public BootedGame {
  public:
    void SetUp() override {
        // The remote values are set before the base SetUp boots the game. The gun is read after
        // it, since the catalogue instance is dereferenced without a null check.
        UseRemote({{"inter_ad_on_off", false}});
        BootedGame::SetUp();
        gun = GunSourceManager::Instance->CurrentGun();
    }

    // Keeps a 54 x 96 picture of one colour for the gun, as the snapshot preview does.
    std::string Keep(std::uint8_t red) {
        // The red value is part of the file name, so 200 gives a name ending in
        // "_capture_200.png". Pictures within one test need different reds to get files of their
        // own.
        const std::string name = gun->keyName + "_capture_" + std::to_string(red) + ".png";
        const auto png = engine::EncodePng(engine::Texture2D(54, 96, {red, 0, 0, 255}));
        // The && keeps an empty encode result from being dereferenced. EXPECT is used because
        // gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(png && engine::SaveStore::Shared().SaveImage(name, *png));
        gun->AddCapture(name);
        return name;
    }
    void OpenLibrary() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
        Tap("LibraryButton");
        world->RunFor(0.5);
    }
    LibraryScrollerController& Controller() {
        // Needs the window object to exist, so call it after OpenLibrary.
        return *engine::GameObject::Find("LibraryWindow")->GetComponent<LibraryScrollerController>();
    }
    static bool Active(const std::string& name) {
        // A missing object and an inactive one both give false.
        engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    // The path of a page's live cell.
    static std::string Page(int page) {
        // Pages count from zero: the third picture is PictureCell_2.
        return "LibraryCanvas/LibraryWindow/LibraryList/Container/PictureCell_" + std::to_string(page);
    }
    // The red of the picture shown on a page, or -1 when it shows none.
    static int PageRed(int page) {
        engine::GameObject* cell = engine::GameObject::Find(Page(page) + "/Picture");
        if (!cell) return -1;
        const auto& sprite = cell->GetComponent<engine::ui::Image>()->sprite();
        // One pixel is enough because Keep fills the picture with a single colour, and PNG is
        // lossless, so a stored 200 reads back as 200. The -1 lies outside the 0 to 255 of a real
        // red.
        return sprite ? sprite->Texture()->GetPixel32(1, 1).r : -1;
    }

    std::shared_ptr<GunSO> gun;
};

TEST_F(Library, AGunWithoutPicturesShowsTheEmptyMessage) {
    OpenLibrary();
    EXPECT_TRUE(Active("LibraryWindow"));
    EXPECT_EQ(AnalyticsCount("btn_home_library"), 1);
    EXPECT_TRUE(Active("LibraryEmpty"));
    EXPECT_FALSE(Active("Selecter"));
    EXPECT_FALSE(Active(Page(0)));
}

TEST_F(Library, OnePictureShowsItsPageWithoutTheSelecter) {
    Keep(200);
    OpenLibrary();
    EXPECT_FALSE(Active("LibraryEmpty"));
    EXPECT_FALSE(Active("Selecter"));
    EXPECT_EQ(PageRed(0), 200);
}

TEST_F(Library, ThreePicturesPageWithNextAndPrevious) {
    Keep(100);
    Keep(150);
    Keep(200);
    OpenLibrary();
    LibraryScrollerController& controller = Controller();
    EXPECT_EQ(controller.CurrentID(), 0);
    EXPECT_TRUE(Active("NextPictureButton"));
    EXPECT_FALSE(Active("PrevPictureButton"));
    Tap("NextPictureButton");
    world->RunFor(0.5);
    Tap("NextPictureButton");
    world->RunFor(0.5);
    EXPECT_EQ(controller.CurrentID(), 2);
    EXPECT_FALSE(Active("NextPictureButton"));
    EXPECT_TRUE(Active("PrevPictureButton"));
    EXPECT_EQ(PageRed(2), 200);
    // Counted after the two taps, so only the direct call below could change it.
    const size_t clicks = ClickSounds();
    // Called on the controller because the button is hidden on the last page.
    controller.NextPicture();
    EXPECT_EQ(controller.CurrentID(), 2);
    EXPECT_EQ(ClickSounds(), clicks) << "a next past the last page plays no sound";
}

// Removing the last of three from its page: the list shows page 0, and the buttons follow it.
TEST_F(Library, AfterARemovalTheButtonsFollowTheFirstPageShown) {
    Keep(100);
    Keep(150);
    Keep(200);
    OpenLibrary();
    Tap("NextPictureButton");
    world->RunFor(0.5);
    Tap("NextPictureButton");
    world->RunFor(0.5);
    ASSERT_EQ(Controller().CurrentID(), 2);
    Tap(Page(2) + "/PictureRemoveButton");
    world->RunFor(0.5);
    EXPECT_EQ(Controller().CurrentID(), 0);
    EXPECT_EQ(PageRed(0), 100);
    EXPECT_TRUE(Active("NextPictureButton"));
    EXPECT_FALSE(Active("PrevPictureButton"));
    Tap("NextPictureButton");
    world->RunFor(0.5);
    EXPECT_EQ(Controller().CurrentID(), 1);
    EXPECT_EQ(PageRed(1), 150);
    // Two pictures remain, 100 and 150, so page 1 is now the last.
    EXPECT_FALSE(Active("NextPictureButton"));
    EXPECT_TRUE(Active("PrevPictureButton"));
}

TEST_F(Library, RemovingTheOnlyPictureEmptiesTheListButKeepsTheFile) {
    const std::string name = Keep(120);
    OpenLibrary();
    Tap(Page(0) + "/PictureRemoveButton");
    EXPECT_TRUE(Active("NotifyCanvas/NotifyEffect/DeletedNotice"));
    EXPECT_TRUE(gun->captureKeyNames.empty());
    // The fallback list is not empty, so this passes only if an empty list was really stored; a
    // missing key would give {"x"}.
    EXPECT_TRUE(engine::SaveStore::Shared()
                    .Load<std::vector<std::string>>("Gun_Capture_Key_Name" + gun->keyName, {"x"})
                    .empty());
    EXPECT_TRUE(Active("LibraryEmpty"));
    EXPECT_TRUE(engine::SaveStore::Shared().HasImage(name));
}

// A listed picture whose file is gone shows an empty page, with a warning.
TEST_F(Library, AListedPictureWithoutItsFileShowsAnEmptyPage) {
    // Only the name is listed and no image is saved. It comes before Keep, so the missing picture
    // takes page 0 and the red 90 takes page 1.
    gun->AddCapture(gun->keyName + "_capture_missing.png");
    Keep(90);
    OpenLibrary();
    EXPECT_TRUE(Active(Page(0)));
    EXPECT_EQ(PageRed(0), -1);
    EXPECT_TRUE(log.Contains("cannot be loaded"));
    Tap("NextPictureButton");
    world->RunFor(0.5);
    EXPECT_EQ(PageRed(1), 90);
}

// Nothing to hand to the gallery: the page says it could not be saved, and the event still goes at once.
TEST_F(Library, SaveOnAPageWithoutItsFileSaysItCouldNotBeSaved) {
    gun->AddCapture(gun->keyName + "_capture_missing.png");
    OpenLibrary();
    Tap(Page(0) + "/PictureSaveButton");
    // Checked before any further frames are run here, while the notices are checked after two.
    EXPECT_EQ(AnalyticsCount("btn_lib_save"), 1);
    world->RunFrames(2);
    EXPECT_TRUE(trace.Of("gallery", "save").empty());
    EXPECT_TRUE(Active("NotifyCanvas/NotifyEffect/NotSavedNotice"));
    EXPECT_FALSE(Active("NotifyCanvas/NotifyEffect/SavedNotice"));
}

TEST_F(Library, SaveAndShareHandOverThePagesPicture) {
    Keep(77);
    OpenLibrary();
    Tap(Page(0) + "/PictureSaveButton");
    Tap(Page(0) + "/PictureShareButton");
    world->RunFrames(2);
    const auto saved = trace.Of("gallery", "save");
    ASSERT_EQ(saved.size(), 1u);
    // Width 54 here and height 96 below are the size Keep encodes.
    EXPECT_EQ(saved[0]["width"], 54);
    EXPECT_EQ(saved[0]["file"], "SaveImageCrop");
    const auto shared = trace.Of("share", "open");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["height"], 96);
    EXPECT_EQ(AnalyticsCount("btn_lib_save"), 1);
    EXPECT_EQ(AnalyticsCount("btn_lib_share"), 1);
}

TEST_F(Library, AShareWithoutAStoreWebHostCarriesNoAddress) {
    // A copy, not a reference, so the original settings survive the SetCurrent call below.
    const engine::Settings authored = *engine::Settings::Current();
    engine::Settings changed = authored;
    changed.Set("store.web_host", std::string());
    engine::Settings::SetCurrent(changed);
    Keep(33);
    OpenLibrary();
    Tap(Page(0) + "/PictureShareButton");
    world->RunFrames(2);
    // Restored before the ASSERT, which would leave the test early on failure and let the changed
    // settings reach later tests.
    engine::Settings::SetCurrent(authored);
    const auto shared = trace.Of("share", "open");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["text"], "");
    EXPECT_EQ(shared[0]["subject"], "This is my picture!!!");
}

TEST_F(Library, ReopeningShowsANewPictureLastAndClosingHidesTheWindow) {
    Keep(10);
    OpenLibrary();
    Tap("LibraryCloseButton");
    world->RunFor(0.5);
    EXPECT_FALSE(Active("LibraryWindow"));
    Keep(20);
    // The button is tapped directly rather than through OpenLibrary, so the same scene reopens its
    // window and has to pick up the picture added while it was closed.
    Tap("LibraryButton");
    world->RunFor(0.5);
    Tap("NextPictureButton");
    world->RunFor(0.5);
    EXPECT_EQ(Controller().CurrentID(), 1);
    EXPECT_EQ(PageRed(1), 20);
}

}  // namespace
