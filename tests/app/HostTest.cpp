#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Host.h"

namespace {

namespace fs = std::filesystem;

struct HostRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gunsim-host-" + std::to_string(::getpid()));
    std::ostringstream out;

    void TearDown() override { fs::remove_all(dir); }

    int Play(const std::string& scenario, const std::string& trace = "") {
        fs::create_directories(dir);
        const fs::path file = dir / "scenario.txt";
        std::ofstream(file) << scenario;
        HostOptions options;
        options.scenario = file.string();
        options.dataDir = (dir / "data").string();
        options.tracePath = trace;
        Host host(options, out);
        return host.Play();
    }
};

struct ExitCase {
    const char* name;
    const char* scenario;
    int exitCode;
    const char* says;
};

TEST_F(HostRun, ExitCodesAndMessages) {
    const std::vector<ExitCase> cases = {
        {"good run", "wait 0.1\nexpect scene StartScene\n", 0, "done"},
        {"comments and blanks", "# nothing\n\n   \nframes 2 # two frames\n", 0, "done"},
        {"failed expectation", "expect scene HomeScene\n", 1, "expected scene HomeScene"},
        {"missing log line", "expect log no such line\n", 1, "no log line"},
        {"tap of nothing", "tap NoSuchButton\n", 1, "nothing named 'NoSuchButton'"},
    };
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(Play(c.scenario), c.exitCode) << c.name;
        EXPECT_NE(out.str().find(c.says), std::string::npos) << c.name << ":\n" << out.str();
    }
}

TEST_F(HostRun, ExpectationsOfWhatThePlayerSeesAndTheServicesReceived) {
    // After the start-up sequence the game shows an interstitial and reports it; the fake interstitial's
    // close button stays hidden.
    const std::string startUp = "wait 8\nads interstitial select_gun\nwait 4\n";
    const std::vector<ExitCase> cases = {
        {"all of them hold",
         "expect event inters_displayed placement=select_gun\nexpect event ad_impression value=0.0025\n"
         "expect trace engine scene-loaded 2\n"
         "expect trace analytics event\nexpect inactive BtnCloseIntersFake\nexpect active GameManager\n",
         0, "ok: trace analytics event"},
        {"event with other parameters", "expect event inters_displayed placement=home\n", 1,
         "it sent it with placement=select_gun error="},
        {"event never sent", "expect event btn_nothing\n", 1, "sent no analytics event btn_nothing"},
        {"trace count", "expect trace engine scene-loaded 5\n", 1, "holds 2 engine scene-loaded, not 5"},
        {"trace never recorded", "expect trace nobody nothing\n", 1, "holds no nobody nothing"},
        {"inactive is not active", "expect active BtnCloseIntersFake\n", 1, "is inactive"},
        {"text of a hidden widget", "expect text BtnCloseIntersFake X\n", 1, "is not active"},
        {"no such object", "expect inactive NoSuchThing\n", 1, "nothing is named 'NoSuchThing'"},
        {"tap of a hidden widget", "tap BtnCloseIntersFake\n", 1, "is not active: nobody can tap it"},
    };
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(Play(startUp + c.scenario), c.exitCode) << c.name << ":\n" << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << c.name << ":\n" << out.str();
    }
}

TEST_F(HostRun, FingersStayOnTheScreenItsSizeSays) {
    EXPECT_EQ(Play("screen 720 1280\ntouch 0 down 700 100\ntouch 1 down 10 1200\ntouch 1 move 20 1100\n"
                   "touch 1 up 20 1100\ntouch 0 up 700 100\n"),
              0)
        << out.str();
    EXPECT_EQ(Play("screen 720 1280\ntouch 0 down 1000 100\n"), 2) << "off the smaller screen";
    EXPECT_EQ(Play("touch 0 down 1000 100\n"), 0) << "each run boots with the phone's own screen";
}

TEST_F(HostRun, BadInputIsRejectedBeforeTheGameBoots) {
    const std::vector<std::string> bad = {"dance\n",
                                          "wait soon\n",
                                          "wait -1\n",
                                          "frames\n",
                                          "expect weather sunny\n",
                                          "wait 1e999\n",
                                          "expect active\n",
                                          "expect inactive A B\n",
                                          "expect text Label\n",
                                          "expect event shot novalue\n",
                                          "expect trace analytics\n",
                                          "expect trace analytics event many\n",
                                          "touch 0 sideways 1 1\n",
                                          "touch 12 down 1 1\n",
                                          "touch 0 down 1\n",
                                          "screen 0 100\n"};
    for (const auto& scenario : bad) {
        out.str("");
        EXPECT_EQ(Play("wait 0.1\n" + scenario), 2) << scenario;
        EXPECT_EQ(out.str().find("boot"), std::string::npos) << "nothing runs: " << scenario;
    }
    HostOptions missing;
    missing.scenario = (dir / "absent.txt").string();
    missing.dataDir = (dir / "data").string();
    Host host(missing, out);
    EXPECT_EQ(host.Play(), 2);
}

TEST_F(HostRun, TraceHasOneJsonObjectALine) {
    const std::string trace = (dir / "trace.jsonl").string();
    // The start-up sequence brings in the gun list by itself; then one change of our own.
    ASSERT_EQ(
        Play("wait 8\nexpect scene SelectGunScene\nload HomeScene\nwait 3\nexpect scene HomeScene\n", trace),
        0);
    std::ifstream in(trace);
    int lines = 0, scenes = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const auto record = nlohmann::json::parse(line);
        ASSERT_TRUE(record.contains("frame"));
        if (record["event"] == "scene-loaded") ++scenes;
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(scenes, 3);
}

TEST_F(HostRun, TheTourPlaysToTheEnd) {
    HostOptions options;
    options.dataDir = (dir / "tour").string();
    Host host(options, out);
    EXPECT_EQ(host.Play(), 0) << out.str();
}

TEST_F(HostRun, TheLoadingSceneScenarioPlaysToTheEnd) {
    HostOptions options;
    options.scenario = std::string(GUNSIM_CONTENT_DIR) + "/scenarios/loading.txt";
    options.dataDir = (dir / "loading").string();
    Host host(options, out);
    EXPECT_EQ(host.Play(), 0) << out.str();
}

TEST_F(HostRun, PhoneStepsScriptTheReviewServiceAndTheActivityBridge) {
    EXPECT_EQ(Play("first-scene NoSuchScene\nwait 1\n"), 2) << "a first scene that does not exist";
    const std::vector<std::string> bad = {"review\n",         "review later ok\n", "review delay -1\n",
                                          "review request\n", "android\n",         "android maybe X\n",
                                          "android opens\n",  "first-scene\n"};
    for (const auto& scenario : bad) {
        out.str("");
        EXPECT_EQ(Play(scenario), 2) << scenario;
    }
    EXPECT_EQ(Play("review request the store is down\nreview launch ok\nreview delay 0.25\n"
                   "android nothing-opens android.settings.WIFI_SETTINGS\n"
                   "android opens android.settings.WIFI_SETTINGS\nwait 0.1\n"),
              0)
        << out.str();
}

}  // namespace
