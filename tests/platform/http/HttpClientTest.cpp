// The libcurl client and the probe against the game-ads stand-in on 127.0.0.1, over HTTP and HTTPS.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/backend/GameAdsStandIn.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/http/HttpService.h"
#include "tests/support/HttpPeers.h"

using namespace std::chrono;

namespace {

constexpr const char* kBody = R"({"package_name": "com.example.gunsim", "platform_name": "Android"})";

class HttpClient : public testing::Test {
  protected:
    HttpClient() { engine::MainThread::Clear(); }
    ~HttpClient() override { engine::MainThread::Clear(); }

    engine::HttpRequest Post(const std::string& url, std::string caFile = {}) {
        engine::HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.headers = {{"Content-Type", "application/json"}};
        request.body = kBody;
        request.timeoutSeconds = 10;
        request.caFile = std::move(caFile);
        return request;
    }

    // The transfer takes real time: steps the world while waiting for the answer.
    std::optional<engine::HttpResponse> SendAndWait(engine::HttpRequest request, double realSeconds = 10) {
        std::optional<engine::HttpResponse> answer;
        const std::thread::id main = std::this_thread::get_id();
        bool onMain = false;
        client.Send(std::move(request), [&](const engine::HttpResponse& r) {
            answer = r;
            onMain = std::this_thread::get_id() == main;
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        const auto deadline = steady_clock::now() + duration<double>(realSeconds);
        while (!answer && steady_clock::now() < deadline) {
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(milliseconds(1));
        }
        EXPECT_TRUE(!answer || onMain);
        return answer;
    }

    engine::World world;
    engine::CurlHttpService client;
};

TEST_F(HttpClient, PostsJsonToTheStandInAndAnswersOnTheMainThread) {
    engine::GameAdsServer::Options options;
    options.script.versionCode = 12;
    engine::GameAdsServer server(options);
    ASSERT_TRUE(server.Running());
    const auto answer = SendAndWait(Post(server.BaseAddress() + "/game-ads"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Success()) << answer->error;
    const auto json = nlohmann::json::parse(answer->body);
    EXPECT_EQ(json["code"], 200);
    EXPECT_EQ(json["data"]["version_code"], 12);

    auto bad = Post(server.BaseAddress() + "/game-ads");
    bad.body = "[1]";
    const auto refused = SendAndWait(bad);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->answered);
    EXPECT_EQ(refused->status, 400);
}

TEST_F(HttpClient, HttpsChecksThePeerAndItsName) {
    TempFolder dir;
    const Certificate certificate;
    engine::GameAdsServer::Options options = HttpsStandIn(certificate, dir);
    engine::GameAdsServer server(options);
    ASSERT_TRUE(server.Running());
    const std::string url = server.BaseAddress() + "/game-ads";
    ASSERT_TRUE(url.starts_with("https://127.0.0.1:"));

    const auto untrusted = SendAndWait(Post(url));
    ASSERT_TRUE(untrusted.has_value());
    EXPECT_FALSE(untrusted->answered);
    EXPECT_EQ(untrusted->error, "SSL peer certificate or SSH remote key was not OK");

    // The certificate names 127.0.0.1, not localhost.
    auto otherName = Post(url, certificate.WritePem(dir));
    otherName.url = "https://localhost:" + std::to_string(server.Port()) + "/api/game-ads";
    const auto misnamed = SendAndWait(otherName);
    ASSERT_TRUE(misnamed.has_value());
    EXPECT_FALSE(misnamed->answered);

    const auto trusted = SendAndWait(Post(url, certificate.WritePem(dir)));
    ASSERT_TRUE(trusted.has_value());
    EXPECT_TRUE(trusted->Success()) << trusted->error;
}

TEST_F(HttpClient, RedirectsStayOnTheirSchemeAndAnswersAreCapped) {
    httplib::Server server;
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    server.Get("/to-https", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("https://127.0.0.1:1/secure");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/big"); });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
    const auto get = [&](const char* path, bool follow, std::size_t maxBytes = 1 << 20) {
        engine::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port) + path;
        request.followRedirects = follow;
        request.maxBytes = maxBytes;
        return SendAndWait(request).value_or(engine::HttpResponse{});
    };
    EXPECT_EQ(get("/to-file", true).error, "redirected away from http; not followed");
    EXPECT_EQ(get("/to-https", true).error, "redirected away from http; not followed");
    EXPECT_EQ(get("/moved", false).status, 302);
    EXPECT_EQ(get("/moved", true).body.size(), 4096u);
    EXPECT_EQ(get("/big", true, 1000).error, "answer larger than 1000 bytes");
    server.stop();
    thread.join();
}

TEST_F(HttpClient, CancellingStopsATransferInFlightAndDropsItsAnswer) {
    SilentListener silent;
    auto request = Post("http://127.0.0.1:" + std::to_string(silent.port()) + "/api/game-ads");
    request.timeoutSeconds = 60;
    bool answered = false;
    client.Send(request, [&](const engine::HttpResponse&) { answered = true; });
    std::this_thread::sleep_for(milliseconds(100));
    const auto start = steady_clock::now();
    client.CancelAll();
    EXPECT_LT(duration<double>(steady_clock::now() - start).count(), 3.0);
    world.RunFrames(5);
    EXPECT_FALSE(answered);
}

TEST_F(HttpClient, TheProbeCountsAnyAnswerAndIsBoundedByItsTimeOut) {
    engine::GameAdsServer server({});
    ASSERT_TRUE(server.Running());
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_TRUE(client.Probe(origin + "/generate_204", 5000));
    // A 404 with a body is an answer all the same; the probe stops after its headers.
    EXPECT_TRUE(client.Probe(origin + "/elsewhere", 5000));

    SilentListener silent;
    const auto start = steady_clock::now();
    EXPECT_FALSE(client.Probe("http://127.0.0.1:" + std::to_string(silent.port()) + "/generate_204", 300));
    const double waited = duration<double>(steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.25);
    EXPECT_LT(waited, 3.0);

    const int closed = server.Port();
    server.Stop();
    EXPECT_FALSE(client.Probe("http://127.0.0.1:" + std::to_string(closed) + "/generate_204", 1000));
}

}  // namespace
