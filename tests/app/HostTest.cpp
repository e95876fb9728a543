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
        {"tap of nothing", "tap NoSuchButton\n", 1, "nothing active named"},
    };
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(Play(c.scenario), c.exitCode) << c.name;
        EXPECT_NE(out.str().find(c.says), std::string::npos) << c.name << ":\n" << out.str();
    }
}

TEST_F(HostRun, BadInputIsRejectedBeforeTheGameBoots) {
    const std::vector<std::string> bad = {
        "dance\n", "wait soon\n", "wait -1\n", "frames\n", "expect weather sunny\n", "wait 1e999\n"};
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

TEST_F(HostRun, TheGamesScheduleRunsAfterTheSdksReminderAndDecidesWhatStaysPending) {
    ASSERT_EQ(Play("wait 0.5\n"
                   "expect log NotificationManager: Schedule_Daily_Reminder\n"
                   "notifications expect-scheduled 30 channel_id\n"
                   "notifications expect-scheduled 0 notify_daily_reminder\n"),
              0)
        << out.str();
    // The next launch comes from one of them: the SDK schedules nothing, the game its thirty again.
    out.str("");
    ASSERT_EQ(Play("notifications launch\n"
                   "wait 0.5\n"
                   "expect log notification_intent_data.Channel: channel_id\n"
                   "notifications expect-scheduled 30\n"),
              0)
        << out.str();
    EXPECT_EQ(out.str().find("Schedule_Daily_Reminder"), std::string::npos);
}

TEST_F(HostRun, ANewerVersionOpensTheUpdateDialogWhoseButtonOpensTheStoreAndQuits) {
    const std::string trace = (dir / "trace.jsonl").string();
    ASSERT_EQ(Play("backend version 99\n"
                   "wait 1\n"
                   "tap VostrelCanvas/VostrelDialog/Panel_UPDATE/ButtonUpdate\n"
                   "wait 5\n"
                   "expect log never reached\n",
                   trace),
              0)
        << out.str();
    EXPECT_NE(out.str().find("application quits (asked by the game)"), std::string::npos) << out.str();
    std::ifstream in(trace);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record["source"] == "application") events.push_back(record["event"]);
        if (record["event"] == "open-url") EXPECT_EQ(record["url"], "market://details?id=com.example.gunsim");
    }
    EXPECT_EQ(events, (std::vector<std::string>{"open-url", "quit"}));
}

TEST_F(HostRun, AnOfflineLaunchSendsNoRequest) {
    ASSERT_EQ(Play("backend silent\nwait 0.5\nexpect log Delivery Time: \n"), 0) << out.str();
    EXPECT_EQ(out.str().find("Body: "), std::string::npos) << out.str();
}

}  // namespace
