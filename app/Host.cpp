/*
 * Plays a scenario against the game: it checks the steps, boots the engine's world over simulated
 * services, runs the steps frame by frame and takes everything down again. Play leads the way,
 * calling Boot, then each step's run handler, then Shutdown. Steps are found by their verb in one
 * table that the constructor fills, so they must be registered before anything is checked. Time
 * passes in Frame, and quit_ is the shared flag that ends every loop over frames or steps. A
 * failed expectation or operation ends in exit code 1, and bad input in 2.
 */
#include "app/Host.h"
#include "app/DataFolder.h"
#include "app/Simulators.h"
#include "app/steps/AdSteps.h"
#include "app/steps/CameraSteps.h"
#include "app/steps/ExpectSteps.h"
#include "app/steps/InputSteps.h"
#include "app/steps/LabelBakingSteps.h"
#include "app/steps/PaintSteps.h"
#include "app/steps/PhoneSteps.h"
#include "app/steps/ScreenSteps.h"
#include "app/steps/SdkSteps.h"
#include "app/steps/SimulatorSteps.h"
#include "app/steps/TouchSteps.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "content/ContentFolder.h"
#include "content/scenes/GameScenes.h"
#include "foundation/GameManager.h"
#include "platform/clock/LocalClock.h"
#include "platform/device/DeviceRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Trace.h"
#include "platform/files/Files.h"
#include "platform/image/PngCodec.h"
#include "platform/ui/Screen.h"
#include "ui/SplashCanvasController.h"

namespace {

std::string Stamp() {
    std::ostringstream s;
    // setw holds for the next output alone, so it stands right before the time. 12.5 seconds give
    // "[  12.500s] ".
    s << "[" << std::fixed << std::setprecision(3) << std::setw(8) << engine::Time::UnscaledTime() << "s] ";
    return s.str();
}

// How long a scene's picture waits for the loading overlay to go.
constexpr double kSceneScreenWait = 3;

std::string DefaultScenario() {
    return (content::ContentFolder() / "scenarios" / "tour.txt").string();
}

}  // namespace

std::map<std::string, Host::Verb>& Host::Verbs() {
    // Created on first use and shared by every Host of the process; another Host's constructor
    // registers the built-in verbs over the entries already there.
    static std::map<std::string, Verb> verbs;
    return verbs;
}

// A verb registered again replaces the earlier entry. To extend one, fetch its handlers with
// StepHandlers first and call them from the new ones.
void Host::AddStep(const std::string& verb, StepHandler check, StepHandler run) {
    Verbs()[verb] = Verb{std::move(check), std::move(run)};
}

// Hands out copies, which stay usable after the verb is replaced. An unknown verb gives two empty
// handlers, and looking with find leaves no entry behind.
std::pair<Host::StepHandler, Host::StepHandler> Host::StepHandlers(const std::string& verb) {
    const auto found = Verbs().find(verb);
    if (found == Verbs().end()) return {};
    return {found->second.check, found->second.run};
}

Host::Host(HostOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
    // With playOn an empty scenario stays empty: Play then has no steps to run and goes straight
    // to its loop over frames.
    if (options_.scenario.empty() && !options_.playOn) options_.scenario = DefaultScenario();
    AddBuiltinSteps();
    AddInputSteps();
    AddAdSteps();
    AddSimulatorSteps();
    AddPaintSteps();
    AddExpectSteps();  // after the built-in steps: it extends their expect
    AddTouchSteps();
    AddSdkSteps();
    AddCameraSteps();
    AddPhoneSteps();
    AddLabelBakingSteps();
    AddScreenSteps();
    // The game's scenes and templates, known before a scenario's steps are checked against them.
    RegisterGameContent();
}

Host::~Host() {
    // Does nothing more when Play has already shut down. When Boot threw, Play returns without
    // doing so, and this call releases what Boot had set up by then.
    Shutdown();
}

void Host::Say(const std::string& text) {
    out_ << Stamp() << text << "\n";
}

void Host::Passed(const std::string& text) {
    ++checksPassed_;
    Say("ok: " + text);
}

