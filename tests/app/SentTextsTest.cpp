/*
 * Plays short scenarios that tap one button or a few, and lets the scenario's own "expect event"
 * lines judge what the game reported. A table lists the screens, the steps that lead to each, and
 * the taps to try there with the events they must cause. The test joins these three texts into one
 * script for each group of taps and plays it in a new host. The exit code carries the verdict, so
 * the test itself never inspects an event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayScenario.h"
#include "app/Host.h"

namespace {

namespace fs = std::filesystem;

// The placements and events the game sends as a player taps through each screen, checked in the
// analytics events the host saw. Interstitials never pass their capping time here, so every request
// goes on at once and the next tap lands on the screen it leads to.
struct SentTexts : HostFixture {
    // Hides the fixture's Play, because these runs also need a remote config file. The folder is
    // emptied first, so nothing a former run saved, such as a kept snapshot, reaches this one.
    // Both files are written by temporaries that close at the end of their statements, so they are
    // complete on disk before the host is built.
    int Play(const std::string& scenario) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "scenario.txt") << scenario;
        std::ofstream(dir / "remote.json") << R"({"inter_ad_capping_time": 100000})";
        // Drops the former run's text, so a failure message shows the output of the run that
        // failed and no other.
        out.str("");
        HostOptions options;
        options.scenario = (dir / "scenario.txt").string();
        options.dataDir = (dir / "data").string();
        options.remoteConfig = (dir / "remote.json").string();
        Host host(options, out);
        return host.Play();
    }
};

struct Sent {
    std::string taps;      // scenario steps on the screen
    std::string expected;  // the "expect event" lines they must satisfy
};

struct Screen {
    const char* name;
    std::string enter;  // steps from the boot to the screen
    // Alternatives, not a sequence: each entry starts again from the boot, so its taps may leave
    // the screen.
    std::vector<Sent> sent;
};

// Paths from the canvas down to a row's content. They end in a slash so that a button's name can
// be appended directly.
const std::string kColorRow = "CustomSkinSceneCanvas/MainWindow/ColorTaskPanel/ColorScroll/ColorContent/";
const std::string kStickerRow =
    "CustomSkinSceneCanvas/MainWindow/StickerTaskPanel/StickerScroll/StickerContent/";
// The first cell of the library exists for these taps because the steps into that screen keep a
// snapshot beforehand.
const std::string kPictureCell = "LibraryCanvas/LibraryWindow/LibraryList/Container/PictureCell_0/";

TEST_F(SentTexts, EachScreensButtonsSendTheirPlacementsAndEvents) {
    const std::string colorButton1 = "tap " + kColorRow + "ColorButton1\n";
    const std::string stickerButton1 = "tap " + kStickerRow + "StickerButton1\n";
    const std::string pictureSave = "tap " + kPictureCell + "PictureSaveButton\n";
    const std::string pictureShare = "tap " + kPictureCell + "PictureShareButton\n";
    // The number that ends an expect line is how often the event must have been sent, so a
    // placement sent twice fails as surely as one not sent. The waits let a scene or window finish
    // opening before the next tap, and the scene and active checks between them make a tap that
    // led nowhere fail at that point. The last painting entry has to draw a stroke first (down,
    // drag, up), since it is the unsaved painting that brings up SaveWarning on the way back.
    const std::vector<Screen> screens = {
        {"the gun list",
         "wait 8\nexpect scene SelectGunScene\n",
         {
             {"tap GunCell_0\nwait 2.5\nexpect scene HomeScene\n",
              "expect event inters_call_show placement=Select gun to play 1\n"
              "expect event btn_home_select_gun gunname=pistol_p9 1\n"},
             {"tap GunCell_2\n", "expect event rewarded_call_show placement=Unlock gun 1\n"},
         }},
        {"the home scene",
         "wait 8\nload HomeScene\nwait 2.5\nexpect scene HomeScene\n",
         {
             {"tap SimulatorButton\nwait 2.5\nexpect scene GunSimulatorScene\n",
              "expect event inters_call_show placement=ToSimulatorScene 1\n"},
             {"tap CustomSkinButton\nwait 2.5\nexpect scene CustomSkinScene\n",
              "expect event inters_call_show placement=ToCustomScene 1\n"},
             {"tap BackButton\nwait 2.5\nexpect scene SelectGunScene\n",
              "expect event inters_call_show placement=ToSelectGunScene 1\n"},
             {"tap LibraryButton\nwait 1\nexpect active LibraryCanvas/LibraryWindow\n",
              "expect event inters_call_show placement=Open library 1\n"},
             {"tap SkinShopButton0\n", "expect event rewarded_call_show placement=On unlock skin 1\n"},
         }},
        {"the picture library with a kept snapshot",
         // Home by way of the gun list: straight from the painting scene the rating prompt would show.
         "wait 8\nload CustomSkinScene\nwait 2.5\ntap SnapshotButton\nwait 1\ntap SnapshotKeepButton\nwait "
         "1\n"
         "load SelectGunScene\nwait 2.5\nload HomeScene\nwait 2.5\ntap LibraryButton\nwait 1\n",
         {
             {"tap LibraryCloseButton\nwait 1\nexpect inactive LibraryCanvas/LibraryWindow\n",
              "expect event inters_call_show placement=LibraryBackToHome 1\n"},
             {pictureSave, "expect event inters_call_show placement=Save image in library 1\n"},
             {pictureShare, "expect event inters_call_show placement=Share image in library 1\n"},
         }},
        {"the painting scene",
         "wait 8\nload CustomSkinScene\nwait 2.5\nexpect scene CustomSkinScene\n",
         {
             {"tap SnapshotButton\nwait 1\ntap SnapshotKeepButton\n",
              "expect event inters_call_show placement=Close snapshot picture 1\n"},
             {"tap SnapshotButton\nwait 1\ntap SnapshotGalleryButton\n",
              "expect event inters_call_show placement=SaveImage_Snapscreen 1\n"},
             {"tap SnapshotButton\nwait 1\ntap SnapshotShareButton\n",
              "expect event inters_call_show placement=ShareImage_Snapscreen 1\n"},
             {"tap ColorOptionButton\nwait 1\n" + colorButton1,
              "expect event rewarded_call_show placement=Buy color to painting 1\n"},
             {"tap StickerOptionButton\nwait 1\n" + stickerButton1,
              "expect event rewarded_call_show placement=Buy sticker to painting 1\n"},
             {"tap StickerOptionButton\nwait 1\ntap StickerBackButton\nwait 1\nexpect active MainTaskPanel\n",
              "expect event inters_call_show placement=CustomSkin_Sticker_BackButton 1\n"},
             {"tap ColorOptionButton\nwait 1\ndown 360 1000\ndrag 640 990\nup\ntap ColorBackButton\nwait 1\n"
              "tap BackButton\nwait 0.5\nexpect active SaveWarning\ntap SaveWarningQuitButton\nwait 2.5\n"
              "expect scene HomeScene\n",
              "expect event inters_call_show placement=SaveWarning_QuitButton 1\n"},
         }},
        {"the skin scene",
         "wait 8\nload SkinScene\nwait 2.5\nexpect scene SkinScene\n",
         {
             {"tap BackButton\nwait 2.5\nexpect scene CustomSkinScene\n",
              "expect event inters_call_show placement=BackInSkinScene 1\n"},
             {"tap EquipSkinButton\nwait 2.5\nexpect scene CustomSkinScene\n",
              "expect event inters_call_show placement=Equip skin and go to custom skin scene 1\n"},
         }},
    };
    for (const Screen& screen : screens)
        for (const Sent& sent : screen.sent) {
            // The expectations go last, after the taps they judge. For GunCell_0 this gives two
            // lines to reach the gun list, three for the tap and its scene change, then two
            // expected events: seven lines in one script.
            const std::string scenario = screen.enter + sent.taps + sent.expected;
            // An expectation, so one failing button does not keep the others from being tried; the
            // whole script is printed because its parts stand apart in the table.
            EXPECT_EQ(Play(scenario), 0) << screen.name << ":\n" << scenario << "\n" << out.str();
        }
}

}  // namespace
