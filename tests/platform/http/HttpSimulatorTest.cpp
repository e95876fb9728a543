#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/GameAdsStandIn.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/http/HttpSimulator.h"

namespace {

using Mode = engine::HttpSimulator::Mode;

class HttpSim : public testing::Test {
  protected:
    HttpSim() {
        engine::MainThread::Clear();
        engine::Network::Reset();
    }
    ~HttpSim() override {
        engine::MainThread::Clear();
        engine::Network::Reset();
    }

    engine::HttpSimulator sim{[this](const engine::HttpRequest& request) {
        return engine::AnswerGameAds(script, request.method, engine::TracedPath(request.url), request.body);
    }};
    engine::GameAdsScript script;
    engine::World world;
};

TEST_F(HttpSim, AnswersOnALaterFrameAfterTheDelayBoundedByTheTimeOut) {
    struct Case {
        const char* name;
        Mode mode;
        double delay;
        bool reachable;
        double answeredBy;  // seconds of engine time
        const char* error;  // empty: answered
    };
    const Case cases[] = {
        {"online", Mode::Online, 0, true, 0.02, ""},
        {"slow", Mode::Online, 2, true, 2.02, ""},
        {"slower than the time-out", Mode::Online, 9, true, 5.02, "Timeout was reached"},
        {"silent", Mode::Silent, 0, true, 5.02, "Timeout was reached"},
        {"offline", Mode::Offline, 0, true, 0.02, "Couldn't connect to server"},
        {"no network", Mode::Online, 0, false, 0.02, "Couldn't connect to server"},
    };
    for (const auto& c : cases) {
        sim.SetMode(c.mode);
        sim.SetDelay(c.delay);
        engine::Network::SetReachability(c.reachable
                                             ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                             : engine::NetworkReachability::NotReachable);
        engine::HttpRequest request;
        request.method = "POST";
        request.url = "https://backend.example.invalid/api/game-ads?key=secret";
        request.body = R"({"package_name": "a", "platform_name": "b"})";
        request.timeoutSeconds = 5;
        std::optional<engine::HttpResponse> answer;
        const double start = engine::Time::UnscaledTime();
        sim.Send(request, [&](const engine::HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << c.name;
        ASSERT_TRUE(world.RunUntil([&] { return answer.has_value(); }, 20)) << c.name;
        EXPECT_LE(engine::Time::UnscaledTime() - start, c.answeredBy) << c.name;
        EXPECT_GE(engine::Time::UnscaledTime() - start, c.answeredBy - 0.05) << c.name;
        EXPECT_EQ(answer->error, c.error) << c.name;
        EXPECT_EQ(answer->Success(), *c.error == '\0') << c.name;
    }
}

TEST_F(HttpSim, TracesPathsNeverTheAddressAndCancellingDropsAnswers) {
    engine::TraceCapture trace;
    engine::HttpRequest request;
    request.method = "POST";
    request.url = "https://backend.example.invalid/api/game-ads?key=secret";
    request.body = R"({"package_name": "a", "platform_name": "b"})";
    bool answered = false;
    sim.Send(request, [&](const engine::HttpResponse&) { answered = true; });
    sim.CancelAll();
    world.RunFrames(3);
    EXPECT_FALSE(answered);
    const auto sent = trace.Of("http", "request");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["path"], "/api/game-ads");
    EXPECT_EQ(sent[0].dump().find("secret"), std::string::npos);
    EXPECT_EQ(sent[0].dump().find("example.invalid"), std::string::npos);
}

TEST(TracedPath, IsTheAddressPathAloneWhateverTheRestHolds) {
    struct Case {
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"https://backend.example.invalid/api/game-ads?key=secret#top", "/api/game-ads"},
        {"https://backend.example.invalid", "/"},
        {"https://user:secret@backend.example.invalid:8443/api", "/api"},
        // A slash in a query or a fragment that comes before any path is not the path.
        {"https://backend.example.invalid?key=/secret", "/"},
        {"https://backend.example.invalid#/secret", "/"},
        // Not an address: nothing of it is told.
        {"backend.example.invalid/secret", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::TracedPath(c.url), c.path) << c.url;
}

TEST_F(HttpSim, ProbesAnswerOnlyWhenOnlineAndReachableAndSayWhyNot) {
    const std::string url = "http://probe.example/generate_204";
    const auto answered = sim.Probe(url, 10000, "");
    EXPECT_TRUE(answered.answered);
    EXPECT_EQ(answered.status, 204);
    sim.SetMode(Mode::Silent);
    const auto silent = sim.Probe(url, 10000, "");
    EXPECT_FALSE(silent.answered);
    EXPECT_EQ(silent.error, "Timeout was reached");
    sim.SetMode(Mode::Online);
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    const auto offline = sim.Probe(url, 10000, "");
    EXPECT_FALSE(offline.answered);
    EXPECT_EQ(offline.error, "Couldn't connect to server");
    EXPECT_EQ(sim.Probes().size(), 3u);
}

TEST(GameAdsStandIn, AnswersTheRecordAsScripted) {
    const std::string body = R"({"package_name": "com.example.gunsim", "platform_name": "Android"})";
    engine::GameAdsScript script;
    script.versionCode = 7;
    auto answer = engine::AnswerGameAds(script, "POST", "/api/game-ads", body);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(nlohmann::json::parse(answer.body)["data"]["version_code"], 7);
    script.withoutData = true;
    script.code = 500;
    answer = engine::AnswerGameAds(script, "POST", "/api/game-ads", body);
    EXPECT_EQ(nlohmann::json::parse(answer.body), nlohmann::json::parse(R"({"code": 500})"));
    script.malformed = true;
    EXPECT_TRUE(nlohmann::json::parse(engine::AnswerGameAds(script, "POST", "/api/game-ads", body).body,
                                      nullptr, false)
                    .is_discarded());
    EXPECT_EQ(engine::AnswerGameAds(script, "POST", "/api/game-ads", R"({"package_name": 1})").status, 400);
    EXPECT_EQ(engine::AnswerGameAds(script, "GET", "/api/game-ads", "").status, 404);
    EXPECT_EQ(engine::AnswerGameAds(script, "GET", "/generate_204", "").status, 204);
}

}  // namespace