void Host::Frame() {
    if (quit_) return;
    world_->Step(kFrame);
    // Has to come before the picture test, which reads overlayShown_. The other way round, the
    // test would go by the last frame's overlay and could picture a scene just as the overlay
    // covers it.
    Watch();
    // A new scene's picture waits for the loading overlay to go (or for a few seconds of it).
    if (sceneScreenDue_ &&
        (!overlayShown_ || engine::Time::UnscaledTime() - sceneLoadedAt_ > kSceneScreenWait)) {
        sceneScreenDue_ = false;
        KeepScreen();
    }
    // The game asked to end: the run ends with the quit notice.
    if (engine::Application::QuitRequested()) Quit("asked by the game");
    // quit_ is tested again because the line above may have set it, and the callback is not to run
    // once the game has been told to quit.
    if (onFrame_ && !quit_) onFrame_();
    if (options_.realtime) std::this_thread::sleep_for(std::chrono::microseconds(16667));
}

void Host::Quit(const std::string& reason) {
    if (quit_) return;
    Say(reason.empty() ? std::string("application quits") : "application quits (" + reason + ")");
    // Set before the notice goes out, so that a Quit called while the game handles it returns at
    // once. It also keeps Shutdown from sending a second notice. The world itself lives on until
    // Shutdown.
    quit_ = true;
    world_->SendApplicationQuit();
}

void Host::Advance(double seconds) {
    // Summed frame times can fall a hair short of the target; the nanosecond taken off keeps that
    // from costing one more frame. With zero seconds the end already lies behind the present and
    // no frame runs.
    const double end = engine::Time::UnscaledTime() + seconds - 1e-9;
    while (!quit_ && engine::Time::UnscaledTime() < end) Frame();
}

void Host::AdvanceFrames(int frames) {
    // After a quit the remaining turns do nothing, because Frame returns at once.
    for (int i = 0; i < frames; ++i) Frame();
}

// Runs after each frame's step and says something when the overlay or its bar has changed, not on
// each frame.
void Host::Watch() {
    const auto overlay = SplashCanvasController::Instance;
    if (!overlay) return;
    const bool shown = overlay->loadingHolder && overlay->loadingHolder->activeSelf();
    if (shown != overlayShown_) {
        overlayShown_ = shown;
        // No quarter equals -1, so the bar is reported afresh each time the overlay appears, even
        // at 0%.
        overlayQuarter_ = -1;
        Say(shown ? "overlay shown" : "overlay hidden");
    }
    if (!shown || !overlay->imgLoadingFill) return;
    // Rounds down to whole quarters: a fill of 0.3 gives 1.2, hence 1 and "25%". The small
    // addition lifts a fill such as 0.2499999, which is meant as a quarter, over the edge.
    const int quarter = static_cast<int>(overlay->imgLoadingFill->fillAmount() * 4.0f + 1e-4f);
    if (quarter != overlayQuarter_) {
        overlayQuarter_ = quarter;
        Say("overlay bar " + std::to_string(quarter * 25) + "%");
    }
}

