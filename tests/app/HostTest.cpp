/*
 * Plays scenarios through the host and checks exit codes, messages, trace records and the files
 * left in the data folder. Many tests run the host inside this process: its messages gather in the
 * fixture's out stream, while small guard objects swap the buffers of std::cerr and std::cin and
 * put them back when they go out of scope. Tests that need a process of their own, for locks,
 * limits, signals or replays, start the gunsim program and read its output through a pipe. In the
 * tables, 0 means the scenario held, 1 a failed step or a folder in use, and 2 input or paths that
 * were refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "PlayScenario.h"
#include "app/CommandLine.h"
#include "app/Host.h"
#include "app/SdkSimulators.h"
#include "platform/files/FolderLock.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/settings/Settings.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/HttpPeers.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What the host writes to standard error while it lives.
class ErrorCapture {
  public:
    // text_ is declared before saved_, so it is already constructed when the initializer of saved_
    // asks for its buffer. With the two members swapped, std::cerr would be given the buffer of a
    // stream that does not exist yet.
    ErrorCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Runs before text_ is destroyed, so std::cerr never points at a dead buffer. Captures that
    // overlap must end in the reverse order of their creation, because each one puts back the
    // buffer it found.
    ~ErrorCapture() { std::cerr.rdbuf(saved_); }
    std::string Text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

struct HostRun : HostFixture {
    // The host is a local, so it has shut down by the time the caller gets the exit code. Callers
    // rely on this when they read the trace or start another run in the same data folder right
    // after.
    int PlayWith(HostOptions options) {
        fs::create_directories(dir);
        Host host(std::move(options), out);
        return host.Play();
    }
};

// The text in says is only a part of what out must hold, so a row can name the one phrase that
// matters and leave the rest of the output free.
struct ExitCase {
    const char* name;
    const char* scenario;
    int exitCode;
    const char* says;
};

TEST_F(HostRun, ExitCodesAndMessages) {
    // Steps and checks are counted apart: a wait and an expect make 2 steps but 1 check, and
    // comment or blank lines count as neither. When the game quits at the third of four steps, the
    // last one is not run and the exit code is still 0.
    const std::vector<ExitCase> cases = {
        {"good run", "wait 0.1\nexpect scene StartScene\n", 0, "the scenario ran 2 steps, 1 check passed"},
        {"comments and blanks", "# nothing\n\n   \nframes 2 # two frames\n", 0,
         "the scenario ran 1 step, 0 checks passed"},
        {"the game quits", "wait 0.1\nexpect scene StartScene\nquit\nwait 1\n", 0,
         "the scenario ran 3 of 4 steps (the game quit), 1 check passed"},
        {"failed expectation", "expect scene HomeScene\n", 1, "expected scene HomeScene"},
        {"missing log line", "expect log no such line\n", 1, "no log line"},
        {"tap of nothing", "tap NoSuchButton\n", 1, "nothing named 'NoSuchButton'"},
    };
    for (const auto& c : cases) {
        // out keeps growing from run to run. Without clearing it, a message from an earlier row
        // could satisfy the search for this one.
        out.str("");
        EXPECT_EQ(Play(c.scenario), c.exitCode) << c.name;
        EXPECT_NE(out.str().find(c.says), std::string::npos) << c.name << ":\n" << out.str();
    }
}

TEST_F(HostRun, ExpectationsOfWhatThePlayerSeesAndTheServicesReceived) {
    // After the start-up sequence the game shows an interstitial and reports it; the fake interstitial's
    // close button stays hidden.
    const std::string startUp = "wait 8\nads interstitial select_gun\nwait 4\n";
    // A number at the end of an event or trace expectation is an exact count, and 0 asserts that
    // nothing was recorded. Without a number, one record is enough, so "expect event btn_nothing"
    // fails while "expect event btn_nothing 0" holds. With parameters given, only the events that
    // carry them are counted.
    const std::vector<ExitCase> cases = {
        {"all of them hold",
         "expect event inters_displayed placement=select_gun\nexpect event ad_impression value=0.0025\n"
         "expect trace engine scene-loaded 2\n"
         "expect trace analytics event\nexpect inactive BtnCloseIntersFake\nexpect active GameManager\n",
         0, "ok: trace analytics event"},
        {"event with other parameters", "expect event inters_displayed placement=home\n", 1,
         "it sent it with placement=select_gun error="},
        {"event never sent", "expect event btn_nothing\n", 1, "sent no analytics event btn_nothing"},
        {"event counts that hold",
         "expect event inters_displayed 1\nexpect event inters_displayed placement=select_gun 1\n"
         "expect event inters_displayed placement=home 0\nexpect event btn_nothing 0\n",
         0, "ok: event btn_nothing 0"},
        {"event sent fewer times", "expect event inters_displayed placement=select_gun 2\n", 1,
         "sent analytics event inters_displayed with placement=select_gun 1 time, not 2"},
        {"event sent that should not be", "expect event inters_displayed 0\n", 1,
         "sent analytics event inters_displayed 1 time, not 0"},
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
    // Finger 1 goes down, moves and lifts while finger 0 is still held, so both touches are
    // tracked at the same time.
    EXPECT_EQ(Play("screen 720 1280\ntouch 0 down 700 100\ntouch 1 down 10 1200\ntouch 1 move 20 1100\n"
                   "touch 1 up 20 1100\ntouch 0 up 700 100\n"),
              0)
        << out.str();
    // The x of 1000 is beyond the 720 set one step earlier, so the touch is refused with 2. The
    // next run makes the same touch without a screen step and passes, which shows that the size
    // does not carry over between runs.
    EXPECT_EQ(Play("screen 720 1280\ntouch 0 down 1000 100\n"), 2) << "off the smaller screen";
    EXPECT_EQ(Play("touch 0 down 1000 100\n"), 0) << "each run boots with the phone's own screen";
}

TEST_F(HostRun, BadInputIsRejectedBeforeTheGameBoots) {
    // Each of these lines is put after a good "wait 0.1". Finding no "boot" in the output then
    // shows that the whole scenario is read first, and that a bad second line keeps even the good
    // first one from running. The number 1e999 is well formed, but it is above the largest double,
    // about 1.8e308.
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

struct RefusedStep {
    const char* scenario;
    const char* says;  // in the message, after the file and line
};

TEST_F(HostRun, EveryStepIsCheckedWordForWord) {
    const std::string longWord(300, 'w');
    // The number rows are stricter than the C library: strtod would read 0x1p3 as 8 and accept
    // inf, and a careless integer parse would take 0.9 as 0. Extra words are refused as well, so a
    // mistyped step cannot run with part of its line ignored.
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
        {"load NoSuchScene", "no scene named 'NoSuchScene'"},
        {"key nosuchkey", "no key named 'nosuchkey'"},
        {"expect event shot 2.5", "'2.5' is not a whole number"},
        {"expect event shot novalue", "'novalue' is not a decimal number"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row starts empty, so a message from the row before cannot pass
        // for this one.
        ErrorCapture errors;
        EXPECT_EQ(Play("wait 0.1\n" + std::string(c.scenario) + "\n"), 2) << c.scenario;
        EXPECT_NE(errors.Text().find("scenario.txt:2: "), std::string::npos) << errors.Text();
        EXPECT_NE(errors.Text().find(c.says), std::string::npos) << c.scenario << ": " << errors.Text();
    }
    // A quoted word is cut to its first 100 characters.
    ErrorCapture errors;
    EXPECT_EQ(Play("wait " + longWord + "\n"), 2);
    EXPECT_NE(errors.Text().find("'" + std::string(100, 'w') + "...'"), std::string::npos) << errors.Text();
    // The check above finds the shortened word. This one makes sure that the full word does not
    // appear anywhere else in the message, since even one more w in a row would be found.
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
    // A row is pushed with default options and then completed through cases.back(), so it sets
    // only the paths it is about. back() has to be called again after each push, because growing
    // the vector may move the rows.
    std::vector<Case> cases;
    cases.push_back({"data folder is a file", {}, file});
    cases.back().options.dataDir = file;
    cases.push_back({"data folder under a file", {}, file + "/data"});
    cases.back().options.dataDir = file + "/data";
    // Opening a FIFO for writing normally blocks until someone reads from it, and nobody reads
    // from this one. The run can only end with the expected message if the host looks at the kind
    // of file before such an open.
    const std::string fifo = (dir / "trace.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"trace is a FIFO", {}, fifo + " is a FIFO"});
    cases.back().options.tracePath = fifo;
    cases.back().options.dataDir = (dir / "data").string();
    cases.push_back({"scenario is a folder", {}, dir.string()});
    cases.back().options.scenario = dir.string();
    cases.back().options.dataDir = (dir / "data").string();
    for (auto& c : cases) {
        // A row without a scenario gets a good one, so the path under test is the only reason left
        // for the run to fail.
        if (c.options.scenario.empty()) {
            std::ofstream(dir / "scenario.txt") << "wait 0.1\n";
            c.options.scenario = (dir / "scenario.txt").string();
        }
        ErrorCapture errors;
        EXPECT_EQ(PlayWith(c.options), 2) << c.name;
        EXPECT_NE(errors.Text().find(c.says), std::string::npos) << c.name << ": " << errors.Text();
        // out is not cleared in this loop, so the phrase must be absent from every run so far, not
        // just from this one.
        EXPECT_EQ(out.str().find("the scenario ran"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// Standard input as a person types it: a line is handed over only when the host asks for more, and what
// the host had said by then is noted.
class TypedLines : public std::streambuf {
  public:
    TypedLines(std::vector<std::string> lines, const std::ostringstream& said)
        : lines_(std::move(lines)), said_(said) {}
    // What the host had said when it asked for line i (0-based) of the input.
    std::vector<std::string> saidBefore;

  protected:
    // Called when the characters handed over so far are used up, so each call gives out exactly
    // one line. The size check notes the output once per index: after the last line next_ stays
    // put, and asking again at the end of input adds no further entry. Lines must hold at least
    // one character, since the first one is the return value. It goes through to_int_type so that
    // a char with a negative value is not taken for the end of input.
    int_type underflow() override {
        if (saidBefore.size() <= next_) saidBefore.push_back(said_.str());
        if (next_ == lines_.size()) return traits_type::eof();
        current_ = lines_[next_++];
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

  private:
    std::vector<std::string> lines_;
    // Refers to the stream the host writes to, so that stream must outlive this object.
    const std::ostringstream& said_;
    std::size_t next_ = 0;
    // Owns the characters that the get area points into, so it may change only when the next line
    // is asked for.
    std::string current_;
};

// Standard input replaced while it lives.
class StandardInput {
  public:
    // Besides swapping the buffer, rdbuf clears the error state of std::cin. An end of input met
    // by an earlier run therefore does not stop the next one from reading.
    explicit StandardInput(std::streambuf* in) : saved_(std::cin.rdbuf(in)) {}
    ~StandardInput() { std::cin.rdbuf(saved_); }

  private:
    std::streambuf* saved_;
};

TEST_F(HostRun, StandardInputRunsEachLineAsItComesAndSkipsABadOne) {
    TypedLines typed({"wait 0.1\n", "expect scene StartScene\n", "dance\n", "wait -1\n",
                      "first-scene HomeScene\n", "# a comment\n", "expect scene StartScene\n"},
                     out);
    // Declared after the buffer it installs, so std::cin gets its former buffer back before typed
    // is destroyed.
    const StandardInput input(&typed);
    ErrorCapture errors;
    HostOptions options;
    options.scenario = "-";
    options.dataDir = (dir / "data").string();
    // The run goes on past the refused lines and still ends with 2. Of the seven lines, three are
    // refused, one is a comment and three run, two of them checks, which gives the counts in the
    // closing message further down.
    EXPECT_EQ(PlayWith(options), 2) << "lines were refused";
    // The answer to a line comes before the next line is read.
    ASSERT_GE(typed.saidBefore.size(), 3u);
    EXPECT_NE(typed.saidBefore[2].find("ok: scene StartScene"), std::string::npos) << typed.saidBefore[2];
    for (const char* refused :
         {"stdin:3: unknown step 'dance' (the line is skipped)", "stdin:4: '-1' is out of range",
          "stdin:5: 'first-scene' is read before the game boots"})
        EXPECT_NE(errors.Text().find(refused), std::string::npos) << refused << "\n" << errors.Text();
    EXPECT_NE(out.str().find("the scenario ran 3 steps, 2 checks passed, 3 lines refused"), std::string::npos)
        << out.str();

    out.str("");
    // The last line has no line break at its end and must still run, as the count of 2 steps
    // shows.
    TypedLines clean({"wait 0.1\n", "expect scene StartScene"}, out);
    // Nested inside the first replacement: this one goes first and puts back typed, then the outer
    // one restores what was there before the test.
    const StandardInput cleanInput(&clean);
    EXPECT_EQ(PlayWith(options), 0) << out.str();
    EXPECT_NE(out.str().find("the scenario ran 2 steps, 1 check passed"), std::string::npos) << out.str();
}

// Zero bytes without end (/dev/zero), as many as are asked for up to a bound; counts what was taken.
class EndlessZeros : public std::streambuf {
  public:
    std::size_t taken = 0;

  protected:
    // Hands over whole chunks, so taken grows in steps of 1024. The returned 0 is the zero byte
    // itself, not the end of input. The stop at 64 MiB lets a reader without a bound come to an
    // end and fail the check, where it would otherwise read on for ever.
    int_type underflow() override {
        if (taken >= (std::size_t{64} << 20)) return traits_type::eof();
        taken += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return 0;
    }

  private:
    std::string chunk_ = std::string(1024, '\0');
};

TEST_F(HostRun, StandardInputThatNeverEndsALineIsRefusedAtTheLineBound) {
    EndlessZeros zeros;
    const StandardInput input(&zeros);
    ErrorCapture errors;
    HostOptions options;
    options.scenario = "-";
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(PlayWith(options), 2);
    EXPECT_NE(errors.Text().find("stdin:1: the line is longer than 4096 bytes"), std::string::npos)
        << Quoted(errors.Text());
    // A reader that stops at the first byte past 4096 has taken five chunks, 5120 bytes. The limit
    // of 8192 leaves room for some read-ahead but not for reading on.
    EXPECT_LE(zeros.taken, 8192u) << "read no further than the bound";
}

TEST_F(HostRun, AScenarioFileIsARegularFileOfBoundedSizeAndLines) {
    fs::create_directories(dir);
    const std::string fifo = (dir / "scenario.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Grows by whole lines until it first passes the limit. Each line is a valid step, so the size
    // is the only ground for refusing the file.
    std::string big;
    while (big.size() <= kMaxScenarioBytes) big += "wait 0 # a step of a big scenario\n";
    std::ofstream(dir / "big.txt") << big;
    // "wait 0.1 #" is 10 characters long, so with the dashes this line is 10 bytes over the limit:
    // 4106 against 4096. The last run of the test uses 10 dashes fewer, which gives exactly 4096,
    // and that line is accepted. The line break is not counted.
    std::ofstream(dir / "long-line.txt") << "wait 0.1 #" << std::string(kMaxScenarioLineBytes, '-') << "\n";
    // /dev/null could be opened and read like an empty file, so its row shows that the kind of
    // file is checked and not just whether it opens.
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {fifo, fifo + " is not a regular file"},
        {"/dev/null", "/dev/null is not a regular file"},
        {dir.string(), dir.string() + " is not a regular file"},
        {(dir / "big.txt").string(), (dir / "big.txt").string() + " is larger than 1048576 bytes"},
        {(dir / "long-line.txt").string(), "long-line.txt:1: the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        HostOptions options;
        options.scenario = c.path;
        options.dataDir = (dir / "data").string();
        ErrorCapture errors;
        EXPECT_EQ(PlayWith(options), 2) << c.path;
        EXPECT_NE(errors.Text().find(c.says), std::string::npos) << c.path << ": " << errors.Text();
        EXPECT_EQ(out.str().find("boot"), std::string::npos) << "nothing runs: " << c.path;
    }
    // At the bounds themselves, a scenario plays.
    std::ofstream(dir / "long-line.txt")
        << "wait 0.1 #" << std::string(kMaxScenarioLineBytes - 10, '-') << "\n";
    HostOptions options;
    options.scenario = (dir / "long-line.txt").string();
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(PlayWith(options), 0) << out.str();
}

TEST_F(HostRun, TheTraceNeverLandsOnTheGamesOwnFiles) {
    const fs::path data = dir / "data";
    fs::create_directories(data / "pictures");
    const std::vector<std::string> own = {
        "player.vostrel",           "settings.vostrel",   "save_store.db",
        "save_store.db-wal",        "preferences.db",     "preferences.db-shm",
        "preferences.db.damaged-1", "notifications.json", "remote_config_state.json",
        "analytics.jsonl",          "settings.json",      "pictures/pistol_p9_capture_1.png"};
    // Each file holds its own name, so the comparison at the end notices a file that was emptied,
    // overwritten or swapped with another.
    for (const std::string& name : own) std::ofstream(data / name) << "kept: " << name;
    fs::create_directories(dir / "elsewhere");
    // A hard link is a second name for the same file. This one lies outside the data folder under
    // an unrelated name, so comparing paths alone would not show that a trace written there lands
    // on the player's file.
    fs::create_hard_link(data / "player.vostrel", dir / "elsewhere/progress");
    // Beyond the existing files, the targets include a picture that does not exist yet, a path
    // that reaches the player's file through "..", and the hard link. All of them must be refused
    // with the path as it was given.
    std::vector<std::string> targets;
    for (const std::string& name : own) targets.push_back((data / name).string());
    targets.push_back((data / "pictures/new.png").string());
    targets.push_back((data / "pictures/../player.vostrel").string());
    targets.push_back((dir / "elsewhere/progress").string());
    std::ofstream(dir / "scenario.txt") << "wait 0.1\n";
    for (const std::string& trace : targets) {
        HostOptions options;
        options.scenario = (dir / "scenario.txt").string();
        options.dataDir = data.string();
        options.tracePath = trace;
        ErrorCapture errors;
        EXPECT_EQ(PlayWith(options), 2) << trace;
        EXPECT_NE(errors.Text().find("cannot write the trace: " + trace + " is one of the game's own files"),
                  std::string::npos)
            << errors.Text();
    }
    for (const std::string& name : own) {
        std::ifstream in(data / name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept: " + name);
    }
    // A new file of the data folder takes the trace.
    HostOptions options;
    options.scenario = (dir / "scenario.txt").string();
    options.dataDir = (dir / "fresh").string();
    options.tracePath = (dir / "fresh/trace.jsonl").string();
    EXPECT_EQ(PlayWith(options), 0) << out.str();
    EXPECT_GT(fs::file_size(options.tracePath), 0u);
}

TEST_F(HostRun, TraceTakesTextThatIsNotUtf8) {
    const std::string trace = (dir / "trace.jsonl").string();
    // The data folder's name and a scenario word both reach log lines.
    HostOptions options;
    fs::create_directories(dir);
    // The bytes ff and fe never occur in UTF-8. In the folder name below, c3 opens a two-byte
    // character, but 28 cannot continue one. A JSON writer that insists on valid UTF-8 would fail
    // on either, so each trace line is checked to be JSON a parser accepts.
    std::ofstream(dir / "scenario.txt") << "wait 0.1\nexpect log \xff\xfe\n";
    options.scenario = (dir / "scenario.txt").string();
    options.dataDir = (dir / "data-\xc3\x28").string();
    options.tracePath = trace;
    // The failed expectation gives 1, the ordinary result for text that no log line holds. The odd
    // bytes must not turn it into a refusal or a crash.
    EXPECT_EQ(PlayWith(options), 1);
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    // The loop above passes without checking anything when the file is missing or empty, so the
    // count has to be checked too.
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
        // The record is const, and operator[] on a const nlohmann object requires the key to be
        // there. Every trace line must therefore carry an event.
        const auto record = nlohmann::json::parse(line);
        ASSERT_TRUE(record.contains("frame"));
        if (record["event"] == "scene-loaded") ++scenes;
    }
    EXPECT_GT(lines, 0);
    // One load for the scene the game starts in, one for the gun list it moves to by itself, and
    // one for the load step.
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
    // Nobody reads from the FIFO, so a plain open for writing would hang here. The refusal has to
    // come before it.
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + fifo.string()), 2);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced by a regular file";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + (dir / "folder").string()), 2);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    const fs::path png = dir / "out.png";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + png.string()), 0);
    std::ofstream(png) << "an older file";
    EXPECT_EQ(RunGunsim("export-texture " + data.string() + " Bodyskin " + png.string()), 0);
    // The older text is 13 bytes long, while the signature and header of a PNG already take 33. A
    // size above 20 therefore means that the file now holds the picture.
    EXPECT_GT(fs::file_size(png), 20u);
}

TEST_F(HostRun, TheTourPlaysToTheEnd) {
    HostOptions options;
    options.dataDir = (dir / "tour").string();
    {
        Host host(options, out);
        EXPECT_EQ(host.Play(), 0) << out.str();
    }
    // The snapshot the tour keeps, exported, is the painted gun at half the screen's size: the red
    // stroke of the free colour is on it.
    std::vector<std::string> kept;
    {
        engine::SaveStore store(options.dataDir);
        kept = store.Load<std::vector<std::string>>("Gun_Capture_Key_Namepistol_p9", {});
    }
    ASSERT_EQ(kept.size(), 1u);
    const fs::path png = dir / "kept.png";
    ASSERT_EQ(RunGunsim("export-picture " + options.dataDir + " " + kept[0] + " " + png.string()), 0);
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto picture = engine::DecodePng(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
    int red = 0;
    // Counts the pixels that are clearly red: a strong red channel with green and blue both low.
    // The picture has 540 times 960, or 518400, pixels, so the 500 asked for below are about a
    // thousandth of it: enough to prove a stroke without fixing its exact shape.
    for (const engine::Color32 c : picture->Pixels()) red += c.r > 180 && c.g < 90 && c.b < 110 ? 1 : 0;
    EXPECT_GT(red, 500);
    EXPECT_EQ(RunGunsim("export-picture " + options.dataDir + " missing.png " + png.string()), 2);
}

TEST_F(HostRun, TheEeaRunGoesThroughTheConsentForm) {
    const std::string trace = (dir / "eea.jsonl").string();
    HostOptions options;
    options.scenario = SourceDir() + "/content/scenarios/eea.txt";
    options.dataDir = (dir / "eea").string();
    options.tracePath = trace;
    {
        // The trace is whole once the host has shut down.
        Host host(options, out);
        ASSERT_EQ(host.Play(), 0) << out.str();
    }
    EXPECT_NE(out.str().find("consent: obtained, privacy options required"), std::string::npos) << out.str();
    std::ifstream in(trace);
    std::vector<std::string> consent;
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record["source"] == "consent") consent.push_back(record["event"]);
    }
    // Each search starts from the beginning of the list, so this checks that the events occurred
    // and not their order.
    for (const char* event : {"Update", "update.completed", "form.shown", "player-answer", "form.closed",
                              "privacy-form.shown", "privacy-form.closed"})
        EXPECT_NE(std::find(consent.begin(), consent.end(), event), consent.end()) << event;
}

// Runs the program as a phone launches the game, each time a process of its own: what it prints on
// standard output, and its exit status.
struct Launch {
    std::string said;
    // Stays -1 when the program could not be started or did not exit normally, so it cannot be
    // mistaken for a real exit status.
    int exitCode = -1;
};

Launch RunProgram(const std::string& arguments) {
    const std::string command = std::string(GUNSIM_PROGRAM) + " " + arguments + " 2>/dev/null";
    Launch launch;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return launch;
    char buffer[4096];
    // Reads to the end of the output before pclose. Closing the pipe earlier could end a program
    // that is still printing with SIGPIPE and change its exit status. Standard error is dropped by
    // the command, so said holds standard output alone.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) launch.said.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) launch.exitCode = WEXITSTATUS(status);
    return launch;
}

// A missing file gives an empty list, so callers that need a trace have to check that it is not
// empty.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A launch replayed: what it printed, and its trace.
struct Replayed {
    Launch launch;
    std::vector<std::string> trace;
};

// Two launches of `play` with these arguments under a pinned clock, each in a fresh data folder at the
// same place.
std::pair<Replayed, Replayed> PlayTwiceUnderAPinnedClock(const fs::path& dir, const std::string& arguments) {
    // Both runs use the same paths because the folder's name reaches the log. Two different
    // folders would make the texts differ even if the game played the same.
    const fs::path data = dir / "replay";
    const fs::path trace = dir / "replay.jsonl";
    const auto play = [&] {
        // Without this the second run would start from what the first one saved and would not be a
        // first launch.
        fs::remove_all(data);
        fs::create_directories(dir);
        Replayed run;
        run.launch = RunProgram("play " + arguments + " --data-dir " + data.string() + " --trace " +
                                trace.string() + " --now 2026-01-01T12:00:00Z");
        // Read before the next run, which writes its trace to the same path.
        run.trace = Lines(trace);
        return run;
    };
    Replayed first = play();
    Replayed second = play();
    return {std::move(first), std::move(second)};
}

void ExpectTheSame(const Replayed& first, const Replayed& second) {
    ASSERT_EQ(first.launch.exitCode, 0) << first.launch.said;
    ASSERT_EQ(second.launch.exitCode, 0) << second.launch.said;
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.launch.said, second.launch.said);
    // The loop uses one index for both traces, so their lengths must match first. Its ASSERT stops
    // at the first line that differs, which keeps one early difference from being reported again
    // for every line after it.
    ASSERT_EQ(first.trace.size(), second.trace.size());
    for (size_t i = 0; i < first.trace.size(); ++i)
        ASSERT_EQ(first.trace[i], second.trace[i]) << "trace line " << i + 1 << " differs";
}

// Two launches of whatever the tour is today.
TEST_F(HostRun, UnderAPinnedClockTheTourReplaysBitForBit) {
    const auto [first, second] = PlayTwiceUnderAPinnedClock(dir, "");
    // The pinned clock is the one the game read: the fetch time comes from it (noon UTC is that day in
    // every zone).
    EXPECT_NE(first.launch.said.find("last fetch time 2026-01-01T"), std::string::npos) << first.launch.said;
    ExpectTheSame(first, second);
}

// The painting scene left alone shows one of its two hints, drawn at random, after every few idle
// seconds: a replay shows the same ones.
TEST_F(HostRun, UnderAPinnedClockThePaintingScenesIdleHintsReplay) {
    std::string scenario =
        "wait 8\ntap GunCell_0\nwait 6\ntap CustomSkinButton\nwait 2.5\nexpect scene CustomSkinScene\n"
        // The first visit's two steps.
        "down 540 1500\nup\ndown 540 1500\nup\n";
    // Each round waits until a hint shows, then touches the scene so that a new idle time begins.
    for (int i = 0; i < 10; ++i)
        scenario += "wait 7\nexpect active TutorialCanvas/Tutorial/BlackPan\ndown 540 1500\nup\n";
    fs::create_directories(dir);
    const fs::path file = dir / "idle.txt";
    std::ofstream(file) << scenario;
    const auto [first, second] = PlayTwiceUnderAPinnedClock(dir, "--scenario " + file.string());
    const auto hints = std::count_if(first.trace.begin(), first.trace.end(), [](const std::string& line) {
        return line.find(R"("source":"tutorial")") != std::string::npos;
    });
    // One hint for each of the ten rounds. If both hints were equally likely, two independent runs
    // would draw the same ten only once in 1024 times, so equal traces point to a repeated random
    // sequence and not to luck.
    EXPECT_EQ(hints, 10);
    ExpectTheSame(first, second);
}

// The program in a child process of its own, whose standard output and error are read together.
class Child {
  public:
    // Starts the program with these arguments; its files may grow to fileSizeLimit bytes at most
    // (RLIMIT_FSIZE, what `ulimit -f` sets).
    explicit Child(std::vector<std::string> arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
        arguments.insert(arguments.begin(), GUNSIM_PROGRAM);
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Whatever this test process does with the signal, the program starts with its default action
        // (ending the process), as it would from a shell.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        int output[2];
        // When no pipe can be made, both members stay -1: reading gives empty lines, Stop does
        // nothing, and Finish reports no exit.
        if (::pipe(output) != 0) return;
        // In the child, both output streams go to the same pipe, so their text arrives as one
        // stream. The limit is set just before execv and stays in force for the program. If execv
        // fails, the child leaves with 127, the code a shell uses for a command it cannot find.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::dup2(output[1], STDERR_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            ::sigaction(SIGXFSZ, &byDefault, nullptr);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(output[1]);
        // This process has closed its copy of the write end above. While it stayed open, reading
        // would never meet the end of the output, even after the program had ended.
        output_ = output[0];
    }
    // Waits for the program, so no process is left behind. A program that does not end by itself
    // has to be stopped first, or this blocks.
    ~Child() { Finish(); }
    // A copy would close the same descriptor and wait for the same process a second time.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line the program prints, while it runs (empty at the end of its output).
    std::string ReadLine() {
        std::string line;
        for (char c; output_ >= 0 && ::read(output_, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    }
    // Asks the program to end, as `kill` does.
    void Stop() {
        // The check matters because kill with -1 addresses every process this user may signal. The
        // call does not wait for the end; Finish does.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }

    // Waits for the end: what the program printed, and how it ended.
    struct End {
        std::string said;
        bool exited = false;  // false: a signal ended it
        int exitCode = -1;
        int signal = 0;
    };
    // Empties the pipe before waiting: a program that has filled the pipe cannot end until someone
    // reads, so waiting first could block both sides. Afterwards both members are -1, and a
    // further call, such as the destructor's, returns the stored result at once.
    const End& Finish() {
        if (output_ >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;) end_.said.append(buffer, n);
            ::close(output_);
            output_ = -1;
        }
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            end_.exited = WIFEXITED(status);
            if (end_.exited) end_.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) end_.signal = WTERMSIG(status);
        }
        pid_ = -1;
        return end_;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    End end_;
};

TEST_F(HostRun, UnderAFileSizeLimitASaveFailsAsReportedAndTheGamePlaysOn) {
    fs::create_directories(dir);
    const fs::path scenario = dir / "save.txt";
    std::ofstream(scenario) << "first-scene CustomSkinScene\nwait 1\npaint-color 1 big\n"
                               "down 360 1040\ndrag 640 1030\nup\npaint-save\nwait 0.5\n";
    // Room for the stores as they start, not for a painted skin's five textures.
    Child child({"play", "--scenario", scenario.string(), "--data-dir", (dir / "data").string()}, 64 << 10);
    const Child::End run = child.Finish();
    // Writing past the limit raises SIGXFSZ, which ends a process by default. A normal exit
    // therefore shows that the program dealt with the signal and got the failed write back as an
    // error.
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << " (" << ::strsignal(run.signal) << "):\n"
                            << run.said;
    EXPECT_EQ(run.exitCode, 0) << run.said;
    EXPECT_NE(run.said.find("error: PreferenceStore: cannot save"), std::string::npos) << run.said;
    // All eight lines of the scenario count as steps, first-scene included, so the steps after the
    // failed save ran as well.
    EXPECT_NE(run.said.find("] the scenario ran 8 steps, 0 checks passed"), std::string::npos) << run.said;
}

TEST_F(HostRun, ASecondGameInADataFolderInUseSaysSoAndEndsWithExitCode1) {
    const fs::path data = dir / "data";
    const fs::path scenario = dir / "long.txt";
    fs::create_directories(dir);
    // Long enough that the first game still plays while the second starts, on a busy machine too.
    std::ofstream(scenario) << "wait 8\n";
    Child first({"play", "--realtime", "--scenario", scenario.string(), "--data-dir", data.string()});
    // The save store is whole (not only created) once the first game holds the folder and has booted.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks for the file first, so no program is started while there is nothing to inspect. The
    // inspect command has to work while the first game holds the folder, which is checked once
    // more below.
    const auto storeReadable = [&] {
        return fs::exists(data / engine::SaveStore::kFileName) &&
               Child({"inspect", "store", data.string()}).Finish().exitCode == 0;
    };
    while (!storeReadable() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The text after << is evaluated only when the assertion fails. On success, first.Finish() is
    // not called, and the first game goes on holding the folder.
    ASSERT_TRUE(storeReadable()) << first.Finish().said;

    // The result must be copied: Finish returns a reference into the Child, and this one is
    // destroyed at the end of the statement.
    const Child::End second =
        Child({"play", "--scenario", scenario.string(), "--data-dir", data.string()}).Finish();
    EXPECT_EQ(second.exitCode, 1) << second.said;
    EXPECT_NE(second.said.find("gunsim: the data folder " + data.string() + " is in use by another game"),
              std::string::npos)
        << second.said;
    EXPECT_EQ(second.said.find("boot:"), std::string::npos) << "the second game never started";
    const Child::End inspect = Child({"inspect", "store", data.string()}).Finish();
    EXPECT_EQ(inspect.exitCode, 0) << inspect.said;

    // Once Finish returns, the first process has ended and been waited for, so the run below finds
    // the folder free.
    const Child::End end = first.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.said;
    // The lock went with the first game.
    EXPECT_EQ(Child({"play", "--scenario", scenario.string(), "--data-dir", data.string()}).Finish().exitCode,
              0);
}

TEST_F(HostRun, AFreshDataFolderIsEmptiedOnlyOnceTheGameHoldsIt) {
    const fs::path data = dir / "tour";
    fs::create_directories(data / "pictures");
    std::ofstream(data / "player.vostrel") << "an earlier tour's";
    std::ofstream(data / "pictures" / "old.png") << "an earlier tour's";
    std::ofstream(dir / "scenario.txt") << "wait 0.1\n";
    HostOptions options;
    options.scenario = (dir / "scenario.txt").string();
    options.dataDir = data.string();
    options.freshDataDir = true;
    {
        // Another game plays there: it loses nothing.
        const engine::FolderLock other(data.string());
        ASSERT_EQ(other.status(), engine::FolderLock::Status::Held);
        const ErrorCapture errors;
        EXPECT_EQ(PlayWith(options), 1);
        EXPECT_TRUE(fs::exists(data / "pictures" / "old.png"));
        EXPECT_TRUE(fs::exists(data / "player.vostrel"));
    }
    EXPECT_EQ(PlayWith(options), 0) << out.str();
    EXPECT_FALSE(fs::exists(data / "pictures" / "old.png"));
    std::ifstream player(data / "player.vostrel");
    // The old text must be gone, whether the file was written anew or does not exist.
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(player), {}), "an earlier tour's")
        << "a first launch's";
}

TEST_F(HostRun, AFolderThatCannotBeLockedIsPlayedWithAWarning) {
    const fs::path data = dir / "data";
    // A folder standing where the lock file belongs cannot be opened for writing, whoever runs the
    // test. Taking away permissions would not stop a superuser.
    fs::create_directories(data / engine::FolderLock::kFileName);
    HostOptions options;
    options.dataDir = data.string();
    options.scenario = (dir / "short.txt").string();
    std::ofstream(options.scenario) << "wait 0.1\n";
    EXPECT_EQ(PlayWith(options), 0) << out.str();
    EXPECT_NE(out.str().find("warning: cannot lock the data folder, so another game could use it at the same "
                             "time: cannot open " +
                             (data / engine::FolderLock::kFileName).string()),
              std::string::npos)
        << out.str();
}

// The set-up README tells of: the stand-in served over HTTPS with a certificate of one's own, and the game
// played against it with that certificate as the back end's CA file. The connectivity probe asks the
// stand-in with the same trust as the post, so the post goes out; without the CA file the probe says why
// it got no answer, and nothing is posted. The trace tells of the real network what it tells of the
// simulated one, and no body.
TEST_F(HostRun, PlayingAgainstTheServedBackendOverHttpsWithItsCertificateAsCaFileGetsThePost) {
    fs::create_directories(dir);
    const TempFolder pems;
    const Certificate certificate;
    const engine::GameAdsServer::Options files = HttpsStandIn(certificate, pems);
    // Port 0 asks the system for any free port, so the address is known only from what the server
    // prints.
    Child served({"serve-backend", "--port", "0", "--version-code", "12", "--cert", files.certFile, "--key",
                  files.keyFile});
    // It runs until the test ends, however the test ends.
    const struct StopAtTheEnd {
        Child& child;
        ~StopAtTheEnd() { child.Stop(); }
    } stop{served};
    // Its first line names the address it serves.
    const std::string line = served.ReadLine();
    const auto at = line.find(" at ");
    ASSERT_NE(at, std::string::npos) << line;
    // Takes the word after " at ": if that starts at position 7, the address starts at 11 and runs
    // to the next space, or to the end of the line when no space follows.
    const std::string address = line.substr(at + 4, line.find(' ', at + 4) - at - 4);
    ASSERT_TRUE(address.starts_with("https://127.0.0.1:")) << line;
    struct Case {
        bool caFile;
        const char* scenario;
    };
    const Case cases[] = {
        {true,
         "wait 1\n"
         "expect trace http probe 1\n"
         "expect trace http answer 1\n"
         "expect log \"version_code\": 12\n"},
        {false,
         "wait 1\n"
         "expect trace http request 0\n"
         "expect log ConnectionHandler: the connectivity probe got no answer (SSL peer certificate or SSH "
         "remote key "
         "was not OK)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caFile ? "with the CA file" : "without it");
        const fs::path data = dir / (c.caFile ? "trusting" : "untrusting");
        fs::create_directories(data);
        std::ofstream(data / "settings.json")
            << nlohmann::json{{"vostrel", {{"ca_file", c.caFile ? files.certFile : ""}}}}.dump();
        const fs::path scenario = dir / "backend.txt";
        std::ofstream(scenario) << c.scenario;
        const fs::path trace = dir / "backend.jsonl";
        // With --realtime the scenario's wait lasts a real second, which gives the server, a
        // process of its own, time to answer.
        const Launch launch =
            RunProgram("play --realtime --backend " + address + " --data-dir " + data.string() +
                       " --scenario " + scenario.string() + " --trace " + trace.string());
        EXPECT_EQ(launch.exitCode, 0) << launch.said;
        std::vector<nlohmann::json> http;
        for (const std::string& line : Lines(trace)) {
            auto record = nlohmann::json::parse(line);
            if (record["source"] == "http") http.push_back(std::move(record));
        }
        ASSERT_FALSE(http.empty());
        EXPECT_EQ(http[0]["event"], "probe");
        // Cutting at the last slash drops the end of the served path, which leaves the server's
        // origin for the probe.
        EXPECT_EQ(http[0]["url"], address.substr(0, address.rfind('/')) + "/generate_204");
        EXPECT_EQ(http[0]["answered"], c.caFile);
        if (c.caFile) {
            // Guards the indexes 1 and 2 below. The order matters too: the probe comes first, then
            // the request it allows, then the answer.
            ASSERT_GE(http.size(), 3u);
            EXPECT_EQ(http[1]["event"], "request");
            EXPECT_EQ(http[1]["path"], "/api/game-ads");
            EXPECT_EQ(http[2]["event"], "answer");
            EXPECT_EQ(http[2]["status"], 200);
            EXPECT_GT(http[2]["bytes"], 0);
        }
        for (const auto& record : http) {
            // These are field names from the posted body. The whole record is searched as text, so
            // they would be found at any depth.
            EXPECT_EQ(record.dump().find("package_name"), std::string::npos) << record.dump();
            EXPECT_EQ(record.dump().find("version_code"), std::string::npos) << record.dump();
        }
    }
}

TEST(SdkSimulators, ABackEndAddressIsProbedAtItsOwnOrigin) {
    struct Case {
        const char* backend;
        const char* probe;
    };
    const Case cases[] = {
        {"https://game-ads.example.invalid:8443/api", "https://game-ads.example.invalid:8443/generate_204"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/generate_204"},
        // A slash in the query is not where the path begins.
        {"http://127.0.0.1:8080?via=/api", "http://127.0.0.1:8080/generate_204"},
        // Not an address: the probe goes where the post would, and fails as it does.
        {"game-ads.example.invalid", "game-ads.example.invalid/generate_204"},
    };
    const TempFolder data;
    // The current settings belong to the whole process and installing the simulators changes them,
    // so a copy is taken by value and put back after each row. Otherwise the probe addresses would
    // leak into later rows and tests.
    const engine::Settings saved = *engine::Settings::Current();
    for (const auto& c : cases) {
        HostOptions options;
        options.backend = c.backend;
        options.dataDir = data.path();
        InstallSdkSimulators(options);
        for (const char* key :
             {"connectivity.probe_url", "connectivity.probe_url_fa", "connectivity.probe_url_zh"})
            EXPECT_EQ(engine::Settings::Current()->GetString(key), c.probe) << c.backend << " " << key;
        RemoveSdkSimulators();
        engine::Settings::SetCurrent(saved);
    }
}

TEST(WallClockStart, TakesAUtcTimeToTheSecond) {
    using namespace std::chrono;
    const engine::UtcTime noon{sys_days{year{2026} / 1 / 1} + hours{12}};
    EXPECT_EQ(ParseUtcTime("2026-01-01T12:00:00Z"), noon);
    EXPECT_EQ(ParseUtcTime("2026-01-01T12:00:00"), noon);
    EXPECT_EQ(ParseUtcTime("2024-02-29T23:59:59Z"),
              engine::UtcTime{sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{59}});
    // Some of these have the right shape but name no real time, such as 30 February, month 13 or
    // hour 24. The last one has a sign in place of the first digit of the year; a lenient number
    // parser would read it as the year 26.
    for (const char* bad :
         {"", "now", "2026-01-01", "2026-01-01 12:00:00", "2026-02-30T12:00:00Z", "2026-01-01T24:00:00Z",
          "2026-13-01T12:00:00Z", "2026-01-01T12:00:00+02:00", "+026-01-01T12:00:00Z"})
        EXPECT_FALSE(ParseUtcTime(bad).has_value()) << bad;
}

struct CommandCase {
    const char* arguments;
    int exitCode;
    // RunProgram drops standard error, so false means only that the usage was not on standard
    // output.
    bool usageOnStandardOutput;
};

TEST(CommandLine, HelpPrintsTheUsageAndSucceedsAndBadOptionsFail) {
    // --help wins even after other options, including one that names standard input as the
    // scenario.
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
        EXPECT_EQ(launch.said.find("Usage: gunsim") != std::string::npos, c.usageOnStandardOutput)
            << c.arguments << ":\n"
            << launch.said;
        if (c.usageOnStandardOutput && std::string(c.arguments).starts_with("play"))
            EXPECT_NE(launch.said.find("--now TIME"), std::string::npos);
    }
}

TEST_F(HostRun, TheGamesScheduleRunsAfterTheSdksReminderAndDecidesWhatStaysPending) {
    // The log shows that the reminder was scheduled, yet none is pending afterwards, so the game's
    // own thirty must have replaced it.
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
    // The last expectation would fail if it ran. An exit code of 0 therefore shows that the game
    // quit during the wait before it.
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
    // Comparing the whole list checks the order as well as the number: the store is opened once,
    // and the game quits after that.
    EXPECT_EQ(events, (std::vector<std::string>{"open-url", "quit"}));
}

TEST_F(HostRun, AnOfflineLaunchSendsNoRequest) {
    ASSERT_EQ(Play("backend silent\nwait 0.5\nexpect log Delivery Time: \n"), 0) << out.str();
    EXPECT_EQ(out.str().find("Body: "), std::string::npos) << out.str();
}

TEST_F(HostRun, TheLoadingSceneScenarioPlaysToTheEnd) {
    HostOptions options;
    options.scenario = SourceDir() + "/content/scenarios/loading.txt";
    options.dataDir = (dir / "loading").string();
    Host host(options, out);
    EXPECT_EQ(host.Play(), 0) << out.str();
}

// Offline at boot in the loading scene, the no-internet panel and the retry popup both show, and a player
// can press both: the panel's button opens the Wi-Fi settings, Retry builds the scene again at once.
// Back online, the loading flow leads to the gun list once.
TEST_F(HostRun, OfflineInTheLoadingSceneAPlayerCanPressRetryAndTheWifiButton) {
    // The counts add up over the run: the first load, one more for each of the two presses of
    // Retry, and the gun list as the fourth. A second jump to the gun list would make it five.
    ASSERT_EQ(Play("first-scene LoadingScene\n"
                   "network none\n"
                   "wait 0.5\n"
                   "expect active PanelNoInternet\n"
                   "expect active LoadingSceneCanvas/PopupCheckInternet\n"
                   "tap BtnOk\n"
                   "expect trace android start-activity 1\n"
                   "tap BtnRetry\n"
                   "wait 0.5\n"
                   "expect trace engine scene-loaded 2\n"
                   "expect scene LoadingScene\n"
                   "expect active LoadingSceneCanvas/PopupCheckInternet\n"
                   "tap BtnRetry\n"
                   "wait 0.5\n"
                   "expect trace engine scene-loaded 3\n"
                   "network wifi\n"
                   "wait 0.5\n"
                   "expect inactive PanelNoInternet\n"
                   "wait 30\n"
                   "expect scene SelectGunScene\n"
                   "expect trace engine scene-loaded 4\n"),
              0)
        << out.str();
}

TEST_F(HostRun, TheLabelBakingScenarioPlaysToTheEnd) {
    HostOptions options;
    options.scenario = SourceDir() + "/content/scenarios/labelbaking.txt";
    options.dataDir = (dir / "labelbaking").string();
    Host host(options, out);
    EXPECT_EQ(host.Play(), 0) << out.str();
}

TEST_F(HostRun, PhoneStepsScriptTheReviewServiceAndTheActivityBridge) {
    EXPECT_EQ(Play("first-scene NoSuchScene\nwait 1\n"), 2) << "a first scene that does not exist";
    // Most of these lack a word they need or use an unknown one, and "review delay -1" has a time
    // below zero. In the good scenario below, everything after "review request" is free text, but
    // "review request" alone is refused.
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
