/*
 * Drives the SDK's launch and its post to the game-ads back end, from the connectivity probe to
 * the update or connection dialog. A test sets the settings and the back end's answer, launches a
 * manager and then reads the sent requests, the log, the open dialogs and a counter of OnAdLoaded
 * events. Most tests use the simulated HTTP service; the last two put real HTTPS servers and curl
 * behind the same path. Several tests launch more than once, so the launch helper clears the scene
 * first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sdk/GameUtils.h"
#include "sdk/VostrelClient.h"
#include "sdk/VostrelManager.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/HttpPeers.h"

namespace {

using Vostrel::VostrelClient;

// Counts OnAdLoaded, the event that tells the game the request has ended, whether it succeeded or
// not.
class Client : public sdk_test::Sdk {
  protected:
    Client() {
        // The subscription is declared after the counter it changes, so it is destroyed before it.
        loaded = VostrelClient::OnAdLoaded.SubscribeScoped([this] { ++adLoaded; });
    }

    // Copies the current settings, changes one key and installs the copy, so the other keys keep
    // their values.
    void SetSetting(const std::string& key, engine::Settings::Value value) {
        engine::Settings settings = *engine::Settings::Current();
        settings.Set(key, std::move(value));
        engine::Settings::SetCurrent(std::move(settings));
    }
    // The scene's manager: its first frame is the SDK's launch. What an earlier launch left goes first.
    void Launch() {
        // The old manager has to be gone, after a frame, before the new one is created. While one
        // is registered, a second destroys itself and no launch would happen.
        for (auto* root : world->RootObjects()) engine::GameObject::Destroy(*root);
        world->RunFrames(1);
        engine::GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>();
        world->RunFrames(3);
    }
    std::size_t Reminders() const {
        std::size_t count = 0;
        for (const auto& entry : notifications->Scheduled())
            count += entry.channel == "notify_daily_reminder";
        return count;
    }

    std::size_t LinesWithStaticConfig() const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) count += line.text.starts_with("Static config: ");
        return count;
    }

    int adLoaded = 0;
    engine::Event<>::Subscription loaded;
};

// The dialog opens when a successful answer announces a version other than 10, so the older 9
// opens it as well as the newer 11. A version of 0 counts as none announced.
TEST_F(Client, TheAnswersVersionDecidesTheUpdateDialog) {
    // The installed version code is 10 (settings).
    struct Case {
        const char* name;
        std::function<void(engine::GameAdsScript&)> script;
        bool update;
        const char* logged;
    };
    const Case cases[] = {
        {"newer", [](auto& s) { s.versionCode = 11; }, true, "\"version_code\": 11"},
        {"older", [](auto& s) { s.versionCode = 9; }, true, "\"version_code\": 9"},
        {"same", [](auto& s) { s.versionCode = 10; }, false, "\"version_code\": 10"},
        {"none announced", [](auto& s) { s.versionCode = 0; }, false, "\"code\": 200"},
        {"code 500",
         [](auto& s) {
             // Version 11 alone would open the dialog; paired with a failing code it shows that
             // the code is looked at first. The HTTP 503 case does the same for the status.
             s.code = 500;
             s.versionCode = 11;
         },
         false, "\"code\": 500"},
        {"code 500 without data",
         [](auto& s) {
             s.code = 500;
             s.withoutData = true;
         },
         false, "\"data\": null"},
        {"code 200 without data", [](auto& s) { s.withoutData = true; }, false, "the answer has no \"data\""},
        {"not JSON", [](auto& s) { s.malformed = true; }, false, "the answer is not valid JSON"},
        {"HTTP 503",
         [](auto& s) {
             s.httpStatus = 503;
             s.versionCode = 11;
         },
         false, "HTTP status 503"},
    };
    for (const auto& c : cases) {
        // Returns the script to its defaults, so a flag such as withoutData set by one case does
        // not reach the next.
        script = {};
        c.script(script);
        adLoaded = 0;
        log.Clear();
        Launch();
        // The event comes once on success and on each kind of failure, so a game waiting for it is
        // not left hanging.
        EXPECT_EQ(adLoaded, 1) << c.name;
        EXPECT_EQ(OpenDialogs(), c.update ? std::vector<std::string>{"UPDATE"} : std::vector<std::string>{})
            << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // The reminder does not depend on the back end's answer, and launching again does not add
        // a second one.
        EXPECT_EQ(Reminders(), 1u) << c.name;
    }
    // The last request stays reachable after its answer, so this looks at the one the final case
    // sent.
    const auto& request = *VostrelClient::currentRequest;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://game-ads.example.invalid/api/game-ads");
    // Compares parsed values, so indentation and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(request.body),
              nlohmann::json::parse(R"({"package_name": "com.example.gunsim", "platform_name": "Android"})"));
}

// What the launch writes to the log and to the phone's notification settings, in its order.
TEST_F(Client, TheLaunchLogsTheReminderStepsAndTheRequestBodyAndNamesTheReminderChannel) {
    Launch();
    const std::vector<std::string> steps = {
        "NotificationManager: Start",
        "NotificationsManager: Setup_Notifications",
        "NotificationManager: Initialize",
        "Body: {\n    \"package_name\": \"com.example.gunsim\",\n    \"platform_name\": \"Android\"\n}",
    };
    std::vector<std::string> found;
    // Collects the matching lines in log order, so the comparison below fails on a missing line, a
    // repeated one or a changed order.
    for (const auto& line : log.Lines())
        for (const std::string& step : steps)
            if (line.text == step) found.push_back(step);
    EXPECT_EQ(found, steps);
    ASSERT_EQ(notifications->Channels().count("notify_daily_reminder"), 1u);
    const engine::NotificationChannel& channel = notifications->Channels().at("notify_daily_reminder");
    EXPECT_EQ(channel.name, "Daily Reminders");
    EXPECT_EQ(channel.description, "Get daily updates to see anything you missed.");
}

TEST_F(Client, AnAnswerOfTheWrongShapeGoesDownTheFailurePathAndIsNeverLoggedRaw) {
    // The version is a text here and not a number. The extra "secret" field is a marker: if the
    // raw body ever reached the log, the marker would be found there.
    http->SetHandler([](const engine::HttpRequest&) {
        engine::HttpResponse response;
        response.answered = true;
        response.status = 200;
        response.body = R"({"code": 200, "secret": "do-not-log", "data": {"version_code": "11"}})";
        return response;
    });
    Launch();
    EXPECT_EQ(adLoaded, 1);
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(log.Contains("the answer's \"version_code\" is not a whole number"));
    EXPECT_FALSE(log.Contains("do-not-log"));
    http->SetHandler([](const engine::HttpRequest&) {
        engine::HttpResponse response;
        response.answered = true;
        response.status = 200;
        // 3,000,000,000 is a whole number but exceeds 2,147,483,647, the largest signed 32-bit
        // value, so it must be refused and not wrapped round.
        response.body = R"({"code": 200, "extra": "do-not-log", "data": {"version_code": 3000000000}})";
        return response;
    });
    Launch();
    // The counter is not reset between the launches, so 2 means one event for each.
    EXPECT_EQ(adLoaded, 2);
    EXPECT_TRUE(log.Contains("the answer's \"version_code\" is out of range"));
    EXPECT_FALSE(log.Contains("do-not-log"));
}

// 1e999 is valid JSON but too large for a double. The second text is nine bytes long, so the
// parser stops at byte 10, just past its end. In the third, the ninth opening bracket breaks the
// limit of 8 and has eight bytes before it.
TEST_F(Client, AnAnswerThatIsNoJsonWeReadIsToldInASentence) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code": 1e999})", "the answer holds a number out of range"},
        {R"({"code": )", "the answer is not valid JSON at byte 10"},
        {"[[[[[[[[[[]]]]]]]]]]", "the answer is nested deeper than 8 levels at byte 8"},
    };
    for (const auto& [text, logged] : cases) {
        const std::string body = text;
        // The handler keeps its own copy of the body, since it is called later, during the launch.
        http->SetHandler([body](const engine::HttpRequest&) {
            engine::HttpResponse response;
            response.answered = true;
            response.status = 200;
            response.body = body;
            return response;
        });
        log.Clear();
        Launch();
        EXPECT_TRUE(log.Contains(logged)) << text;
    }
}

// A silent network makes the probe fail, so the launch posts nothing and raises no OnAdLoaded. The
// reminder is still scheduled, and the dialog depends on the config alone.
TEST_F(Client, OfflineNoRequestIsSentAndTheConnectionDialogOpensOnlyWhenRequired) {
    http->SetMode(engine::HttpSimulator::Mode::Silent);
    Launch();
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(http->Sent().empty());
    EXPECT_EQ(Reminders(), 1u);
    EXPECT_EQ(adLoaded, 0);

    resources.Write("VostrelGameConfig.json", R"({"isInternetConnectionRequired": true})");
    Launch();
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"CONNECTION_REQUIRED"});
    EXPECT_EQ(Reminders(), 1u);
    // The log is not cleared between the two launches, so the total covers both; the first ran
    // before the config file was written.
    EXPECT_EQ(LinesWithStaticConfig(), 2u) << "two loads a launch";
}

// The byte 0xFF never occurs in valid UTF-8, and nlohmann's default strict output throws on it.
// The request must go out with the replacement character U+FFFD, whose bytes are EF BF BD.
TEST_F(Client, AnIdentityOfInvalidUtf8GoesOutReplaced) {
    SetSetting("app.id", std::string("com.example.\xff"));
    Launch();
    ASSERT_EQ(http->Sent().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(http->Sent()[0].body)["package_name"], "com.example.\xEF\xBF\xBD");
    EXPECT_EQ(adLoaded, 1);
}

TEST_F(Client, OnlyAConfiguredHttpsAddressIsAsked) {
    struct Case {
        const char* base;
        bool sent;
    };
    const Case cases[] = {{"", false},
                          {"http://game-ads.example.invalid/api", false},
                          {"ftp://game-ads.example.invalid/api", false},
                          {"http://127.0.0.1.example.invalid/api", false},
                          // The text before "@" is a user name; the request would go to the host after it.
                          {"http://localhost:x@game-ads.example.invalid/api", false},
                          {"http://127.0.0.1@game-ads.example.invalid/api", false},
                          {"http://localhost.example.invalid/api", false},
                          {"http://127.0.0.1:8080/api", true},
                          {"https://game-ads.example.invalid/api", true}};
    for (const auto& c : cases) {
        SetSetting("vostrel.base_path", std::string(c.base));
        // Sent requests add up over the cases, so each one looks at the difference.
        const auto before = http->Sent().size();
        adLoaded = 0;
        VostrelClient::GetAppConfig();
        // The event arrives on a later frame even when the address is refused at once, so callers
        // may subscribe or finish their own set-up after the call.
        EXPECT_EQ(adLoaded, 0) << "never inside the call";
        world->RunFrames(2);
        EXPECT_EQ(http->Sent().size() - before, c.sent ? 1u : 0u) << c.base;
        // A refused address still ends in one event, just like a request that was answered.
        EXPECT_EQ(adLoaded, 1) << c.base;
    }
}

TEST_F(Client, NumericSettingsOutsideTheirRangeAreRefusedAndTheAuthoredValuesKept) {
    // The data folder's settings file, layered over the authored one (a time-out of 60 s, version 10).
    struct Case {
        const char* layer;
        const char* key;
    };
    // The values lie outside the accepted ranges: 9223372036854775807 is the largest signed 64-bit
    // value, and 2147483648 is one more than a signed 32-bit integer holds.
    const Case cases[] = {
        {R"({"vostrel": {"timeout_seconds": 9223372036854775807}})", "vostrel.timeout_seconds"},
        {R"({"vostrel": {"timeout_seconds": 0}})", "vostrel.timeout_seconds"},
        {R"({"vostrel": {"timeout_seconds": 86401}})", "vostrel.timeout_seconds"},
        {R"({"app": {"version_code": 2147483648}})", "app.version_code"},
        {R"({"app": {"version_code": -1}})", "app.version_code"},
    };
    for (const auto& c : cases) {
        // Starts again from the authored values, since the layer of the case before is still part
        // of the current settings.
        UseAuthoredSettings();
        engine::Settings settings = *engine::Settings::Current();
        ASSERT_TRUE(settings.LoadText(c.layer, "settings.json")) << c.layer;
        engine::Settings::SetCurrent(std::move(settings));
        log.Clear();
        VostrelClient::GetAppConfig();
        // A refused value does not fall to zero or to the nearest bound; the authored 60 and 10
        // stay in force and a warning names the key.
        EXPECT_EQ(VostrelClient::currentRequest->timeoutSeconds, 60) << c.layer;
        EXPECT_EQ(VostrelClient::versionCode(), 10) << c.layer;
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, std::string("\"") + c.key + "\" is not a number in"))
            << c.layer;
        // Lets the request started above finish before the next case replaces the settings.
        world->RunFrames(2);
    }
}

// Runs the whole launch over a real TLS connection: the server presents the test's certificate,
// and the SDK accepts it through the configured CA file.
TEST_F(Client, TalksToTheStandInOverHttps) {
    TempFolder dir;
    const Certificate certificate;
    engine::GameAdsServer::Options options = HttpsStandIn(certificate, dir);
    options.script.versionCode = 42;
    engine::GameAdsServer server(options);
    ASSERT_TRUE(server.Running());
    SetSetting("vostrel.base_path", server.BaseAddress());
    SetSetting("vostrel.ca_file", certificate.WritePem(dir));
    // A second server with default options answers the probe over plain HTTP, which keeps the
    // probe apart from the certificate under test.
    engine::GameAdsServer probe({});
    SetSetting("connectivity.probe_url",
               "http://127.0.0.1:" + std::to_string(probe.Port()) + "/generate_204");
    // Takes the simulator's place for this test; the fixture's destructor removes it again.
    engine::HttpService::SetCurrent(std::make_shared<engine::CurlHttpService>());
    engine::GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>();
    // Curl answers in real time, not in simulated frames, so the loop is bounded by the steady
    // clock. It steps the world to deliver the answer and sleeps briefly to give the transfer
    // time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (adLoaded == 0 && std::chrono::steady_clock::now() < deadline) {
        world->Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(adLoaded, 1);
    EXPECT_TRUE(log.Contains("\"version_code\": 42"));
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"UPDATE"});
    // The server is a local and goes away before the fixture does, so open transfers are cancelled
    // while it still exists.
    engine::HttpService::Current()->CancelAll();
}

// Probing an HTTPS back end, the SDK trusts what its post trusts: without the CA file the probe fails,
// says why, and the launch goes the offline way; with it, the post goes out.
TEST_F(Client, TheProbeOfAnHttpsBackEndTrustsTheCaFileOfThePostAndSaysWhyItFailed) {
    TempFolder dir;
    const Certificate certificate;
    engine::GameAdsServer::Options options = HttpsStandIn(certificate, dir);
    options.script.versionCode = 42;
    engine::GameAdsServer server(options);
    ASSERT_TRUE(server.Running());
    SetSetting("vostrel.base_path", server.BaseAddress());
    // Points the probe at the same HTTPS server as the post, so both meet the same certificate.
    SetSetting("connectivity.probe_url",
               "https://127.0.0.1:" + std::to_string(server.Port()) + "/generate_204");
    engine::HttpService::SetCurrent(std::make_shared<engine::CurlHttpService>());
    // The text in brackets is libcurl's own message for a certificate it could not verify.
    const std::string warning =
        "ConnectionHandler: the connectivity probe got no answer (SSL peer certificate or SSH remote key was "
        "not OK)";
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "with the CA file" : "without the CA file");
        SetSetting("vostrel.ca_file", trusted ? certificate.WritePem(dir) : std::string());
        // Removes the first pass's warning, which must not be found in the second.
        log.Clear();
        adLoaded = 0;
        Launch();
        // Without the CA file no event is expected, so that pass waits out its full time. One
        // second keeps the test short, while the other pass may take up to ten but ends as soon as
        // the event arrives.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(trusted ? 10 : 1);
        while (adLoaded == 0 && std::chrono::steady_clock::now() < deadline) {
            world->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // No event in the first pass means that the launch stopped at the probe and no post was
        // made.
        EXPECT_EQ(adLoaded, trusted ? 1 : 0);
        EXPECT_EQ(log.Contains("\"version_code\": 42"), trusted);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, warning), !trusted);
    }
    engine::HttpService::Current()->CancelAll();
}

}  // namespace
