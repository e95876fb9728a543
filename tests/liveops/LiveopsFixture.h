#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "liveops/LiveopsServices.h"
#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/attribution/AttributionSimulator.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/social/SocialSimulator.h"
#include "platform/store/SaveStore.h"
#include "tests/support/ServiceSlots.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

namespace liveops_test {

// Serves one JSON document under /config from 127.0.0.1 on its own thread.
class ConfigServer {
  public:
    explicit ConfigServer(std::string document) : document_(std::move(document)) {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(document_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  private:
    std::string document_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

// One run of the game's live-ops services over the SDK simulators, with the authored settings, a data
// folder of its own and a clock that stays where it is set.
class Liveops : public ::testing::Test {
  protected:
    Liveops() {
        engine::MainThread::Clear();
        engine::Application::SetPersistentDataPath(data.path());
        UseAuthoredSettings();
        SetClock(Utc(2024, 3, 5, 10), engine::TimeZone::Utc());
        InstallSimulators();
        world = std::make_unique<engine::Runtime>();
    }

    ~Liveops() override {
        world.reset();
        ClearServiceSlots();
    }

    void SetClock(engine::UtcTime now, engine::TimeZone zone) {
        wall = std::make_shared<engine::ManualWallClock>(now);
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(wall, std::move(zone)));
    }

    // Fresh simulators; the remote-config client reads `source`.
    void InstallSimulators(engine::RemoteConfigSource source = engine::RemoteConfigSource::DefaultsOnly()) {
        analytics = std::make_shared<engine::AnalyticsSimulator>(data.File("analytics.jsonl"));
        engine::AnalyticsService::SetCurrent(analytics);
        engine::RemoteConfigOptions options;
        options.source = std::move(source);
        options.clock = wall;
        remote = std::make_shared<engine::RemoteConfigSimulator>(std::move(options));
        engine::RemoteConfigService::SetCurrent(remote);
        attribution = std::make_shared<engine::AttributionSimulator>();
        engine::AttributionSdk::SetCurrent(attribution);
        engine::SocialSimulator::Options social;
        social.appId = engine::Settings::Current()->GetString("social.app_id");
        socialSdk = std::make_shared<engine::SocialSimulator>(social);
        engine::SocialSdk::SetCurrent(socialSdk);
    }

    // The services object as the start-up hook builds it.
    engine::GameObject& StartServices() {
        auto& services = engine::GameObject::Create("Services");
        AddLiveopsServices(services);
        return services;
    }

    // The process ends and starts again over the same data folder.
    void Restart() {
        world.reset();
        engine::MainThread::Clear();
        world = std::make_unique<engine::Runtime>();
    }

    // Data in a folder of its own, for tables of cases in one test.
    void UseDataFolder(const std::string& name) {
        const std::string path = data.File(name);
        std::filesystem::create_directories(path);
        engine::Application::SetPersistentDataPath(path);
    }

    TempFolder data;
    std::shared_ptr<engine::ManualWallClock> wall;
    std::shared_ptr<engine::AnalyticsSimulator> analytics;
    std::shared_ptr<engine::RemoteConfigSimulator> remote;
    std::shared_ptr<engine::AttributionSimulator> attribution;
    std::shared_ptr<engine::SocialSimulator> socialSdk;
    std::unique_ptr<engine::Runtime> world;
    engine::LogCapture log;
    engine::TraceCapture trace;
};

// Lines of the log, in order, that contain `text`.
inline std::vector<std::size_t> LinesWith(const engine::LogCapture& log, std::string_view text) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < log.Lines().size(); ++i)
        if (log.Lines()[i].text.find(text) != std::string::npos) at.push_back(i);
    return at;
}

}  // namespace liveops_test
