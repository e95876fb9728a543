// The libcurl client and the probe against the game-ads stand-in on 127.0.0.1, over HTTP and HTTPS.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/backend/GameAdsStandIn.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/http/HttpService.h"
#include "platform/http/HttpSimulator.h"
#include "tests/support/HttpPeers.h"

using namespace std::chrono;

namespace {

// The key package_name also serves the trace test, which searches the records for it to show that
// no request body was traced.
constexpr const char* kBody = R"({"package_name": "com.example.gunsim", "platform_name": "Android"})";

class HttpClient : public testing::Test {
  protected:
    // MainThread is reached through static calls and so is shared by the tests. Clearing it before
    // and after keeps work left by one test from running in the next.
    HttpClient() { engine::MainThread::Clear(); }
    ~HttpClient() override { engine::MainThread::Clear(); }

    // Builds the usual JSON request; a test changes single fields of the result. With no caFile
    // the peer is checked against the system's authorities.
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
        // The callback only notes the answer and the thread it ran on; the checks are made below,
        // once the loop has ended.
        client.Send(std::move(request), [&](const engine::HttpResponse& r) {
            answer = r;
            onMain = std::this_thread::get_id() == main;
        });
        // Send has to return before its callback runs. The answer is handed over later, while the
        // world is stepped.
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        const auto deadline = steady_clock::now() + duration<double>(realSeconds);
        while (!answer && steady_clock::now() < deadline) {
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(milliseconds(1));
        }
        // The thread is checked only if an answer came. A time-out is returned as an empty
        // optional for the caller to judge.
        EXPECT_TRUE(!answer || onMain);
        return answer;
    }

    // Declared before the client, so the client is destroyed first, while the world still exists.
    engine::World world;
    engine::CurlHttpService client;
};

TEST_F(HttpClient, PostsJsonToTheStandInAndAnswersOnTheMainThread) {
    engine::GameAdsServer::Options options;
    // The value is set on the server and read back from the answer's JSON, which shows that the
    // body came through whole.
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
    // Valid JSON but not an object, so the server refuses it with 400. That still counts as
    // answered: the flag tells whether a reply came, not whether it was a good one.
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

    // No CA file is given, so the server's own certificate is unknown and the transfer ends
    // without an answer.
    const auto untrusted = SendAndWait(Post(url));
    ASSERT_TRUE(untrusted.has_value());
    EXPECT_FALSE(untrusted->answered);
    EXPECT_EQ(untrusted->error, "SSL peer certificate or SSH remote key was not OK");

    // The certificate names 127.0.0.1, not localhost.
    auto otherName = Post(url, certificate.WritePem(dir));
    // Same server, port and CA file; only the host name differs, so the name check alone can
    // refuse it.
    otherName.url = "https://localhost:" + std::to_string(server.Port()) + "/api/game-ads";
    const auto misnamed = SendAndWait(otherName);
    ASSERT_TRUE(misnamed.has_value());
    EXPECT_FALSE(misnamed->answered);

    // The same address as the first request, now with the CA file: its success shows that the
    // first refusal was about trust and not about the server.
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
        // Nothing has to listen there: the client must refuse the change of scheme before it
        // connects, and the error compared below is the one for redirects.
        res.set_redirect("https://127.0.0.1:1/secure");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/big"); });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // Binding comes before the thread starts, so the port is known here and requests can be
    // addressed to it.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
    const auto get = [&](const char* path, bool follow, std::size_t maxBytes = 1 << 20) {
        engine::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port) + path;
        request.followRedirects = follow;
        request.maxBytes = maxBytes;
        // If no answer comes in time a default response is returned, and the comparisons fail
        // instead of reading an empty optional.
        return SendAndWait(request).value_or(engine::HttpResponse{});
    };
    EXPECT_EQ(get("/to-file", true).error, "redirected away from http; not followed");
    EXPECT_EQ(get("/to-https", true).error, "redirected away from http; not followed");
    // Without following, the redirect itself is the answer; with following, the 4096 bytes behind
    // it are.
    EXPECT_EQ(get("/moved", false).status, 302);
    EXPECT_EQ(get("/moved", true).body.size(), 4096u);
    // The body has 4096 bytes against a cap of 1000. The result is an error and not a shortened
    // body.
    EXPECT_EQ(get("/big", true, 1000).error, "answer larger than 1000 bytes");
    // Must come before the join, since the thread stays in its listening loop until the server is
    // stopped.
    server.stop();
    thread.join();
}

TEST_F(HttpClient, AnythingButAnHttpOrHttpsAddressIsRefusedUntried) {
    // Two other schemes, an address with no scheme, and a port above 65535, the highest there is.
    // All four give the same error, so the address is judged before any transfer.
    for (const char* url :
         {"ftp://127.0.0.1/x", "file:///etc/hostname", "127.0.0.1:8080/x", "http://127.0.0.1:99999/"}) {
        engine::HttpRequest request;
        request.url = url;
        const auto answer = SendAndWait(request);
        ASSERT_TRUE(answer.has_value()) << url;
        EXPECT_FALSE(answer->answered) << url;
        EXPECT_EQ(answer->error, "only http and https addresses are fetched") << url;
    }
}

