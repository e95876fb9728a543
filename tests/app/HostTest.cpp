#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// What the host writes to standard error while it lives.
class ErrorCapture {
  public:
    ErrorCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~ErrorCapture() { std::cerr.rdbuf(saved_); }
    std::string Text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

struct HostRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gunsim-host-" + std::to_string(::getpid()));
    std::ostringstream out;

    int PlayWith(HostOptions options) {
        fs::create_directories(dir);
        Host host(std::move(options), out);
        return host.Play();
    }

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

struct RefusedStep {
    const char* scenario;
    const char* says;  // in the message, after the file and line
};

TEST_F(HostRun, EveryStepIsCheckedWordForWord) {
    const std::string longWord(300, 'w');
    const std::vector<RefusedStep> cases = {
        {"frames 0.9", "'0.9' is not a whole number"},
        {"frames 2 3", "'frames' takes no argument '3'"},
        {"wait 0x1p3", "'0x1p3' is not a decimal number"},
        {"wait inf", "'inf' is not a decimal number"},
        {"wait 1 2", "takes no argument '2'"},
        {"up now", "'up' takes no argument 'now'"},
        {"network wifi please", "takes no argument 'please'"},
        {"ad close now", "takes no argument 'now'"},
        {"culture ui en extra", "takes no argument 'extra'"},
        {"drag 10 10 2.5", "'2.5' is not a whole number"},
    };
    for (const auto& c : cases) {
        ErrorCapture errors;
        EXPECT_EQ(Play("wait 0.1\n" + std::string(c.scenario) + "\n"), 2) << c.scenario;
        EXPECT_NE(errors.Text().find("scenario.txt:2: "), std::string::npos) << errors.Text();
        EXPECT_NE(errors.Text().find(c.says), std::string::npos) << c.scenario << ": " << errors.Text();
    }
    // A quoted word is cut to its first 100 characters.
    ErrorCapture errors;
    EXPECT_EQ(Play("wait " + longWord + "\n"), 2);
    EXPECT_NE(errors.Text().find("'" + std::string(100, 'w') + "...'"), std::string::npos) << errors.Text();
    EXPECT_EQ(errors.Text().find(std::string(101, 'w')), std::string::npos);
    // Free texts keep every word.
    EXPECT_EQ(Play("expect log Saved file not found\nad error all no fill today\n"), 0) << out.str();
}

TEST_F(HostRun, UnusablePathsExitWithTheirName) {
    fs::create_directories(dir);
    std::ofstream(dir / "plain-file") << "x";
    const std::string file = (dir / "plain-file").string();
    struct Case {
        const char* name;
        HostOptions options;
        std::string says;
    };
    std::vector<Case> cases;
    cases.push_back({"data folder is a file", {}, file});
    cases.back().options.dataDir = file;
    cases.push_back({"data folder under a file", {}, file + "/data"});
    cases.back().options.dataDir = file + "/data";
    const std::string fifo = (dir / "trace.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"trace is a FIFO", {}, fifo + " is a FIFO"});
    cases.back().options.tracePath = fifo;
    cases.back().options.dataDir = (dir / "data").string();
    cases.push_back({"scenario is a folder", {}, dir.string()});
    cases.back().options.scenario = dir.string();
    cases.back().options.dataDir = (dir / "data").string();
    for (auto& c : cases) {
        if (c.options.scenario.empty()) {
            std::ofstream(dir / "scenario.txt") << "wait 0.1\n";
            c.options.scenario = (dir / "scenario.txt").string();
        }
        ErrorCapture errors;
        EXPECT_EQ(PlayWith(c.options), 2) << c.name;
        EXPECT_NE(errors.Text().find(c.says), std::string::npos) << c.name << ": " << errors.Text();
        EXPECT_EQ(out.str().find("done"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(HostRun, TraceTakesTextThatIsNotUtf8) {
    const std::string trace = (dir / "trace.jsonl").string();
    // The data folder's name and a scenario word both reach log lines.
    HostOptions options;
    fs::create_directories(dir);
    std::ofstream(dir / "scenario.txt") << "wait 0.1\nexpect log \xff\xfe\n";
    options.scenario = (dir / "scenario.txt").string();
    options.dataDir = (dir / "data-\xc3\x28").string();
    options.tracePath = trace;
    EXPECT_EQ(PlayWith(options), 1);
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_GT(lines, 0);
    fs::remove_all(options.dataDir);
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

// The commands of the gunsim program, run as a user would.
int RunGunsim(const std::string& arguments) {
    const int status = std::system((std::string(GUNSIM_PROGRAM) + " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HostRun, ExportTextureWritesOnlyANewOrRegularFile) {
    const fs::path data = dir / "data";
    {
        engine::PreferenceStore store(data);
        const auto png = engine::EncodePng(engine::Texture2D(4, 4, {200, 10, 10, 255}));
        ASSERT_TRUE(png);
        store.SetString("Bodyskin", engine::Base64Encode(*png));
        ASSERT_TRUE(store.Save());
    }
    const fs::path fifo = dir / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + fifo.string()), 2);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced by a regular file";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + (dir / "folder").string()), 2);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    const fs::path png = dir / "out.png";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + png.string()), 0);
    std::ofstream(png) << "an older file";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + png.string()), 0);
    EXPECT_GT(fs::file_size(png), 20u);
}

TEST_F(HostRun, TheTourPlaysToTheEnd) {
    HostOptions options;
    options.dataDir = (dir / "tour").string();
    Host host(options, out);
    EXPECT_EQ(host.Play(), 0) << out.str();
}

}  // namespace
