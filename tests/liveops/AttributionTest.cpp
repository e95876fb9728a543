// Attribution start with the configured key, its conversion listener, and the social SDK's start.
#include <functional>
#include <string>
#include <vector>

#include "LiveopsFixture.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/FacebookManager.h"

using namespace liveops_test;
using engine::LogLevel;

namespace {

// Runs the attribution and social SDK managers over simulators and judges them by the records, log
// lines and call counts left behind. A simulator has to sit in its service slot before
// StartServices, and frames must then run before its callbacks can be seen in the trace.
// Attribution starts only when Init is called, which these tests do by hand, while the social SDK
// starts with the services. Tests that go through a table of cases clear the captured log or trace
// between cases, since the captures belong to the fixture and would otherwise carry lines over.
class Attribution : public Liveops {};

TEST_F(Attribution, InitStartsTheSdkWithTheConfiguredKeyAndTheAppsIdentifier) {
    const auto& settings = *engine::Settings::Current();
    const std::string devKey = settings.GetString("attribution.dev_key");
    // An empty key would be found at position 0 of every line, so the leak checks at the end would
    // fail for the wrong reason.
    ASSERT_FALSE(devKey.empty());
    StartServices();
    world->RunFrames(2);
    EXPECT_FALSE(attribution->Initialised()) << "attribution waits for the ads facade";

    AppsFlyerManager::Instance->Init();
    EXPECT_TRUE(attribution->InitialisedWithKey(devKey));
    EXPECT_EQ(attribution->AppId(), settings.GetString("app.id"));
    EXPECT_TRUE(attribution->IsStarted());
    world->RunFrames(2);
    // The install's conversion data reaches the listener, which hands it to the SDK's log.
    const auto logged = trace.Of("attribution", "log");
    // This has to be an assertion, because the next line indexes the first record.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["method"], "onConversionDataSuccess");

    // The key must not show up in any log line or trace record. Each record is searched as its
    // whole JSON text, so a key in any field is caught.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(devKey), std::string::npos) << line.text;
    for (const auto& record : trace.Records())
        EXPECT_EQ(record.dump().find(devKey), std::string::npos) << record;
}

TEST_F(Attribution, InitWithoutAnSdkLogsAnError) {
    StartServices();
    // The slot is emptied only after the services are up, so Init itself meets the absent SDK. It
    // must log the error and return without throwing.
    engine::AttributionSdk::SetCurrent(nullptr);
    EXPECT_NO_THROW(AppsFlyerManager::Instance->Init());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "attribution SDK is not installed"));
}

struct CallbackCase {
    const char* method;
    std::function<void(engine::AttributionSimulator&, std::string)> deliver;
    std::string text;
    bool converted;  // the text goes through the SDK's dictionary conversion
};

TEST_F(Attribution, EachListenerCallbackGoesToTheSdksLogAndDataIsConverted) {
    engine::AttributionSimulator::Options options;
    // With no delivery at start, each record comes from the case's own call. Otherwise the start's
    // conversion data could land in the first case's frames and make two records.
    options.conversionDataOnStart.reset();
    attribution = std::make_shared<engine::AttributionSimulator>(options);
    engine::AttributionSdk::SetCurrent(attribution);
    StartServices();
    AppsFlyerManager::Instance->Init();

    using Sim = engine::AttributionSimulator;
    // Texts that are not JSON objects make the conversion record an error, which shows it ran.
    const std::vector<CallbackCase> cases = {
        {"onConversionDataSuccess", [](Sim& s, std::string t) { s.DeliverConversionData(std::move(t)); },
         "not json", true},
        {"onConversionDataFail", [](Sim& s, std::string t) { s.DeliverConversionDataFailure(std::move(t)); },
         "network down", false},
        {"onAppOpenAttribution", [](Sim& s, std::string t) { s.DeliverAppOpenAttribution(std::move(t)); },
         "[1, 2]", true},
        {"onAppOpenAttributionFailure",
         [](Sim& s, std::string t) { s.DeliverAppOpenAttributionFailure(std::move(t)); }, "no link", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // All cases share one running set of services, so the trace is emptied to leave just this
        // case's records.
        trace.Clear();
        c.deliver(*attribution, c.text);
        world->RunFrames(2);
        const auto logged = trace.Of("attribution", "log");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0]["method"], c.method);
        EXPECT_EQ(logged[0]["text"], c.text);
        // Neither failure text is JSON, so converting one by mistake would record an error and
        // break the expected 0.
        EXPECT_EQ(trace.Of("attribution", "error").size(), c.converted ? 1u : 0u);
    }
}

class Social : public Liveops {};

struct SocialCase {
    const char* what;
    std::string appId;
    bool initFails;
    int activations;
    bool failureLogged;
};

TEST_F(Social, InitialisesTheSdkAndReportsAnActivationWhenItWorked) {
    const std::vector<SocialCase> cases = {
        {"configured", "000000000000001", false, 1, false},
        {"no app identifier", "", false, 0, true},
        {"the SDK refuses", "000000000000001", true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The new run must come first, then the simulator in its slot, then the services, because
        // the manager initialises whichever SDK is current once the services start.
        Restart();
        // The last two cases expect the same failure line, so without this the third could pass on
        // the line logged by the second.
        log.Clear();
        engine::SocialSimulator::Options options;
        options.appId = c.appId;
        options.initFails = c.initFails;
        socialSdk = std::make_shared<engine::SocialSimulator>(options);
        engine::SocialSdk::SetCurrent(socialSdk);
        StartServices();
        world->RunFrames(3);
        // Initialisation is tried once in every case, even with no app identifier. Only the
        // activation depends on its result.
        EXPECT_EQ(socialSdk->InitCalls(), 1);
        EXPECT_EQ(socialSdk->Activations(), c.activations);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Failed to Initialize the Facebook SDK"), c.failureLogged);
    }
}

TEST_F(Social, AnSdkAlreadyInitialisedIsOnlyToldOfTheActivation) {
    StartServices();
    world->RunFrames(3);
    ASSERT_TRUE(socialSdk->IsInitialized());
    // No frame runs before the checks, so the second manager must report its activation while it
    // is being added. One activation from the start plus this one makes 2, with InitCalls still at
    // 1.
    engine::GameObject::Create("Later").AddComponent<FacebookManager>();
    EXPECT_EQ(socialSdk->InitCalls(), 1);
    EXPECT_EQ(socialSdk->Activations(), 2);
}

TEST_F(Social, TheGameStopsWhileTheSdkCoversIt) {
    StartServices();
    world->RunFrames(3);
    // The argument says whether the game is shown: false takes the time scale to 0 and true brings
    // it back to 1.
    socialSdk->SimulateHideGame(false);
    world->RunFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    socialSdk->SimulateHideGame(true);
    world->RunFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
