// The HTTP source against real servers on 127.0.0.1: plain HTTP, HTTPS with a certificate made here,
// and a listener that never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "platform/engine/MainThread.h"
#include "platform/engine/World.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "tests/support/HttpPeers.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using namespace std::chrono;
using engine::FetchOutcome;
using engine::FetchResult;
using engine::RemoteConfigOptions;
using engine::RemoteConfigSimulator;
using engine::RemoteConfigSource;

namespace {

// The values are JSON strings even where they stand for a number or a boolean; the typed readings
// turn "45" into 45 later.
constexpr const char* kDocument =
    R"({"entries": {"inter_ad_capping_time": "45", "open_ad_on_off": "false", "collap_ad_id": "served-unit"}})";

// Serves the documents the tests ask for, on its own thread, until destroyed.
template <class ServerType>
class TestServer {
  public:
    // Takes whatever the server type needs: nothing for plain HTTP, a certificate and a key for
    // HTTPS.
    template <class... Args>
    explicit TestServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        server_.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kDocument, "application/json");
        });
        // The text stops after 12 bytes, where a value should follow, so the parser reports byte
        // 13.
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"entries\": ", "application/json");
        });
        server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{}", "application/json");
        });
        // The filling alone is 3 x 1048576 bytes, three times the size the client accepts.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\": \"" + std::string(3 << 20, 'x') + "\"}", "application/json");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
        // The target comes from the query because ports are known only at run time, and one server
        // has to be able to point at another.
        server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // Binding comes before the thread starts, so the port is known once the constructor
        // returns. The system picks a free one, which lets several servers run side by side.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server reports that it is running, so a test can
        // connect at once and the destructor has a running server to stop.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(milliseconds(1));
    }
    // Stopping makes the listening call return, which lets the join finish. A thread destroyed
    // without being joined would end the process.
    ~TestServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    ServerType server_;
    std::thread thread_;
    int port_ = -1;
};

class RemoteConfigHttpTest : public testing::Test {
  protected:
    RemoteConfigHttpTest() { engine::MainThread::Clear(); }
    // The simulator goes first: as a member it would otherwise be destroyed after this body, and a
    // transfer still running could queue work after the clearing.
    ~RemoteConfigHttpTest() override {
        sim.reset();
        engine::MainThread::Clear();
    }

    // Replaces any earlier simulator, so a loop over cases gets a new client, without the values
    // of the last one, at each turn.
    void Make(const std::string& url, double timeoutSeconds = 10, std::string caFile = {}) {
        RemoteConfigOptions options;
        options.source = RemoteConfigSource::Url(url);
        options.fetchTimeoutSeconds = timeoutSeconds;
        options.fetchesPerWindow = 0;
        options.caFile = std::move(caFile);
        sim = std::make_unique<RemoteConfigSimulator>(options);
    }

    // The transfer takes real time: steps the world while waiting for it.
    std::optional<FetchResult> FetchAndWait(double realSeconds = 10) {
        std::optional<FetchResult> result;
        sim->Fetch(seconds(0), [&](const FetchResult& r) { result = r; });
        // The deadline runs on the steady clock in real time, apart from engine time and untouched
        // by changes to the system's date.
        const auto deadline = steady_clock::now() + duration<double>(realSeconds);
        // Each round runs one frame, which lets a finished transfer deliver its answer, and then
        // sleeps briefly so the loop doesn't occupy a core. If the deadline passes first the
        // result stays empty, which is why callers assert that it has a value.
        while (!result && steady_clock::now() < deadline) {
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(milliseconds(1));
        }
        return result;
    }
    // The flag passed to the callback is ignored here; the helper only insists that activation
    // completes within one frame.
    void Activate() {
        bool done = false;
        sim->Activate([&](bool) { done = true; });
        world.Step(1.0f / 60);
        ASSERT_TRUE(done);
    }

    static std::string Url(int port, const std::string& path, const char* scheme = "http") {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }

    engine::World world;
    std::unique_ptr<RemoteConfigSimulator> sim;
};

TEST_F(RemoteConfigHttpTest, ServedDocumentBecomesTheRemoteValuesAfterActivation) {
    TestServer<httplib::Server> server;
    Make(Url(server.port(), "/config"));
    const auto result = FetchAndWait();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, FetchOutcome::Success) << result->error;
    // No defaults were set, so before activation the name has no value from anywhere, although the
    // fetch has already succeeded.
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").Source(), engine::ValueSource::Static);
    Activate();
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").LongValue(), 45);
    EXPECT_FALSE(sim->GetValue("open_ad_on_off").BooleanValue());
    EXPECT_EQ(sim->GetValue("collap_ad_id").StringValue(), "served-unit");
}

