/*
 * Turns argv into one filled-in command struct, or into an exit code when help is asked for or the
 * text is refused. The options are bound to local structs, so parsing writes straight into them
 * while validators turn bad text away. A mistyped command is looked for before the parser runs,
 * because the parser would word it differently. What depends on which options were given, such as
 * the data folder, is settled after parsing, and then the one struct whose command was met is
 * moved out.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/DataFolder.h"
#include "app/Window.h"

namespace {

// Whole decimal numbers only: the parser alone would also take "0x50", and "010" as octal. Leading
// zeros are dropped, so that "010" is ten.
const CLI::Validator kDecimal(
    [](std::string& text) {
        // The empty test is needed as well: a search for a non-digit finds nothing in an empty
        // text, which would then pass and make size() - 1 below wrap round.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return "'" + text + "' is not a whole decimal number";
        // At least one digit stays. "010" loses one character and becomes "10"; in "000" no other
        // digit is found, so the minimum is size() - 1 = 2 and "0" remains. The text is edited in
        // place, which is why this validator is attached with transform and not with check.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return std::string();
    },
    "");

// An empty string tells the parser that the text is accepted. The text itself stays as typed and
// is parsed a second time once the command is known.
const CLI::Validator kUtcTime(
    [](const std::string& text) {
        return ParseUtcTime(text) ? std::string()
                                  : "'" + text + "' is not a UTC time such as 2026-01-01T12:00:00Z";
    },
    "");

std::string Names(const CLI::App& app) {
    std::string names;
    // Given a filter, get_subcommands lists the defined commands that pass it, met or not. Without
    // one it lists those met while parsing, which is what Reached relies on.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

// The command path as typed ("gunsim inspect"), and the deepest command it reached.
std::pair<std::string, const CLI::App*> Reached(const CLI::App& app) {
    std::string path = app.get_name();
    const CLI::App* at = &app;
    // Goes down one level a turn and ends at a command below which nothing was parsed. It works
    // after a refused parse too, since the commands met before the refusal are still recorded.
    for (std::vector<CLI::App*> parsed = at->get_subcommands(); !parsed.empty();
         parsed = at->get_subcommands()) {
        at = parsed.front();
        path += " " + at->get_name();
    }
    return {path, at};
}

// The parser would call a mistyped command an argument it did not expect; it is named as a command.
std::string UnknownCommand(const CLI::App& app, int argc, const char* const* argv) {
    // Follows argv down the command tree beside the parser, and returns an empty text when there
    // is no unknown command to report.
    const CLI::App* at = &app;
    std::string path = app.get_name();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto subs = at->get_subcommands([](const CLI::App*) { return true; });
        // A command without subcommands takes its words as arguments, and a dash starts an option;
        // in both cases the rest is left to the parser. `gunsim play x` ends here at i = 2,
        // because play has no subcommands.
        if (subs.empty() || arg.starts_with('-')) return {};
        const auto found = std::find_if(subs.begin(), subs.end(),
                                        [&](const CLI::App* sub) { return sub->get_name() == arg; });
        // `gunsim inspect foo` gives "unknown command 'foo' for gunsim inspect (it takes player,
        // store, prefs, notifications)".
        if (found == subs.end())
            return "unknown command '" + arg + "' for " + path + " (it takes " + Names(*at) + ")";
        at = *found;
        path += " " + arg;
    }
    return {};
}

// The scales a window takes, as "MIN to MAX".
std::string WindowScales() {
    std::ostringstream range;
    range << kMinWindowScale << " to " << kMaxWindowScale;
    return range.str();
}

const CLI::Validator kWindowScale(
    [](const std::string& text) {
        return ParseWindowScale(text) ? std::string()
                                      : "'" + text + "' is not a scale from " + WindowScales();
    },
    "");

// The options of a command that plays the game, into `host`; `now` takes the text of --now. Returns
// --data-dir, whose absence each command reads in its own way.
CLI::Option* AddPlayOptions(CLI::App& command, HostOptions& host, std::string& now,
                            const std::string& scenario, const std::string& dataDir) {
    // The parser keeps references to host and now and writes to them during parse, so both must
    // outlive it.
    command.add_option("--scenario", host.scenario, scenario)->type_name("FILE|-");
    CLI::Option* folder = command.add_option("--data-dir", host.dataDir, dataDir)->type_name("DIR");
    command
        .add_option("--trace", host.tracePath,
                    "write every log line, scene change and service call as a JSON object a line (a "
                    "new file or a regular file, none of the game's own)")
        ->type_name("FILE");
    command
        .add_option("--remote-config", host.remoteConfig, "where the remote-config fetch reads its values")
        ->type_name("FILE|URL");
    command
        .add_option("--backend", host.backend,
                    "the game-ads service the back-end SDK posts to (gunsim serve-backend runs one)")
        ->type_name("URL");
    command
        .add_option("--screens", host.screensDir,
                    "keep a picture (PNG) of the screen at every scene change and every screenshot step in "
                    "DIR, named by the game's time and the scene")
        ->type_name("DIR");
    // Held as text because the check validates without converting; ParseCommandLine makes the time
    // of it afterwards.
    command
        .add_option("--now", now,
                    "start the wall clock at TIME (UTC) and draw random numbers from a seed of it: a run "
                    "replays bit for bit")
        ->type_name("TIME")
        ->check(kUtcTime);
    return folder;
}

// The option names carry no dash, so they are positional and fill in the order they are added:
// DIR, then KEY or NAME, then OUT. `what` is both the name shown and the choice of help text.
void AddExport(CLI::App& app, const std::string& name, const std::string& description,
               const std::string& what, ExportCommand& command) {
    CLI::App* sub = app.add_subcommand(name, description);
    sub->add_option("DIR", command.folder, "the data folder")->type_name("")->required();
    sub->add_option(what, command.name,
                    what == "KEY" ? "the texture's key in the preference store"
                                  : "the picture's name in the save store")
        ->type_name("")
        ->required();
    sub->add_option("OUT", command.out,
                    "the PNG file to write: a new file, or a regular file that is none of the game's own")
        ->type_name("")
        ->required();
}

}  // namespace

std::variant<Command, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err) {
    CLI::App app("A casual gun-simulator game for phones, played headless on the desktop.", "gunsim");
    app.set_version_flag("--version", "gunsim " GUNSIM_VERSION);
    // Sets the minimum and the maximum to one. The code after parsing counts on one command having
    // been met, and the minimum is what commandMissing reads below.
    app.require_subcommand(1);
    app.footer(
        "Exit codes: 0 it ran, 1 an expectation or an operation failed, 2 bad input or usage.\n"
        "The data folder is $XDG_DATA_HOME/gunsim, then ~/.local/share/gunsim (here " +
        DefaultDataDir() +
        ").\n"
        "`gunsim COMMAND --help` says what a command takes.");

    PlayCommand play;
    std::string now;
    CLI::App* playApp = app.add_subcommand("play", "boot the game as a phone would and play a scenario");
    CLI::Option* dataDir = AddPlayOptions(*playApp, play.options, now,
                                          "the scenario to play, one step a line; - reads standard input and "
                                          "runs each step as its line comes (the tour, "
                                          "content/scenarios/tour.txt, when left out)",
                                          "the phone's data folder (default " + DefaultDataDir() +
                                              "; the tour without --scenario plays a first launch in " +
                                              TourDataDir() + ", emptied before each run)");
    playApp->add_flag("--realtime", play.options.realtime,
                      "step the game in real time instead of as fast as it goes");

    WindowCommand window;
    std::string windowNow, scale;
    CLI::App* windowApp =
        app.add_subcommand("window", "play the game in a desktop window, 60 frames a second in real time");
    CLI::Option* windowDataDir = AddPlayOptions(
        *windowApp, window.options, windowNow,
        "a scenario whose steps play in the window as it runs, one step a line (- reads standard input); "
        "the game plays on after it (none when left out: the game plays from its start)",
        "the phone's data folder (default " + DefaultDataDir() + ")");
    windowApp
        ->add_option("--scale", scale,
                     "the window's size against the phone's screen, " + WindowScales() +
                         " (as large as fits the desktop when left out)")
        ->type_name("S")
        ->check(kWindowScale);
    windowApp->footer(
        "The left mouse button is a finger; the right button, or Ctrl with the left, puts two fingers down "
        "across the screen's centre (a pinch). The arrows, space, return, escape (the phone's back key), "
        "letters and digits are the phone's keys. Closing the window quits the game as the quit step does.");

    InspectCommand inspect;
    CLI::App* inspectApp = app.add_subcommand("inspect", "print a saved file as JSON");
    inspectApp->require_subcommand(1);
    const struct {
        const char* what;
        const char* argument;
        const char* description;
    } kInspected[] = {
        {"player", "FILE", "the player file (DIR/player.vostrel)"},
        {"store", "DIR", "the key-value save store of a data folder"},
        {"prefs", "DIR", "the preference store of a data folder (long texts as their length)"},
        {"notifications", "DIR", "the scheduled and shown notifications of a data folder"},
    };
    // Each of these commands writes to the same inspect.path. That works because one of them is
    // parsed in a run; which one is read back from its name after parsing.
    for (const auto& kind : kInspected) {
        CLI::App* sub = inspectApp->add_subcommand(kind.what, kind.description);
        // The std::string makes the comparison one of text; two char pointers would be compared by
        // address.
        sub->add_option(kind.argument, inspect.path,
                        kind.argument == std::string("FILE") ? "the file" : "the data folder")
            ->type_name("")
            ->required();
    }

    // The source is fixed before parsing, because both export commands yield the same struct type
    // and nothing else in it tells them apart.
    ExportCommand texture{ExportCommand::Source::Texture, {}, {}, {}};
    ExportCommand picture{ExportCommand::Source::Picture, {}, {}, {}};
    AddExport(app, "export-texture", "write a painted texture of the preference store to a PNG file", "KEY",
              texture);
    AddExport(app, "export-picture", "write a kept snapshot of the save store to a PNG file", "NAME",
              picture);

    ServeCommand serve;
    // Set before the option is added, since capture_default_str copies the value held at that
    // moment into the help.
    serve.options.port = 8080;
    CLI::App* serveApp = app.add_subcommand(
        "serve-backend",
        "serve a stand-in of the game-ads service on 127.0.0.1 until stopped, logging each request");
    // The transform comes ahead of the range check, so "0080" reaches both the check and the
    // conversion as "80" and is not read as octal.
    serveApp
        ->add_option("--port", serve.options.port,
                     "the port to listen on (0: a free one, named as it starts)")
        ->transform(kDecimal)
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    serveApp
        ->add_option("--version-code", serve.options.script.versionCode,
                     "the version code the service announces (0: none)")
        ->transform(kDecimal)
        ->check(CLI::Range(0, 2'100'000'000))
        ->capture_default_str();
    CLI::Option* cert =
        serveApp->add_option("--cert", serve.options.certFile, "the certificate (PEM) for HTTPS")
            ->type_name("PEM")
            ->check(CLI::ExistingFile);
    CLI::Option* key =
        serveApp->add_option("--key", serve.options.keyFile, "the certificate's private key (PEM)")
            ->type_name("PEM")
            ->check(CLI::ExistingFile);
    // One call covers one direction, so both are needed: a certificate without its key is refused,
    // and so is a key without its certificate. Leaving out both passes.
    cert->needs(key);
    key->needs(cert);

    // `gunsim --help` gets past this, as its first word starts with a dash, but `gunsim foo
    // --help` is refused here before the parser can answer the help flag.
    if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
        err << "gunsim: " << unknown << "\n";
        return kExitBadInput;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& asked) {
        // Help and version arrive as CLI::Success, which derives from ParseError. This handler
        // therefore has to stand before the general one, or `--help` would end as bad input.
        app.exit(asked, out, err);
        return kExitRan;
    } catch (const CLI::ParseError& refused) {
        const auto [path, at] = Reached(app);
        // True when the deepest command reached still requires one below it: a bare `gunsim
        // inspect` says "gunsim inspect needs a command: " and lists the four.
        const bool commandMissing = at->get_require_subcommand_min() > 0 && at->get_subcommands().empty();
        err << "gunsim: " << (commandMissing ? path + " needs a command: " + Names(*at) : refused.what())
            << "\n"
            << "`" << path << " --help` says what " << (at == &app ? "it" : "the command") << " takes\n";
        return kExitBadInput;
    }

    if (*playApp) {
        HostOptions& host = play.options;
        if (!now.empty()) host.now = ParseUtcTime(now);
        // This must be worked out before dataDir is filled in below. Boot empties the folder when
        // the flag is set, so a folder named with --data-dir keeps it false. Plain `gunsim play`
        // gives true and the tour's folder; with --scenario alone it is false and the default
        // folder is used.
        host.freshDataDir = dataDir->count() == 0 && host.scenario.empty();
        host.dataDir = host.freshDataDir ? TourDataDir() : dataDir->count() ? host.dataDir : DefaultDataDir();
        return Command{std::move(play)};
    }
    if (*windowApp) {
        if (!windowNow.empty()) window.options.now = ParseUtcTime(windowNow);
        if (windowDataDir->count() == 0) window.options.dataDir = DefaultDataDir();
        if (!scale.empty()) window.scale = ParseWindowScale(scale);
        return Command{std::move(window)};
    }
    if (*inspectApp) {
        inspect.what = inspectApp->get_subcommands().front()->get_name();
        return Command{std::move(inspect)};
    }
    if (*serveApp) return Command{std::move(serve)};
    // The four other commands are ruled out by now and one was required, so what is not the
    // texture export is the picture export.
    return Command{*app.get_subcommand("export-texture") ? std::move(texture) : std::move(picture)};
}

std::optional<engine::UtcTime> ParseUtcTime(std::string_view text) {
    // Takes off one "Z" at most; a second one makes the length 20 instead of 19 and the text is
    // refused.
    if (text.ends_with('Z')) text.remove_suffix(1);
    // YYYY-MM-DDTHH:MM:SS
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // The cast matters for bytes above 127: where char is signed they would be negative, which
        // isdigit does not accept.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // The shape test has left nothing but digits at these places, so no character needs checking
    // here. In "2026-01-01T12:00:00", number(11, 2) reads "12" as 1 * 10 + 2. Four digits at most
    // cannot overflow an int.
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // year_month_day can hold a day that does not exist, such as 2026-02-30, so ok() is asked
    // before the date is converted to a count of days. A leap second, written as 60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return engine::UtcTime{sys_days{date} + hours{hour} + minutes{minute} + seconds{second}};
}
