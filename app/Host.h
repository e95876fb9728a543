#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "platform/engine/Log.h"
#include "platform/runtime/Runtime.h"

struct HostOptions {
    std::string scenario;  // empty: the tour
    std::string dataDir;
    std::string tracePath;
    std::string remoteConfig;  // the remote-config source: a file or an http(s) address; empty: the settings'
    bool realtime = false;
};

// Boots the game over the simulators as a phone would and plays a scenario, printing what a player
// would see and what the services received.
class Host {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Host(HostOptions options, std::ostream& out);
    ~Host();

    // Returns the process exit code: 0 done, 1 an expectation failed, 2 bad input.
    int Play();

    // What a step can use.
    engine::Runtime& world() { return *world_; }
    std::ostream& out() { return out_; }
    void Say(const std::string& text);
    void Advance(double seconds);
    void AdvanceFrames(int frames);
    const engine::LogCapture& log() const { return *log_; }
    // Seconds of unscaled game time the last Play ran for.
    double PlayedSeconds() const { return playedSeconds_; }

    using StepHandler = std::function<void(Host&, const ScenarioStep&)>;
    // Registers a scenario verb; `check` validates arguments before the run starts.
    static void AddStep(const std::string& verb, StepHandler check, StepHandler run);

  private:
    struct Verb {
        StepHandler check;
        StepHandler run;
    };
    static std::map<std::string, Verb>& Verbs();
    static void AddBuiltinSteps();

    void Boot();
    void Frame();
    void Watch();
    void Shutdown();

    HostOptions options_;
    std::ostream& out_;
    std::unique_ptr<engine::Runtime> world_;
    std::unique_ptr<engine::LogCapture> log_;
    std::ofstream trace_;
    int logSink_ = 0;
    int traceSink_ = 0;
    int sceneSubscription_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    double playedSeconds_ = 0;

    // What the watcher last reported of the overlay.
    bool overlayShown_ = false;
    int overlayQuarter_ = -1;
};

// An expectation that failed: exit code 1.
struct ExpectationFailed {
    std::string message;
};
