#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "platform/clock/TimeZone.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/files/FolderLock.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"

class TraceBook;

struct HostOptions {
    std::string scenario;  // empty: the tour
    std::string dataDir;
    std::string tracePath;
    std::string backend;       // the back end's base address (the game-ads stand-in); empty: simulated
    std::string remoteConfig;  // the remote-config source: a file or an http(s) address; empty: the settings'
    std::string firstScene;    // the scene the game opens in; empty: the start scene
    // Empties the data folder once the game holds it, for a first launch (the tour in its own folder).
    bool freshDataDir = false;
    std::string screensDir;  // where a picture of every screen the run passes goes; empty: no pictures
    bool realtime = false;
    // After the scenario's steps the game plays on until it quits (the window); with no scenario it plays
    // from the start, without the tour.
    bool playOn = false;
    // Where the wall clock starts; it then moves with the game's time, and the random draws follow a
    // seed of it, so a run replays bit for bit. None: the system clock and a random seed.
    std::optional<engine::UtcTime> now;
};

// Boots the game over the simulators as a phone would and plays a scenario, printing what a player
// would see and what the services received.
class Host {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Host(HostOptions options, std::ostream& out);
    ~Host();

    // Returns the process exit code: 0 it ran, 1 an expectation or an operation failed (the data folder is
    // in use, the trace cannot be written), 2 bad input. A scenario file is checked whole before the game
    // boots; "-" (standard input) is read, checked and run a line at a time as it comes, a bad line
    // reported and skipped.
    int Play();

    // What a step can use.
    engine::Runtime& world() { return *world_; }
    std::ostream& out() { return out_; }
    void Say(const std::string& text);
    // A check of the scenario held: says "ok: " and what held, and counts it for the run's summary.
    void Passed(const std::string& text);
    // The game has booted: a step read now comes too late for what is read before the run starts.
    bool Booted() const { return world_ != nullptr; }
    // The scene the game opens in, for a scenario that asks for one before the run starts.
    void BootInto(std::string scene) { options_.firstScene = std::move(scene); }
    void Advance(double seconds);
    // Called after every frame the game steps, while it plays (the window reads its events and draws).
    void OnFrame(std::function<void()> hook) { onFrame_ = std::move(hook); }
    // The game ends as a phone ends it: the quit notice, then no more frames. `reason`, when given, says
    // who asked.
    void Quit(const std::string& reason = "");
    void AdvanceFrames(int frames);
    const engine::LogCapture& log() const { return *log_; }
    const TraceBook& traceBook() const { return *traceBook_; }
    // What the phone's screen shows now, drawn on first use; bad input when the fonts are missing.
    engine::ScreenRenderer& Renderer();
    // The screen written as a PNG file (only a new one or over a regular file).
    void WriteScreen(const std::string& file);
    // Under --screens, the screen into that folder, named by the game's time and the scene; nothing
    // otherwise.
    void KeepScreen();
    // Seconds of unscaled game time the last Play ran for.
    double PlayedSeconds() const { return playedSeconds_; }

    using StepHandler = std::function<void(Host&, const ScenarioStep&)>;
    // Registers a scenario verb; `check` validates arguments before the run starts.
    static void AddStep(const std::string& verb, StepHandler check, StepHandler run);
    // The check and run of a verb registered so far (empty when none), so a later step can extend it.
    static std::pair<StepHandler, StepHandler> StepHandlers(const std::string& verb);

  private:
    struct Verb {
        StepHandler check;
        StepHandler run;
    };
    static std::map<std::string, Verb>& Verbs();
    static void AddBuiltinSteps();

    void Boot();
    // Checks a step: a ScenarioError for one the host cannot run.
    void Check(const ScenarioStep& step);
    // Reads, checks and runs standard input a line at a time; returns how many lines were refused.
    int PlayStream();
    void Frame();
    void Watch();
    void Shutdown();

    HostOptions options_;
    std::ostream& out_;
    std::function<void()> onFrame_;
    std::unique_ptr<engine::Runtime> world_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<TraceBook> traceBook_;
    engine::AppendFile trace_;
    std::shared_ptr<engine::ManualWallClock> wallClock_;  // the device's clock under --now
    engine::FolderLock folderLock_;  // held for the run: one play at a time in a data folder
    int logSink_ = 0;
    int traceSink_ = 0;
    int sceneSubscription_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    double playedSeconds_ = 0;
    int stepsRun_ = 0;
    int checksPassed_ = 0;

    std::optional<engine::ScreenRenderer> screen_;
    // A scene has loaded and its picture is still to be taken, once the loading overlay is gone.
    bool sceneScreenDue_ = false;
    double sceneLoadedAt_ = 0;
    std::map<std::string, int> screenNames_;  // pictures kept under each name, to keep names apart

    // What the watcher last reported of the overlay.
    bool overlayShown_ = false;
    int overlayQuarter_ = -1;
};

// An expectation that failed: exit code 1.
struct ExpectationFailed {
    std::string message;
};

// What the host was asked to do and could not (another process plays in the data folder, the trace
// cannot be written): exit code 1.
struct OperationFailed {
    std::string message;
};
