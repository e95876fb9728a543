/*
 * Checks the gunsim command line from two sides. Most tests run the program as a user would,
 * through RunGunsimProgram or RunningGunsim, and judge its exit code, its two output streams and
 * the files it leaves. The others call the parser in this process through Parse and look at the
 * resulting Command, with Environment setting the variables that the default data folder depends
 * on. Files and stores are set up in temporary folders first, and the stores are closed before the
 * program opens them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Program.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "platform/backend/GameAdsStandIn.h"
#include "platform/http/HttpTransfer.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so that databases and pictures compare byte for byte. A file that cannot
// be opened gives an empty string and no error.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The usage text is searched for anywhere in the output, so it may leave out what follows on the
// line.
struct HelpCase {
    const char* arguments;
    const char* usage;
};

// Help counts as a successful run: the text goes to standard output and standard error stays
// empty. The case with a scenario shows that --help still wins after another option has taken its
// value.
TEST(CommandLine, EveryCommandHasItsOwnHelpOnStandardOutput) {
    const HelpCase cases[] = {
        {"--help", "Usage: gunsim [OPTIONS] SUBCOMMAND"},
        {"-h", "Usage: gunsim [OPTIONS] SUBCOMMAND"},
        {"play --help", "Usage: gunsim play [OPTIONS]"},
        {"play --scenario - --help", "Usage: gunsim play [OPTIONS]"},
        {"inspect --help", "Usage: gunsim inspect [OPTIONS] SUBCOMMAND"},
        {"inspect player --help", "Usage: gunsim inspect player [OPTIONS] FILE"},
        {"inspect store --help", "Usage: gunsim inspect store [OPTIONS] DIR"},
        {"inspect prefs --help", "Usage: gunsim inspect prefs [OPTIONS] DIR"},
        {"inspect notifications --help", "Usage: gunsim inspect notifications [OPTIONS] DIR"},
        {"export-texture --help", "Usage: gunsim export-texture [OPTIONS] DIR KEY OUT"},
        {"export-picture --help", "Usage: gunsim export-picture [OPTIONS] DIR NAME OUT"},
        {"serve-backend --help", "Usage: gunsim serve-backend [OPTIONS]"},
        {"window --help", "Usage: gunsim window [OPTIONS]"},
    };
    for (const HelpCase& c : cases) {
        const Ran ran = RunGunsimProgram(c.arguments);
        EXPECT_EQ(ran.exitCode, kExitRan) << c.arguments << ": " << ran.err;
        EXPECT_NE(ran.out.find(c.usage), std::string::npos) << c.arguments << ":\n" << ran.out;
        EXPECT_EQ(ran.err, "") << c.arguments;
    }
    // Each says what its own options are.
    EXPECT_NE(RunGunsimProgram("play --help").out.find("--now TIME"), std::string::npos);
    EXPECT_NE(RunGunsimProgram("serve-backend --help").out.find("--cert PEM"), std::string::npos);
    EXPECT_NE(RunGunsimProgram("window --help").out.find("--scale S"), std::string::npos);
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
    const Ran ran = RunGunsimProgram("--version");
    EXPECT_EQ(ran.exitCode, kExitRan);
    // regex_match has to cover the whole output, so any extra line fails the test, while the
    // number itself may change from release to release.
    EXPECT_TRUE(std::regex_match(ran.out, std::regex("gunsim [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << ran.out;
}

TEST(CommandLine, HelpNamesTheDefaultDataFolder) {
    // The second argument sets up the program's environment in the manner of the env command,
    // where -u removes a variable. XDG_DATA_HOME has to go because it takes precedence over HOME,
    // as the second run with both set shows.
    const Ran home = RunGunsimProgram("play --help", "-u XDG_DATA_HOME HOME=/home/player");
    EXPECT_NE(home.out.find("(default /home/player/.local/share/gunsim;"), std::string::npos) << home.out;
    EXPECT_NE(home.out.find("/home/player/.local/share/gunsim/tour"), std::string::npos) << home.out;
    const Ran xdg = RunGunsimProgram("--help", "XDG_DATA_HOME=/xdg HOME=/home/player");
    EXPECT_NE(xdg.out.find("(here /xdg/gunsim)"), std::string::npos) << xdg.out;
}

// Used for refusals and for failures alike. The text must follow "gunsim: " directly but may stop
// early, which is why some cases give just the name of the option.
struct RefusalCase {
    std::string arguments;
    std::string says;
};

TEST(CommandLine, RefusalsNameWhatIsWrongAndExitTwo) {
    const TempFolder dir;
    // The file only has to exist here: these cases are turned down for a missing partner option or
    // a missing file, before the contents matter.
    const std::string pem = dir.Write("some.pem", "not a certificate");
    // A value is checked for its form and then for its range. For the port, 80x, 0x50 and -1 are
    // not whole decimal numbers, while 99999 is one but lies above 65535. For the scale, nan has
    // to be refused explicitly in effect, since it compares false with both limits.
    const std::vector<RefusalCase> cases = {
        {"", "gunsim needs a command: play, window, inspect, export-texture, export-picture, serve-backend"},
        {"dance", "unknown command 'dance' for gunsim"},
        {"inspect dance", "unknown command 'dance' for gunsim inspect (it takes player, store, prefs"},
        {"inspect", "gunsim inspect needs a command: player"},
        {"inspect player", "FILE is required"},
        {"inspect player a b", "The following argument was not expected: b"},
        {"play --bogus", "The following argument was not expected: --bogus"},
        {"play extra", "The following argument was not expected: extra"},
        {"play --now yesterday", "--now: 'yesterday' is not a UTC time"},
        {"play --data-dir", "--data-dir"},
        {"window --scale 5", "--scale: '5' is not a scale from 0.05 to 4"},
        {"window --scale nan", "--scale: 'nan' is not a scale from 0.05 to 4"},
        {"window --scale", "--scale"},
        {"window --realtime", "The following argument was not expected: --realtime"},
        {"export-texture " + dir.path() + " KEY", "OUT is required"},
        {"export-picture", "DIR is required"},
        {"serve-backend --port 99999", "--port: Value 99999 not in range 0 to 65535"},
        {"serve-backend --port 80x", "--port: '80x' is not a whole decimal number"},
        {"serve-backend --port 0x50", "--port: '0x50' is not a whole decimal number"},
        {"serve-backend --port -1", "--port: '-1' is not a whole decimal number"},
        {"serve-backend --port", "--port"},
        {"serve-backend --version-code 2100000001", "--version-code: Value 2100000001 not in range"},
        {"serve-backend --cert " + pem, "--cert requires --key"},
        {"serve-backend --key " + pem, "--key requires --cert"},
        {"serve-backend --cert " + dir.File("missing.pem") + " --key " + pem,
         "--cert: File does not exist: " + dir.File("missing.pem")},
    };
    for (const RefusalCase& c : cases) {
        const Ran ran = RunGunsimProgram(c.arguments);
        EXPECT_EQ(ran.exitCode, kExitBadInput) << c.arguments;
        EXPECT_NE(ran.err.find("gunsim: " + c.says), std::string::npos) << c.arguments << ":\n" << ran.err;
        // A refusal must leave standard output empty, so that a script reading it does not mistake
        // the message for a result.
        EXPECT_EQ(ran.out, "") << c.arguments;
    }
}

TEST(CommandLine, FailedOperationsExitOne) {
    const TempFolder dir;
    const fs::path data = dir.Path() / "data";
    {
        // The store lives in a block of its own, so it is closed before the program opens the same
        // folder. The valid texture in it ensures that the export fails at writing and not at
        // reading.
        engine::PreferenceStore store(data);
        const auto png = engine::EncodePng(engine::Texture2D(2, 2, {1, 2, 3, 255}));
        ASSERT_TRUE(png);
        store.SetString("Bodyskin", engine::Base64Encode(*png));
        ASSERT_TRUE(store.Save());
    }
    const std::string scenario = dir.Write("scenario.txt", "wait 0.1\n");
    const std::string pem = dir.Write("some.pem", "not a certificate");
    // Holds its port for the rest of the test, so serve-backend finds it in use. Were it destroyed
    // before the loop, the first case would start serving and not return.
    const engine::GameAdsServer taken({});
    ASSERT_TRUE(taken.Running());
    const std::string port = std::to_string(taken.Port());
    const std::vector<RefusalCase> cases = {
        {"serve-backend --port " + port, "cannot serve: cannot listen on 127.0.0.1:" + port},
        {"serve-backend --cert " + pem + " --key " + pem, "cannot serve: cannot use the certificate " + pem},
        {"export-texture " + data.string() + " Bodyskin " + dir.File("no-folder/out.png"),
         "cannot write " + dir.File("no-folder/out.png")},
        {"play --scenario " + scenario + " --data-dir " + dir.File("play") + " --trace " +
             dir.File("no-folder/trace.jsonl"),
         "cannot write trace file " + dir.File("no-folder/trace.jsonl")},
    };
    for (const RefusalCase& c : cases) {
        const Ran ran = RunGunsimProgram(c.arguments);
        // The arguments are well formed here and the operation itself fails, hence exit code one
        // and not the two of a refusal.
        EXPECT_EQ(ran.exitCode, kExitFailed) << c.arguments << ":\n" << ran.err;
        EXPECT_NE(ran.err.find("gunsim: " + c.says), std::string::npos) << c.arguments << ":\n" << ran.err;
    }
}

// The words after "gunsim", parsed in this process.
std::variant<Command, int> Parse(std::vector<const char*> words) {
    // The parser expects the program's name in front, as in argv. Without it the command would be
    // taken for that name. The list is a copy, so the caller's words stay as they were.
    words.insert(words.begin(), "gunsim");
    std::ostringstream out, err;
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), out, err);
}

TEST(CommandLine, NumbersAreDecimalWhateverTheirLeadingZeros) {
    // Read as octal, 010 would give 8 and 0012 would give 10; the expected values are 10 and 12.
    const auto parsed = Parse({"serve-backend", "--port", "010", "--version-code", "0012"});
    ASSERT_TRUE(std::holds_alternative<Command>(parsed));
    // Refers into parsed, which therefore has to outlive it; the same holds for the references
    // taken in the tests below.
    const auto& serve = std::get<ServeCommand>(std::get<Command>(parsed));
    EXPECT_EQ(serve.options.port, 10) << "not octal";
    EXPECT_EQ(serve.options.script.versionCode, 12);
    const auto defaults = Parse({"serve-backend"});
    EXPECT_EQ(std::get<ServeCommand>(std::get<Command>(defaults)).options.port, 8080);
}

// Sets an environment variable (or, with nullptr, unsets it) while it lives.
class Environment {
  public:
    // Keeps the pointer to the name and not a copy, so the name must outlive the object; the tests
    // pass literals.
    Environment(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the setenv that follows may invalidate what
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Puts the old value back, or unsets a variable that did not exist before. Two objects for the
    // same variable unwind correctly because locals are destroyed in reverse order.
    ~Environment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    std::vector<const char*> words;
    // Expected to be true just for the tour in its own folder, the one case where the folder is
    // emptied before the run.
    bool freshDataDir;
    std::string dataDir;
};

TEST(CommandLine, OnlyTheTourWithoutADataFolderPlaysInAFolderOfItsOwn) {
    const Environment home("HOME", "/home/player");
    const Environment xdg("XDG_DATA_HOME", nullptr);
    // Naming a scenario or a folder is what ends the tour's special treatment. The options
    // --realtime and --now leave it in place, as the second case shows.
    const std::vector<FolderCase> cases = {
        {{"play"}, true, "/home/player/.local/share/gunsim/tour"},
        {{"play", "--realtime", "--now", "2026-01-01T12:00:00Z"},
         true,
         "/home/player/.local/share/gunsim/tour"},
        {{"play", "--scenario", "other.txt"}, false, "/home/player/.local/share/gunsim"},
        {{"play", "--scenario", "-"}, false, "/home/player/.local/share/gunsim"},
        {{"play", "--data-dir", "/elsewhere"}, false, "/elsewhere"},
    };
    for (const FolderCase& c : cases) {
        const auto parsed = Parse(c.words);
        // Checked first because std::get throws when the words were refused; the message gives the
        // number of words to find the case by.
        ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << c.words.size();
        const auto& play = std::get<PlayCommand>(std::get<Command>(parsed));
        EXPECT_EQ(play.options.freshDataDir, c.freshDataDir) << c.dataDir;
        EXPECT_EQ(play.options.dataDir, c.dataDir);
    }
    // Overrides the unset variable for the last check and is destroyed before xdg, so the variable
    // returns to unset and then to its original value.
    const Environment elsewhere("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(std::get<PlayCommand>(std::get<Command>(Parse({"play"}))).options.dataDir, "/xdg/gunsim/tour");
}

TEST(CommandLine, TheWindowTakesPlaysOptionsAndAScaleAndPlaysInTheDefaultFolder) {
    const Environment home("HOME", "/home/player");
    const Environment xdg("XDG_DATA_HOME", nullptr);
    const auto bare = Parse({"window"});
    ASSERT_TRUE(std::holds_alternative<Command>(bare));
    const auto& plain = std::get<WindowCommand>(std::get<Command>(bare));
    EXPECT_EQ(plain.options.dataDir, "/home/player/.local/share/gunsim") << "not the tour's folder";
    // The window must not ask for a fresh folder, since it plays in the default one, where the
    // player's progress is kept.
    EXPECT_FALSE(plain.options.freshDataDir);
    EXPECT_EQ(plain.options.scenario, "") << "no tour";
    EXPECT_FALSE(plain.scale);

    const auto full = Parse({"window", "--scenario", "tour.txt", "--data-dir", "/elsewhere", "--trace",
                             "t.jsonl", "--now", "2026-01-01T12:00:00Z", "--scale", "0.5"});
    ASSERT_TRUE(std::holds_alternative<Command>(full));
    const auto& window = std::get<WindowCommand>(std::get<Command>(full));
    EXPECT_EQ(window.options.scenario, "tour.txt");
    EXPECT_EQ(window.options.dataDir, "/elsewhere");
    EXPECT_EQ(window.options.tracePath, "t.jsonl");
    EXPECT_EQ(window.options.now, ParseUtcTime("2026-01-01T12:00:00Z"));
    // Compares the optional with a number, so an absent scale fails as well as a wrong one.
    EXPECT_EQ(window.scale, 0.5);
}

TEST(GunsimPlay, TheTourPlaysTwiceInARowInAFolderOfItsOwn) {
    const TempFolder home;
    const std::string environment = "-u XDG_DATA_HOME HOME=" + home.path();
    const fs::path defaultFolder = home.Path() / ".local/share/gunsim";
    const fs::path tourFolder = defaultFolder / "tour";
    // The tour's folder lies inside the default one, so emptying it must not touch its parent. A
    // file is planted in each: the inner one has to go and the outer one has to stay.
    fs::create_directories(tourFolder);
    std::ofstream(defaultFolder / "kept.txt") << "the default folder's";
    std::ofstream(tourFolder / "left-over.txt") << "an earlier run's";
    // The second run starts on what the first one left behind, which is the situation a used
    // folder would break.
    for (int run = 1; run <= 2; ++run) {
        const Ran ran = RunGunsimProgram("play", environment);
        ASSERT_EQ(ran.exitCode, kExitRan) << "run " << run << ":\n" << ran.err << ran.out;
        // If there were no line break, find would return npos and the whole output would be taken.
        const std::string firstLine = ran.out.substr(0, ran.out.find('\n'));
        EXPECT_NE(firstLine.find(tourFolder.string()), std::string::npos) << firstLine;
        EXPECT_NE(ran.out.find("boot: data folder " + tourFolder.string()), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(tourFolder / "left-over.txt")) << "the tour's folder is emptied first";
    EXPECT_EQ(Text(defaultFolder / "kept.txt"), "the default folder's");
    // Any other run keeps the default folder, and nothing is emptied for it.
    const std::string scenario = home.Write("scenario.txt", "wait 0.1\n");
    const Ran other = RunGunsimProgram("play --scenario " + scenario, environment);
    EXPECT_EQ(other.exitCode, kExitRan) << other.err;
    // The line break at the end matters: the default folder's path is the beginning of the tour
    // folder's, so without it a run in the wrong folder would pass too.
    EXPECT_NE(other.out.find("boot: data folder " + defaultFolder.string() + "\n"), std::string::npos)
        << other.out;
    EXPECT_EQ(Text(defaultFolder / "kept.txt"), "the default folder's");
    // Left by the second tour; the run with a scenario has not emptied the tour's folder either.
    EXPECT_TRUE(fs::exists(tourFolder / "player.vostrel"));
}

TEST(GunsimServeBackend, LogsEachRequestItServes) {
    // A port that was free a moment ago.
    int port = 0;
    {
        // Lets a server pick a port and gives it up again at the end of the block, so that the
        // program started below can listen on it.
        const engine::GameAdsServer probe({});
        ASSERT_TRUE(probe.Running());
        port = probe.Port();
    }
    RunningGunsim server({"serve-backend", "--port", std::to_string(port), "--version-code", "7"});
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/api";
    // Waiting for the first line also makes sure that the server has started before any request is
    // sent.
    const std::string first = server.NextLine();
    ASSERT_NE(first.find("game-ads stand-in at " + address + " (version code 7)"), std::string::npos)
        << first;

    // PerformHttp takes a cancel flag; this one stays false, so just the ten-second timeouts limit
    // the requests.
    const std::atomic<bool> cancel{false};
    engine::HttpRequest post;
    post.method = "POST";
    post.url = address + "/game-ads";
    post.body = R"({"package_name":"com.example.gunsim","platform_name":"Android"})";
    post.headers = {{"Content-Type", "application/json"}};
    post.timeoutSeconds = 10;
    EXPECT_TRUE(engine::PerformHttp(post, cancel).Success());
    EXPECT_EQ(server.NextLine(), "POST /api/game-ads 200");
    // No method is set, and the logged line shows that the request goes out as GET. Its path lies
    // outside the /api prefix that the first request uses.
    engine::HttpRequest probe;
    probe.url = "http://127.0.0.1:" + std::to_string(port) + "/generate_204";
    probe.timeoutSeconds = 10;
    EXPECT_EQ(engine::PerformHttp(probe, cancel).status, 204);
    EXPECT_EQ(server.NextLine(), "GET /generate_204 204");
}

TEST(ExportCommands, RefuseToWriteOverTheGamesOwnFiles) {
    const TempFolder dir;
    const fs::path data = dir.Path() / "data";
    std::string kept;
    {
        // Both stores are closed at the end of this block, so the files are complete when their
        // bytes are read below and the program can open them.
        engine::PreferenceStore prefs(data);
        const auto png = engine::EncodePng(engine::Texture2D(2, 2, {1, 2, 3, 255}));
        ASSERT_TRUE(png);
        prefs.SetString("Bodyskin", engine::Base64Encode(*png));
        ASSERT_TRUE(prefs.Save());
        engine::SaveStore store(data);
        ASSERT_TRUE(store.SaveImage("pistol_capture_1.png", *png));
        ASSERT_TRUE(store.Save("kept", "a value"));
    }
    std::ofstream(data / "player.vostrel") << "the player's progress";
    const std::string picture = (data / "pictures/pistol_capture_1.png").string();
    ASSERT_TRUE(fs::exists(picture));
    for (const std::string name : {"save_store.db", "preferences.db", "player.vostrel"}) {
        const fs::path own = data / name;
        // Read once before both commands, so either export would be caught changing the file.
        // Three names and two commands make six runs, each with a source that exists, so that the
        // target alone is the reason for the refusal.
        const std::string before = Text(own);
        for (const std::string& command : {"export-texture " + data.string() + " Bodyskin ",
                                           "export-picture " + data.string() + " pistol_capture_1.png "}) {
            const Ran ran = RunGunsimProgram(command + own.string());
            EXPECT_EQ(ran.exitCode, kExitBadInput) << command << name;
            EXPECT_NE(ran.err.find("is one of the game's own files in the data folder"), std::string::npos)
                << ran.err;
            EXPECT_EQ(Text(own), before) << command << name;
        }
    }
    // Saved pictures are protected as well, although they lie in a subfolder and their names are
    // not fixed like the three above.
    const std::string pictureBefore = Text(picture);
    EXPECT_EQ(RunGunsimProgram("export-texture " + data.string() + " Bodyskin " + picture).exitCode,
              kExitBadInput);
    EXPECT_EQ(Text(picture), pictureBefore);
    // A new file in the data folder is anybody's.
    EXPECT_EQ(
        RunGunsimProgram("export-texture " + data.string() + " Bodyskin " + (data / "body.png").string())
            .exitCode,
        kExitRan);
    // The refusal goes by the file and not by the folder: a name that the game does not use can be
    // written next to its own files.
    EXPECT_TRUE(fs::is_regular_file(data / "body.png"));
}

}  // namespace
