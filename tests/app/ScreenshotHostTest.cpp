/*
 * Checks the pictures the host writes for screenshot steps and for a screens folder, and how the
 * program refuses when it cannot draw or keep them. Two tests play inside the test process and
 * read the files back. The last one runs the program through the shell, because it checks the
 * process's exit code and error text under a font folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "PlayScenario.h"
#include "platform/image/PngCodec.h"

namespace {

namespace fs = std::filesystem;

struct ScreenshotHost : HostFixture {
    // Call this after a run has made the folder, as the iterator throws on a missing one. The
    // order is the file system's, so index the result only when its size is known to be one.
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    }
    // The program itself, with GUNSIM_FONT_DIR set to `fonts` (none: as it is); its exit code.
    int Run(const std::string& arguments, const std::string& fonts = "") const {
        const std::string env = fonts.empty() ? "" : "GUNSIM_FONT_DIR=" + fonts + " ";
        // The shell splits this line, so the paths in it must hold no spaces, and dir must exist
        // before err.txt can be opened there. A later run overwrites err.txt, so Said gives the
        // last run's errors.
        const int status = std::system(
            (env + GUNSIM_PROGRAM + " " + arguments + " >/dev/null 2>" + (dir / "err.txt").string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Said() const {
        std::ifstream in(dir / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ScreenshotHost, AScreenshotStepWritesThePictureOfTheScreenAndABareOneTakesNoneUnasked) {
    ASSERT_EQ(PlayScenario(dir, "wait 7\nscreenshot\nscreenshot list.png\n", out), 0) << out.str();
    const std::vector<fs::path> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u) << "the bare step took a picture without --screens";
    EXPECT_EQ(pictures[0], dir / "data" / "list.png");
    const engine::Texture2D list = ReadPicture(pictures[0]);
    ASSERT_EQ(list.Width(), 1080);
    ASSERT_EQ(list.Height(), 1920);
    // The gun list: its cells' colour where the first cell lies, and opaque everywhere.
    EXPECT_EQ(list.GetPixel32(540, 1500), (engine::Color32{41, 43, 51, 255}));
    // An assertion stops at the first pixel that is not opaque; an expectation could report 1080 x
    // 1920 of them.
    for (const engine::Color32 pixel : list.Pixels()) ASSERT_EQ(pixel.a, 255);
}

TEST_F(ScreenshotHost, ScreensKeepsAPictureOfEverySceneAndEveryScreenshotNamedByTimeAndScene) {
    const fs::path screens = dir / "screens";
    ASSERT_EQ(PlayScenario(dir, "wait 7\nscreenshot\nscreenshot\n", out, "", screens.string()), 0)
        << out.str();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(screens)) names.insert(entry.path().filename().string());
    // Both steps fall at 7 seconds in the same scene, so the second picture gets -2 instead of
    // replacing the first.
    EXPECT_EQ(names, (std::set<std::string>{"0003.000-StartScene.png", "0006.850-SelectGunScene.png",
                                            "0007.000-SelectGunScene.png", "0007.000-SelectGunScene-2.png"}));
    EXPECT_EQ(ReadPicture(screens / "0006.850-SelectGunScene.png").Width(), 1080);
}

TEST_F(ScreenshotHost, MissingFontsAndAScreensPlaceThatIsNoFolderAreBadInput) {
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "scenario.txt") << "wait 1\nscreenshot shot.png\n";
    const std::string data = " --data-dir " + (dir / "data").string();
    EXPECT_EQ(Run("play --scenario " + (dir / "scenario.txt").string() + data, (dir / "empty").string()), 2);
    EXPECT_NE(Said().find("scenario.txt:2: no font for the screen's texts"), std::string::npos) << Said();
    EXPECT_NE(Said().find("fonts-dejavu-core"), std::string::npos) << Said();

    std::ofstream(dir / "wait.txt") << "wait 1\n";
    const std::string waits = "play --scenario " + (dir / "wait.txt").string() + data;
    // This script has no screenshot step; the screens folder alone makes the fonts necessary.
    EXPECT_EQ(Run(waits + " --screens " + (dir / "screens").string(), (dir / "empty").string()), 2);
    EXPECT_NE(Said().find("no font for the screen's texts"), std::string::npos) << Said();
    EXPECT_EQ(Run(waits + " --screens " + (dir / "wait.txt").string()), 2);
    EXPECT_NE(Said().find("cannot keep the screens in"), std::string::npos) << Said();
    // Without a picture asked for, no font is needed.
    EXPECT_EQ(Run(waits, (dir / "empty").string()), 0) << Said();
}

}  // namespace