// Throws ScenarioError for input that cannot be used and OperationFailed when the machine refuses,
// which Play turns into 2 and 1. It may throw halfway; Shutdown tests each part and copes with
// that.
void Host::Boot() {
    // A path that names a file, or a folder under one, is bad input, not a crash.
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options_.dataDir, ec))
        throw ScenarioError{"cannot use " + options_.dataDir + " as the data folder: " +
                            (ec ? ec.message() : std::string("it is not a folder"))};
    // Two games in one folder would each overwrite what the other saved.
    folderLock_ = engine::FolderLock(options_.dataDir);
    if (folderLock_.status() == engine::FolderLock::Status::InUse)
        throw OperationFailed{"the data folder " + options_.dataDir + " is in use by another game (" +
                              folderLock_.problem() + ")"};
    // Emptied only while held, so that a game still playing there loses nothing; its lock file stays.
    if (options_.freshDataDir) {
        for (std::filesystem::directory_iterator it(options_.dataDir, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().filename() != engine::FolderLock::kFileName)
                std::filesystem::remove_all(it->path(), ec);
        if (ec)
            throw OperationFailed{"cannot empty the data folder " + options_.dataDir + ": " + ec.message()};
    }
    engine::Application::SetPersistentDataPath(options_.dataDir);
    if (!options_.tracePath.empty()) {
        // Asked before the file is opened, because the trace starts it empty and a path naming one
        // of the game's saves would lose that save.
        for (const std::string& refused : {engine::RefusedTarget(options_.tracePath),
                                           RefusedOwnFile(options_.tracePath, options_.dataDir)})
            if (!refused.empty()) throw ScenarioError{"cannot write the trace: " + refused};
        if (const auto opened = trace_.Open(options_.tracePath, engine::AppendFile::Start::Empty); !opened)
            throw OperationFailed{"cannot write trace file " + options_.tracePath + ": " + opened.message};
        // An indent of -1 puts a record on one line, with line breaks inside its texts escaped, so
        // each line of the file is one object. The sink holds `this` and must be removed before
        // the Host goes, which Shutdown does.
        traceSink_ = engine::Trace::AddSink([this](const nlohmann::json& record) {
            // Log lines carry outside text (paths, scenario words, stored values) that need not be
            // UTF-8; such bytes are replaced rather than thrown on.
            trace_.Append(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        });
    }
    // Also a mark for Shutdown: while this is null, Boot did not get as far as the simulators and
    // RemoveSimulators is skipped.
    log_ = std::make_unique<engine::LogCapture>();
    traceBook_ = std::make_unique<TraceBook>();
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    // A log line goes two ways, to the output and as a record to the trace. The trace's sink is
    // added earlier, so it receives the first line too.
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        out_ << Stamp() << engine::ToString(level) << ": " << text << "\n";
        engine::Trace::Record("log", engine::ToString(level), {{"text", text}});
    });
    // Unlike a folder in use, a lock that cannot be had does not stop the game. The warning waits
    // until here because the sink that prints it has only just been added.
    if (folderLock_.status() == engine::FolderLock::Status::Unavailable)
        engine::Log::Warning("cannot lock the data folder, so another game could use it at the same time: " +
                             folderLock_.problem());
    if (options_.now) {
        wallClock_ = std::make_shared<engine::ManualWallClock>(
            *options_.now, engine::ManualWallClock::Motion::FollowEngineTime);
        engine::LocalClock::SetCurrent(
            std::make_shared<const engine::LocalClock>(wallClock_, engine::TimeZone::FromEnvironment()));
        const auto ticks = static_cast<std::uint64_t>(options_.now->time_since_epoch().count());
        // Folds the 64-bit count into 32 bits so that its upper half counts as well: an upper word
        // of 2 and a lower word of 5 give the seed 7. The same --now thus gives the same seed.
        engine::DeviceRandom::Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
    }
    InstallSimulators(options_);
    world_ = std::make_unique<engine::Runtime>();
    // The game's time starts with the world: the clock sets out from there.
    if (wallClock_) wallClock_->Set(*options_.now);
    // Subscribed before the first scene is loaded, so that scene is reported as well. Its picture
    // is merely marked as due here; Frame takes it later.
    sceneSubscription_ =
        static_cast<int>(engine::SceneManager::SceneLoaded().Subscribe([this](const std::string& name) {
            Say("scene " + name);
            engine::Trace::Record("engine", "scene-loaded", {{"scene", name}});
            if (!options_.screensDir.empty()) {
                sceneScreenDue_ = true;
                sceneLoadedAt_ = engine::Time::UnscaledTime();
            }
        }));
    Say("boot: data folder " + options_.dataDir);
    engine::StartupHooks::Rearm();
    engine::StartupHooks::RunBeforeSceneLoad();
    const std::string first = options_.firstScene.empty() ? std::string(kStartScene) : options_.firstScene;
    if (!world_->LoadSceneNow(first))
        throw ScenarioError{"no scene named '" + first + "' to open the game in"};
}

// Can be called again and again, since each part is tested and then cleared.
void Host::Shutdown() {
    // Read now because the clock goes away with the world.
    if (world_) playedSeconds_ = world_->clock().unscaledTime;
    if (world_ && !quit_) {
        quit_ = true;
        world_->SendApplicationQuit();
    }
    // The world goes first, while the simulators, the sinks and the set clock are still in place
    // for whatever its objects do as they are destroyed.
    world_.reset();
    if (log_) RemoveSimulators();
    if (sceneSubscription_)
        engine::SceneManager::SceneLoaded().Unsubscribe(static_cast<engine::Event<>::Id>(sceneSubscription_));
    sceneSubscription_ = 0;
    if (logSink_) engine::Log::RemoveSink(logSink_);
    logSink_ = 0;
    if (traceSink_) engine::Trace::RemoveSink(traceSink_);
    traceSink_ = 0;
    log_.reset();
    traceBook_.reset();
    if (wallClock_) engine::LocalClock::SetCurrent(nullptr);
    wallClock_.reset();
    // The folder is given up last, once the world and the simulators are gone, so that another
    // game cannot take it while this one may still write.
    folderLock_ = {};
}

