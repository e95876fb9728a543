#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "PlayScenario.h"
#include "app/CommandLine.h"
#include "app/Host.h"
#include "tests/support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

struct HostRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gunsim-host-" + std::to_string(::getpid()));
    std::ostringstream out;

    void TearDown() override { fs::remove_all(dir); }

    int Play(const std::string& scenario, const std::string& trace = "") {
        return PlayScenario(dir, scenario, out, trace);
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

TEST_F(HostRun, TheEeaRunGoesThroughTheConsentForm) {
    const std::string trace = (dir / "eea.jsonl").string();
    HostOptions options;
    options.scenario = SourceDir() + "/content/scenarios/eea.txt";
    options.dataDir = (dir / "eea").string();
    options.tracePath = trace;
    Host host(options, out);
    ASSERT_EQ(host.Play(), 0) << out.str();
    EXPECT_NE(out.str().find("consent: obtained, privacy options required"), std::string::npos) << out.str();
    std::ifstream in(trace);
    std::vector<std::string> consent;
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record["source"] == "consent") consent.push_back(record["event"]);
    }
    for (const char* event : {"Update", "update.completed", "form.shown", "player-answer", "form.closed"})
        EXPECT_NE(std::find(consent.begin(), consent.end(), event), consent.end()) << event;
}

// Runs the program as a phone launches the game, each time a process of its own: what it prints on
// standard output, and its exit status.
struct Launch {
    std::string said;
    int exitCode = -1;
};

Launch RunProgram(const std::string& arguments) {
    const std::string command = std::string(GUNSIM_PROGRAM) + " " + arguments + " 2>/dev/null";
    Launch launch;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return launch;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) launch.said.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) launch.exitCode = WEXITSTATUS(status);
    return launch;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two launches of whatever the tour is today, each in a fresh data folder at the same place.
TEST_F(HostRun, UnderAPinnedClockTheTourReplaysBitForBit) {
    const fs::path data = dir / "replay";
    const fs::path trace = dir / "replay.jsonl";
    struct Run {
        Launch launch;
        std::vector<std::string> trace;
    };
    const auto play = [&] {
        fs::remove_all(data);
        fs::create_directories(dir);
        Run run;
        run.launch = RunProgram("play --data-dir " + data.string() + " --trace " + trace.string() +
                                " --now 2026-01-01T12:00:00Z");
        run.trace = Lines(trace);
        return run;
    };
    const Run first = play();
    const Run second = play();
    ASSERT_EQ(first.launch.exitCode, 0) << first.launch.said;
    ASSERT_EQ(second.launch.exitCode, 0) << second.launch.said;
    ASSERT_FALSE(first.trace.empty());
    // The pinned clock is the one the game read: the fetch time comes from it (noon UTC is that day in
    // every zone).
    EXPECT_NE(first.launch.said.find("last fetch time 2026-01-01T"), std::string::npos) << first.launch.said;
    EXPECT_EQ(first.launch.said, second.launch.said);
    ASSERT_EQ(first.trace.size(), second.trace.size());
    for (size_t i = 0; i < first.trace.size(); ++i)
        ASSERT_EQ(first.trace[i], second.trace[i]) << "trace line " << i + 1 << " differs";
}

TEST(WallClockStart, TakesAUtcTimeToTheSecond) {
    using namespace std::chrono;
    const engine::UtcTime noon{sys_days{year{2026} / 1 / 1} + hours{12}};
    EXPECT_EQ(ParseUtcTime("2026-01-01T12:00:00Z"), noon);
    EXPECT_EQ(ParseUtcTime("2026-01-01T12:00:00"), noon);
    EXPECT_EQ(ParseUtcTime("2024-02-29T23:59:59Z"),
              engine::UtcTime{sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{59}});
    for (const char* bad :
         {"", "now", "2026-01-01", "2026-01-01 12:00:00", "2026-02-30T12:00:00Z", "2026-01-01T24:00:00Z",
          "2026-13-01T12:00:00Z", "2026-01-01T12:00:00+02:00", "+026-01-01T12:00:00Z"})
        EXPECT_FALSE(ParseUtcTime(bad).has_value()) << bad;
}

struct CommandCase {
    const char* arguments;
    int exitCode;
    bool usageOnStandardOutput;
};

TEST(CommandLine, HelpPrintsTheUsageAndSucceedsAndBadOptionsFail) {
    const CommandCase cases[] = {
        {"--help", 0, true},
        {"-h", 0, true},
        {"play --help", 0, true},
        {"play --scenario - --help", 0, true},
        {"play --bogus", 2, false},
        {"play --now yesterday", 2, false},
        {"", 2, false},
    };
    for (const CommandCase& c : cases) {
        const Launch launch = RunProgram(c.arguments);
        EXPECT_EQ(launch.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(launch.said.find("usage:") != std::string::npos, c.usageOnStandardOutput)
            << c.arguments << ":\n"
            << launch.said;
        if (c.usageOnStandardOutput) EXPECT_NE(launch.said.find("--now TIME"), std::string::npos);
    }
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