TEST_F(HttpClient, CancellingStopsATransferInFlightAndDropsItsAnswer) {
    SilentListener silent;
    auto request = Post("http://127.0.0.1:" + std::to_string(silent.port()) + "/api/game-ads");
    // Far above the 3 seconds allowed below, so a quick return can only come from the cancelling
    // and not from the time-out.
    request.timeoutSeconds = 60;
    bool answered = false;
    client.Send(request, [&](const engine::HttpResponse&) { answered = true; });
    // Gives the transfer time to get under way; otherwise the test might cancel one that had not
    // started.
    std::this_thread::sleep_for(milliseconds(100));
    const auto start = steady_clock::now();
    client.CancelAll();
    EXPECT_LT(duration<double>(steady_clock::now() - start).count(), 3.0);
    // An answer already queued for the main thread would be delivered in these frames.
    world.RunFrames(5);
    EXPECT_FALSE(answered);
}

TEST_F(HttpClient, TheProbeCountsAnyAnswerAndIsBoundedByItsTimeOut) {
    engine::GameAdsServer server({});
    ASSERT_TRUE(server.Running());
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.Port());
    // Unlike Send, Probe returns its result directly, so the world is not stepped here.
    EXPECT_EQ(client.Probe(origin + "/generate_204", 5000, "").status, 204);
    // A 404 with a body is an answer all the same; the probe stops after its headers.
    const auto missing = client.Probe(origin + "/elsewhere", 5000, "");
    EXPECT_TRUE(missing.answered);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.empty());

    SilentListener silent;
    const auto start = steady_clock::now();
    // The limit is 300 milliseconds. The lower check of 0.25 seconds shows that it did wait, with
    // a little room for the clock, and the upper one that it did not wait much longer.
    const auto unanswered =
        client.Probe("http://127.0.0.1:" + std::to_string(silent.port()) + "/generate_204", 300, "");
    EXPECT_FALSE(unanswered.answered);
    EXPECT_EQ(unanswered.error, "Timeout was reached");
    const double waited = duration<double>(steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.25);
    EXPECT_LT(waited, 3.0);

    // The port is noted before the server stops; with nobody listening on it, the connection is
    // refused, which is another error than a time-out.
    const int closed = server.Port();
    server.Stop();
    const auto refused =
        client.Probe("http://127.0.0.1:" + std::to_string(closed) + "/generate_204", 1000, "");
    EXPECT_FALSE(refused.answered);
    EXPECT_EQ(refused.error, "Couldn't connect to server");
}

// The probe of an HTTPS back end trusts what a request to it trusts: the system's authorities, or the
// CA file given.
TEST_F(HttpClient, TheProbeChecksThePeerAsARequestWithTheSameCaFileDoes) {
    TempFolder dir;
    const Certificate certificate;
    engine::GameAdsServer server(HttpsStandIn(certificate, dir));
    ASSERT_TRUE(server.Running());
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/generate_204";
    const auto untrusted = client.Probe(url, 5000, "");
    EXPECT_FALSE(untrusted.answered);
    EXPECT_EQ(untrusted.error, "SSL peer certificate or SSH remote key was not OK");
    // Same address and time-out as before; only the CA file is added, so it alone turns the
    // refusal into an answer.
    const auto trusted = client.Probe(url, 5000, certificate.WritePem(dir));
    EXPECT_TRUE(trusted.answered) << trusted.error;
    EXPECT_EQ(trusted.status, 204);
}

// The real client's trace holds what the simulator's holds for the same calls: the probe's address, the
// request's method, path and size, the answer's status and size; never a body.
TEST_F(HttpClient, TracesWhatTheSimulatorTracesAndNoBody) {
    engine::GameAdsServer server({});
    ASSERT_TRUE(server.Running());
    const std::string probe = "http://127.0.0.1:" + std::to_string(server.Port()) + "/generate_204";
    // Makes the same calls on either service and returns the records traced under "http". The wait
    // step is passed in because a real transfer needs real time, while the simulator needs only
    // frames.
    const auto records = [&](engine::HttpService& http, const std::function<void()>& wait) {
        engine::TraceCapture trace;
        http.Probe(probe, 5000, "");
        bool answered = false;
        http.Send(Post(server.BaseAddress() + "/game-ads"),
                  [&](const engine::HttpResponse&) { answered = true; });
        const auto deadline = steady_clock::now() + seconds(10);
        while (!answered && steady_clock::now() < deadline) wait();
        // Comes before the lambda returns, because the callback refers to a local flag.
        http.CancelAll();
        std::vector<nlohmann::json> http_records;
        for (auto record : trace.Of("http")) {
            // Frame and time differ from run to run and would make equal traces compare unequal.
            record.erase("frame");
            record.erase("time");
            http_records.push_back(std::move(record));
        }
        return http_records;
    };
    const auto real = records(client, [&] {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(milliseconds(1));
    });
    // Answers with the same function and default options as the server, so a difference between
    // the traces comes from the clients.
    engine::HttpSimulator simulator([](const engine::HttpRequest& request) {
        return engine::AnswerGameAds({}, request.method, engine::TracedPath(request.url), request.body);
    });
    const auto simulated = records(simulator, [&] { world.Step(1.0f / 60); });
    // Asserted, because the third record is read by index below.
    ASSERT_EQ(real.size(), 4u) << nlohmann::json(real).dump();
    EXPECT_EQ(nlohmann::json(real), nlohmann::json(simulated));
    EXPECT_EQ(real[2]["event"], "answer");
    EXPECT_EQ(real[2]["status"], 200);
    for (const auto& record : real) {
        // package_name occurs in the request's body and version_code in the answer's, so the two
        // searches cover both directions.
        EXPECT_EQ(record.dump().find("package_name"), std::string::npos) << record.dump();
        EXPECT_EQ(record.dump().find("version_code"), std::string::npos) << record.dump();
    }
}

}  // namespace