// Throws when the step cannot be run. A step that passes has its verb in the table, which is why
// the callers can look it up with at() afterwards.
void Host::Check(const ScenarioStep& step) {
    const auto verb = Verbs().find(step.verb);
    if (verb == Verbs().end()) throw ScenarioError{step.Where() + ": unknown step " + Quoted(step.verb)};
    if (verb->second.check) verb->second.check(*this, step);
    RefuseUntakenArgs(step);
}

int Host::PlayStream() {
    ScenarioReader reader(std::cin, "stdin");
    int refused = 0;
    while (!quit_) {
        // What was said so far reaches whoever types before the next line is waited for.
        out_.flush();
        const std::optional<ScenarioStep> step = reader.Next();
        if (!step) break;
        try {
            Check(*step);
            // A ScenarioError thrown while the step runs skips the line just as one from Check
            // does. An ExpectationFailed is not caught here: it reaches Play and ends the run with
            // 1.
            Verbs().at(step->verb).run(*this, *step);
            ++stepsRun_;
        } catch (const ScenarioError& e) {
            std::cerr << "gunsim: " << e.message << " (the line is skipped)" << std::endl;
            ++refused;
        }
    }
    return refused;
}

int Host::Play() {
    const bool streamed = options_.scenario == "-";
    std::vector<ScenarioStep> steps;
    try {
        if (!streamed && !options_.scenario.empty()) {
            steps = LoadScenario(options_.scenario);
            // The whole file is checked before Boot, so a mistake in its last line is reported
            // before the data folder is touched.
            for (const auto& step : steps) Check(step);
        }
        if (!options_.screensDir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options_.screensDir, ec);
            if (ec || !std::filesystem::is_directory(options_.screensDir, ec))
                throw ScenarioError{"cannot keep the screens in " + options_.screensDir + ": " +
                                    (ec ? ec.message() : std::string("it is not a folder"))};
            // Called for its side effect: a renderer that cannot be created is reported before the
            // game boots, not at the first picture.
            Renderer();
        }
        Boot();
    } catch (const ScenarioError& e) {
        std::cerr << "gunsim: " << e.message << "\n";
        return 2;
    } catch (const OperationFailed& e) {
        std::cerr << "gunsim: " << e.message << "\n";
        return 1;
    }
    int refused = 0;
    try {
        if (streamed) refused = PlayStream();
        // When steps are streamed this list is empty and the loop does nothing.
        for (const auto& step : steps) {
            if (quit_) break;
            Verbs().at(step.verb).run(*this, step);
            ++stepsRun_;
        }
        if (options_.playOn)
            while (!quit_) Frame();
    } catch (const ExpectationFailed& e) {
        Say("FAILED: " + e.message);
        std::cerr << "gunsim: " << e.message << "\n";
        Shutdown();
        return 1;
    } catch (const ScenarioError& e) {
        std::cerr << "gunsim: " << e.message << "\n";
        Shutdown();
        return 2;
    }
    const auto count = [](std::size_t n, const std::string& what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    const auto ran = static_cast<std::size_t>(stepsRun_);
    // If the game quits after 4 of 9 steps, this reads "the scenario ran 4 of 9 steps (the game
    // quit)". A stream has no known total, so it gives the plain count.
    std::string summary =
        "the scenario ran " +
        (streamed || ran == steps.size()
             ? count(ran, "step")
             : std::to_string(ran) + " of " + count(steps.size(), "step") + " (the game quit)") +
        ", " + count(static_cast<std::size_t>(checksPassed_), "check") + " passed";
    if (refused > 0) summary += ", " + count(static_cast<std::size_t>(refused), "line") + " refused";
    Say(summary);
    Shutdown();
    // Refused lines make the result 2 even though the other steps ran and their checks passed.
    return refused > 0 ? 2 : 0;
}

engine::ScreenRenderer& Host::Renderer() {
    // Made at the first call and kept, so later pictures share one renderer. A failed creation
    // leaves screen_ empty, and the next call tries again.
    if (!screen_) {
        auto renderer = engine::ScreenRenderer::Create();
        if (!renderer) throw ScenarioError{renderer.error()};
        screen_.emplace(std::move(*renderer));
    }
    return *screen_;
}