TEST_F(RemoteConfigHttpTest, FailedAnswersFailTheFetch) {
    TestServer<httplib::Server> server;
    struct Case {
        const char* path;
        const char* error;
    };
    // A bad status, bad JSON, an oversized body and a refused redirect must each end in a failure
    // with its own text, compared in full.
    const Case cases[] = {
        {"/missing", "HTTP status 404"},
        {"/error", "HTTP status 500"},
        {"/broken", "remote-config document is not valid JSON (byte 13)"},
        {"/big", "answer larger than 1048576 bytes"},
        // Redirects stay on the address's scheme: the client never reads a local file for the server.
        {"/to-file", "redirected away from http; not followed"},
    };
    for (const auto& c : cases) {
        Make(Url(server.port(), c.path));
        const auto result = FetchAndWait();
        ASSERT_TRUE(result.has_value()) << c.path;
        EXPECT_EQ(result->outcome, FetchOutcome::Failure) << c.path;
        EXPECT_EQ(result->error, c.error) << c.path;
    }
    // The counterpart to the refused redirect: a relative target stays on the same server and
    // scheme, so it is followed to the document.
    Make(Url(server.port(), "/moved"));
    const auto moved = FetchAndWait();
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->outcome, FetchOutcome::Success) << moved->error;
}

TEST_F(RemoteConfigHttpTest, AServerThatNeverAnswersIsBoundedByTheTimeOut) {
    SilentListener silent;
    // The client's limit of one second is well below the ten seconds FetchAndWait allows, so an
    // answer in time can only come from the client's own time-out.
    Make(Url(silent.port(), "/config"), 1.0);
    const auto start = steady_clock::now();
    const auto result = FetchAndWait(10);
    const double waited = duration<double>(steady_clock::now() - start).count();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, FetchOutcome::Failure);
    EXPECT_EQ(result->error, "Timeout was reached");
    // The lower bound shows that the client really waited, with a little slack for timers. The
    // upper one leaves room for a slow machine but stays below the helper's ten seconds.
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 5.0);
}

TEST_F(RemoteConfigHttpTest, ClosingTheClientCancelsATransferInFlight) {
    SilentListener silent;
    // With a limit of 60 seconds the time-out can't be what ends the transfer within the 3 seconds
    // allowed below.
    Make(Url(silent.port(), "/config"), 60.0);
    bool answered = false;
    sim->Fetch(seconds(0), [&](const FetchResult&) { answered = true; });
    // Gives the transfer a moment to get under way before it is cancelled.
    std::this_thread::sleep_for(milliseconds(100));
    const auto start = steady_clock::now();
    sim.reset();
    EXPECT_LT(duration<double>(steady_clock::now() - start).count(), 3.0);
    // Frames go on after the client is gone, so an answer that was still queued would show itself
    // here.
    world.RunFor(1.0);
    EXPECT_FALSE(answered);
}

TEST_F(RemoteConfigHttpTest, HttpsVerifiesThePeer) {
    TempFolder dir;
    const Certificate certificate;
    TestServer<httplib::SSLServer> server(certificate.cert, certificate.key);

    // No CA file is given, so nothing vouches for the certificate made for this test and the peer
    // must be refused.
    Make(Url(server.port(), "/config", "https"));
    const auto untrusted = FetchAndWait();
    ASSERT_TRUE(untrusted.has_value());
    EXPECT_EQ(untrusted->outcome, FetchOutcome::Failure);
    EXPECT_EQ(untrusted->error, "SSL peer certificate or SSH remote key was not OK");

    // Same server and path; the certificate handed over as CA file is what turns the failure into
    // a success.
    Make(Url(server.port(), "/config", "https"), 10, certificate.WritePem(dir));
    const auto trusted = FetchAndWait();
    ASSERT_TRUE(trusted.has_value());
    EXPECT_EQ(trusted->outcome, FetchOutcome::Success) << trusted->error;
    Activate();
    EXPECT_EQ(sim->GetValue("collap_ad_id").StringValue(), "served-unit");
}

TEST_F(RemoteConfigHttpTest, RedirectsAreFollowedOnlyWithinTheAddresssScheme) {
    TempFolder dir;
    const Certificate certificate;
    // All four cases get this CA file, so a refusal comes from the change of scheme and not from
    // an unknown certificate.
    const std::string ca = certificate.WritePem(dir);
    TestServer<httplib::Server> plain;
    TestServer<httplib::SSLServer> secure(certificate.cert, certificate.key);
    const std::string plainConfig = Url(plain.port(), "/config");
    const std::string secureConfig = Url(secure.port(), "/config", "https");
    struct Case {
        const char* what;
        std::string url;
        const char* error;  // empty: the document arrives
    };
    // The rule compares schemes for equality: a step from http up to https is refused just like
    // the step down.
    const Case cases[] = {
        {"https to https", Url(secure.port(), "/redirect?to=" + secureConfig, "https"), ""},
        {"http to http", Url(plain.port(), "/redirect?to=" + plainConfig), ""},
        {"https down to http", Url(secure.port(), "/redirect?to=" + plainConfig, "https"),
         "redirected away from https; not followed"},
        {"http up to https", Url(plain.port(), "/redirect?to=" + secureConfig),
         "redirected away from http; not followed"},
    };
    for (const Case& c : cases) {
        Make(c.url, 10, ca);
        const auto result = FetchAndWait();
        ASSERT_TRUE(result.has_value()) << c.what;
        // The first character of an empty text is the terminating zero, so an empty error selects
        // Success; the error reported must then be empty as well.
        EXPECT_EQ(result->outcome, *c.error ? FetchOutcome::Failure : FetchOutcome::Success) << c.what;
        EXPECT_EQ(result->error, c.error) << c.what;
    }
}

}  // namespace
