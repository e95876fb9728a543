#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/GDPRScript.h"
#include "content/scenes/GameScenes.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ads/AdServices.h"
#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/attribution/AttributionSimulator.h"
#include "platform/clock/LocalClock.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/social/SocialSimulator.h"
#include "platform/store/SaveStore.h"
#include "tests/support/ServiceSlots.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

namespace ads_test {

// Cases of a table print as their names (each file brings this in with a using-declaration).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// One run of the game's services (live-ops and ads) over the SDK simulators, with the authored settings
// and content, a data folder of its own and a wall clock that stays where it is set.
// Public throughout: the tables of cases script the run through it.
class AdsGame : public ::testing::Test {
  public:
    AdsGame() {
        engine::MainThread::Clear();
        engine::Application::SetPersistentDataPath(data.path());
        UseAuthoredSettings();
        wall = std::make_shared<engine::ManualWallClock>(Utc(2024, 3, 5, 10));
        SetZone(engine::TimeZone::Utc());
        analytics = std::make_shared<engine::AnalyticsSimulator>(data.File("analytics.jsonl"));
        engine::AnalyticsService::SetCurrent(analytics);
        UseRemote(nlohmann::json::object());
        attribution = std::make_shared<engine::AttributionSimulator>();
        engine::AttributionSdk::SetCurrent(attribution);
        engine::SocialSimulator::Options social;
        social.appId = engine::Settings::Current()->GetString("social.app_id");
        engine::SocialSdk::SetCurrent(std::make_shared<engine::SocialSimulator>(social));
        world = std::make_unique<engine::Runtime>();
        RegisterGameContent();
    }

    ~AdsGame() override {
        world.reset();
        ClearServiceSlots();
        engine::Network::Reset();
    }

    // The process ends and starts again over the same data folder.
    void Restart() {
        world.reset();
        engine::MainThread::Clear();
        world = std::make_unique<engine::Runtime>();
    }

    void SetZone(engine::TimeZone zone) {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(wall, std::move(zone)));
    }

    // The remote values the next fetch brings (over the authored defaults). Call before the services
    // start.
    void UseRemote(const nlohmann::json& values) {
        const std::string path = data.File("remote-" + std::to_string(++remoteFiles_) + ".json");
        std::ofstream(path) << values.dump();
        engine::RemoteConfigOptions options;
        options.source = engine::RemoteConfigSource::File(path);
        options.clock = wall;
        engine::RemoteConfigService::SetCurrent(std::make_shared<engine::RemoteConfigSimulator>(options));
    }

    // The shared services object as the start-up hook builds it.
    engine::GameObject& StartServices() {
        engine::GameObject* services = engine::Templates::Find("Services").Instantiate();
        engine::GameObject::DontDestroyOnLoad(*services);
        return *services;
    }

    // Outside the EEA the consent step needs no form and ends within a few frames.
    void NoConsentForm() { Consent().Script().inEEA = false; }

    // Services up with the mediation SDK initialised and the first loads answered.
    void StartReady() {
        NoConsentForm();
        StartServices();
        ASSERT_TRUE(
            world->RunUntil([] { return AdsManager::Instance && AdsManager::Instance->IsInit(); }, 10));
        world->RunFor(1.5);
    }

    AdsManager& Ads() { return *AdsManager::Instance; }
    engine::ads::AdServices& Sdks() { return *engine::ads::AdServices::Current(); }
    engine::ads::MediationSimulator& Mediation() { return Sdks().MediationSim(); }
    engine::ads::MobileAdsSimulator& Mobile() { return Sdks().MobileAdsSim(); }
    engine::ads::ConsentSimulator& Consent() { return Sdks().ConsentSim(); }

    // The placements of the interstitials asked for so far, in order.
    std::vector<std::string> InterstitialPlacements() const {
        std::vector<std::string> placements;
        for (const auto& event : analytics->EventsNamed("inters_call_show"))
            for (const auto& parameter : event.parameters)
                if (const auto* text = std::get_if<std::string>(&parameter.value);
                    text && parameter.name == "placement")
                    placements.push_back(*text);
        return placements;
    }
    int AnalyticsCount(const std::string& name) const {
        return static_cast<int>(analytics->EventsNamed(name).size());
    }
    int AttributionCount(const std::string& name) const {
        int count = 0;
        for (const auto& event : attribution->Events()) count += event.name == name ? 1 : 0;
        return count;
    }
    // The times of the trace records of `source` whose event is `event` and, when given, whose
    // "result" field is `result`.
    std::vector<double> TimesOf(std::string_view source, std::string_view event,
                                std::string_view result = {}) const {
        std::vector<double> times;
        for (const auto& record : trace.Of(source, event))
            if (result.empty() || record.value("result", "") == result)
                times.push_back(record["time"].get<double>());
        return times;
    }

    TempFolder data;
    std::shared_ptr<engine::ManualWallClock> wall;
    std::shared_ptr<engine::AnalyticsSimulator> analytics;
    std::shared_ptr<engine::AttributionSimulator> attribution;
    engine::LogCapture log;
    engine::TraceCapture trace;
    std::unique_ptr<engine::Runtime> world;

  private:
    int remoteFiles_ = 0;
};

}  // namespace ads_test