void Host::WriteScreen(const std::string& file) {
    const engine::Texture2D& picture = Renderer().Render();
    const auto png = engine::EncodePng(picture);
    if (!png)
        throw ScenarioError{"the screen's picture could not be encoded (" +
                            std::string(engine::ToString(png.error())) + ")"};
    if (const auto written = engine::WriteNamedFile(file, *png); !written)
        throw ScenarioError{"cannot write " + file + ": " + written.message};
    Say("screen written to " + file);
}

void Host::KeepScreen() {
    if (options_.screensDir.empty()) return;
    char time[32];
    // Zeros fill the time up to eight characters, 12.5 becoming "0012.500", so that names sort by
    // time up to 9999.999 seconds.
    std::snprintf(time, sizeof time, "%08.3f", engine::Time::UnscaledTime());
    std::string name = std::string(time) + "-" + engine::SceneManager::ActiveSceneName();
    // Keeps a second picture of the same time and scene from overwriting the first: the first
    // finds 0 and keeps its name, the next finds 1 and gets "-2".
    if (const int before = screenNames_[name]++; before > 0) name += "-" + std::to_string(before + 1);
    WriteScreen((std::filesystem::path(options_.screensDir) / (name + ".png")).string());
}

void Host::AddBuiltinSteps() {
    const auto none = [](Host&, const ScenarioStep&) {};
    // The check reads the argument with the same bounds as the run, so a bad number in a file is
    // refused before the game boots. While the game is paused the step passes no time.
    AddStep(
        "wait", [](Host&, const ScenarioStep& s) { NumberArg(s, 0, 0, 24 * 3600); },
        [](Host& h, const ScenarioStep& s) {
            if (!h.paused_) h.Advance(NumberArg(s, 0, 0, 24 * 3600));
        });
    AddStep(
        "frames", [](Host&, const ScenarioStep& s) { IntegerArg(s, 0, 0, 10'000'000); },
        [](Host& h, const ScenarioStep& s) {
            if (!h.paused_) h.AdvanceFrames(static_cast<int>(IntegerArg(s, 0, 0, 10'000'000)));
        });
    AddStep(
        "load",
        [](Host&, const ScenarioStep& s) {
            if (!engine::SceneManager::Exists(TextArg(s, 0)))
                throw ScenarioError{s.Where() + ": no scene named " + Quoted(s.args[0])};
        },
        [](Host& h, const ScenarioStep& s) {
            // The manager belongs to the running game and cannot be looked for at check time, so
            // its absence counts as a failed expectation and not as bad input.
            auto manager = GameManager::Instance;
            if (!manager) throw ExpectationFailed{s.Where() + ": no GameManager to load a scene with"};
            h.Say("load " + s.args[0]);
            manager->LoadScene(s.args[0], "");
        });
    // Until resume, paused_ turns wait and frames into steps that do nothing, so game time stands
    // still.
    AddStep("pause", none, [](Host& h, const ScenarioStep&) {
        h.Say("application paused");
        h.paused_ = true;
        h.world().SendApplicationPause(true);
    });
    AddStep("resume", none, [](Host& h, const ScenarioStep&) {
        h.Say("application resumed");
        h.paused_ = false;
        h.world().SendApplicationPause(false);
    });
    AddStep("quit", none, [](Host& h, const ScenarioStep&) { h.Quit(); });
    AddStep(
        "expect",
        [](Host&, const ScenarioStep& s) {
            const std::string& what = TextArg(s, 0);
            if (what != "scene" && what != "log")
                throw ScenarioError{s.Where() + ": expect scene NAME | expect log TEXT"};
            RestText(s, 1);
        },
        [](Host& h, const ScenarioStep& s) {
            const std::string text = RestText(s, 1);
            // A scene has to match by its whole name, whereas for a log line it is enough to
            // contain the text.
            if (s.args[0] == "scene") {
                const std::string& active = engine::SceneManager::ActiveSceneName();
                if (active != text)
                    throw ExpectationFailed{s.Where() + ": expected scene " + text + ", the scene is " +
                                            active};
            } else if (!h.log().Contains(text)) {
                throw ExpectationFailed{s.Where() + ": no log line contains " + Quoted(text)};
            }
            h.Passed(s.rest);
        });
}
