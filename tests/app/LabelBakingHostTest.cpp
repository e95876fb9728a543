#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayScenario.h"
#include "app/Host.h"
#include "content/scenes/LabelBakingScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/image/PngCodec.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

// Where the scenario's finger clicks the entered gun (a rifle, side on).
constexpr int kFingerX = 450, kFingerY = 1050;

struct LabelBakingHost : HostFixture {
    engine::Texture2D Picture(const std::string& name) const { return ReadPicture(dir / "data" / name); }
};

// The prototype with a gun entered and its first main skin made.
const std::string kEntered =
    "first-scene LabelBakingScene\nwait 0.5\nkey right\nkey return\nwait 2\ntap MainSkinButton\n";

TEST_F(LabelBakingHost, TheTapStepPressesOnOneFrameAndReleasesOnTheNextWhereTheClickFires) {
    const std::string trace = (dir / "trace.jsonl").string();
    ASSERT_EQ(Play(kEntered, trace), 0) << out.str();
    std::map<std::string, long> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        const std::string what =
            record["source"].get<std::string>() + " " + record["event"].get<std::string>();
        if (what == "input down" || what == "input up" || what == "ui click")
            frames[what] = record["frame"].get<long>();
    }
    ASSERT_EQ(frames.size(), 3u) << out.str();
    EXPECT_EQ(frames["input up"], frames["input down"] + 1)
        << "the finger is lifted a frame after it went down";
    EXPECT_EQ(frames["ui click"], frames["input up"] + 1) << "the frame after the lift delivers the click";
}

// The button that starts placing, moved over the gun: a tap on it starts placing and bakes nothing
// under it; the next press, on the gun beside it, bakes there. A press of the button while placing does
// bake under it (the ray passes the interface to the gun), which shows the gun is there.
TEST_F(LabelBakingHost, ATapOnThePaintLabelButtonOverTheGunBakesNothingUnderIt) {
    engine::SceneManager::Register("LabelBakingButtonOverTheGun", [] {
        BuildLabelBakingScene();
        engine::GameObject::Find("PaintLabelButton")
            ->GetComponent<engine::ui::RectTransform>()
            ->Place({kFingerX - 540, kFingerY}, {120, 60}, {0.5f, 0});
    });
    std::string scenario = kEntered;
    scenario.replace(scenario.find("LabelBakingScene"), 16, "LabelBakingButtonOverTheGun");
    ASSERT_EQ(
        Play(scenario +
             "baking keep\ntap PaintLabelButton\nbaking expect-kept\nbaking status\n"
             "down 360 1050\nup\nbaking expect-label YellowBadge 128\n"
             "tap PaintLabelButton\nbaking keep\ndown 450 1050\nup\nbaking expect-label YellowBadge 128\n"),
        0)
        << out.str();
    EXPECT_NE(out.str().find("baking: placing on"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("down 450 1050 on LabelBakingCanvas/PaintLabelButton"), std::string::npos)
        << out.str();
}

TEST_F(LabelBakingHost, TheScenarioWritesTheWorkingSkinAndARenderShowingTheLabelOnTheGun) {
    HostOptions options;
    options.scenario = SourceDir() + "/content/scenarios/labelbaking.txt";
    options.dataDir = (dir / "data").string();
    {
        Host host(options, out);
        ASSERT_EQ(host.Play(), 0) << out.str();
    }
    // The skin as it was after the first bake: the first main skin with one yellow label 128 wide.
    const engine::Texture2D skin = Picture("labelbaking-skin.png");
    ASSERT_EQ(skin.Width(), 2048);
    int yellow = 0;
    for (const engine::Color32 texel : skin.Pixels()) yellow += texel == engine::Color32{250, 220, 30, 255};
    EXPECT_EQ(yellow, 128 * 128);

    const engine::Texture2D before = Picture("labelbaking-before.png");
    const engine::Texture2D after = Picture("labelbaking-gun.png");
    ASSERT_EQ(after.Width(), 1080);
    ASSERT_EQ(after.Height(), 1920);
    const engine::Color32 unbaked = before.GetPixel32(kFingerX, kFingerY);
    const engine::Color32 baked = after.GetPixel32(kFingerX, kFingerY);
    EXPECT_LT(unbaked.r, 100) << "the gun is dark where the finger clicks before the bake";
    EXPECT_GT(baked.r, 150) << "the yellow label shows on the gun there";
    EXPECT_GT(baked.g, 130);
    EXPECT_LT(baked.b, 60);
}

TEST_F(LabelBakingHost, TheStepsRefuseBadInputAndAPlaceThatIsNoRegularFile) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"baking\n", 2},
        {"baking shake\n", 2},
        {"baking expect-label YellowBadge\n", 2},
        {"baking expect-tab left\n", 2},
        {"write-png skin\n", 2},
        {"write-png skin skin.jpg\n", 2},
        {"write-png picture p.png\n", 2},
        {"wait 0.5\nbaking status\n", 1},  // the prototype is not open
        {"wait 0.5\nwrite-png skin skin.png\n", 1},
        {kEntered + "baking expect-kept\n", 1},  // nothing kept
        {kEntered + "baking keep\ndown 450 1050\nup\nbaking expect-label YellowBadge 128\n",
         1},  // not placing
        {kEntered + "baking keep\nbaking expect-label Nothing 128\n", 1},
        {kEntered + "baking expect-tab 227\n", 1},
    };
    for (const auto& [scenario, code] : cases) {
        out.str("");
        EXPECT_EQ(Play(scenario), code) << scenario << out.str();
    }
    fs::create_directories(dir / "data" / "folder.png");
    out.str("");
    EXPECT_EQ(Play(kEntered + "write-png camera folder.png\n"), 2) << out.str();
    EXPECT_TRUE(fs::is_directory(dir / "data" / "folder.png"));
    // A picture of the game's own library is not the prototype's to write over.
    fs::create_directories(dir / "data" / "pictures");
    std::ofstream(dir / "data" / "pictures" / "kept.png") << "the player's picture";
    out.str("");
    EXPECT_EQ(Play(kEntered + "write-png camera pictures/kept.png\n"), 2) << out.str();
    std::ifstream kept(dir / "data" / "pictures" / "kept.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's picture");
}

}  // namespace
