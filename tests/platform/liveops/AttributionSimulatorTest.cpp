/*
 * Drives the attribution simulator and checks what comes out of it in three places: the calls a
 * listener records, the structured trace and the log. Callbacks are queued when the simulator is
 * called and reach the listener only when the engine world runs a frame, so the tests step the
 * world before they read the listener. The fixture empties the main-thread queue around each test,
 * so that work queued by one test can't run in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/attribution/AttributionSimulator.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

using engine::AdRevenue;
using engine::AttributionSimulator;
using engine::MediationNetwork;

namespace {

constexpr const char* kKey = "dev-key-7f3a9c1e55";

// The four callbacks go into one list with a prefix each, so a test can compare the order across
// kinds as well as the text.
class Listener : public engine::AttributionConversionListener {
  public:
    void onConversionDataSuccess(const std::string& data) override { calls.push_back("success:" + data); }
    void onConversionDataFail(const std::string& error) override { calls.push_back("fail:" + error); }
    void onAppOpenAttribution(const std::string& data) override { calls.push_back("open:" + data); }
    void onAppOpenAttributionFailure(const std::string& error) override {
        calls.push_back("openfail:" + error);
    }
    std::vector<std::string> calls;
};

class AttributionTest : public testing::Test {
  protected:
    // This body runs after the members are built and the destructor's body runs before they are
    // destroyed, so the queue is emptied while the world and the captures still exist.
    AttributionTest() { engine::MainThread::Clear(); }
    ~AttributionTest() override { engine::MainThread::Clear(); }

    void Start(AttributionSimulator& sdk) {
        sdk.Init(kKey, "com.example.gunsim", listener);
        sdk.Start();
    }

    engine::World world;
    engine::TraceCapture trace;
    engine::LogCapture log;
    // The fixture holds the listener by shared pointer so that a test can let go of it while a
    // callback is still queued.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(AttributionTest, TheDeveloperKeyGoesInButNeverIntoTheTraceOrTheLog) {
    AttributionSimulator sdk;
    Start(sdk);
    // Gives the simulator an event and a log call to record, so the search for the key covers more
    // than the start-up records.
    sdk.SendEvent("af_inters_show", {});
    sdk.Log("onConversionDataSuccess", "{}");
    world.RunFrames(3);
    EXPECT_TRUE(sdk.InitialisedWithKey(kKey));
    EXPECT_TRUE(sdk.IsStarted());
    // Without this check the loop below would pass over an empty trace and prove nothing.
    ASSERT_FALSE(trace.Records().empty());
    for (const auto& record : trace.Records())
        EXPECT_EQ(record.dump().find(kKey), std::string::npos) << record.dump();
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
}

TEST_F(AttributionTest, WithoutAKeyTheSdkDoesNotStart) {
    AttributionSimulator sdk;
    sdk.Init("", "com.example.gunsim", listener);
    sdk.Start();
    world.RunFrames(2);
    EXPECT_FALSE(sdk.Initialised());
    EXPECT_FALSE(sdk.IsStarted());
    // Init and Start are each called once here, and two error records are expected in total.
    EXPECT_EQ(trace.Of("attribution", "error").size(), 2u);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(AttributionTest, ConversionCallbacksArriveOnALaterFrameInOrder) {
    AttributionSimulator::Options options;
    // Switches off the conversion data a start delivers by itself; it would otherwise show up in
    // the listener's list beside the four scripted calls.
    options.conversionDataOnStart.reset();
    AttributionSimulator sdk(options);
    sdk.DeliverConversionData("{\"early\":1}");  // before start: the SDK has nobody to tell
    Start(sdk);
    sdk.DeliverConversionData("{\"af_status\":\"Non-organic\"}");
    sdk.DeliverConversionDataFailure("timeout");
    sdk.DeliverAppOpenAttribution("{\"link\":\"x\"}");
    sdk.DeliverAppOpenAttributionFailure("bad link");
    EXPECT_TRUE(listener->calls.empty());
    world.Step(1.0f / 60);
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"success:{\"af_status\":\"Non-organic\"}", "fail:timeout",
                                        "open:{\"link\":\"x\"}", "openfail:bad link"}));
    // Counts the delivery made before the start: it was traced as dropped and not kept for later.
    EXPECT_EQ(trace.Of("attribution", "callback_dropped").size(), 1u);
}

TEST_F(AttributionTest, ANewInstallGetsItsConversionDataAfterStart) {
    AttributionSimulator sdk;
    Start(sdk);
    world.Step(1.0f / 60);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0], R"(success:{"af_status":"Organic","is_first_launch":true})");
}

TEST_F(AttributionTest, AGoneListenerIsNotCalled) {
    AttributionSimulator sdk;
    Start(sdk);
    // Start has already queued the automatic conversion data, so this makes two callbacks waiting.
    sdk.DeliverConversionData("{}");
    // Had the simulator kept a share in the listener, the callbacks would still be delivered;
    // "delivered" being false shows that it did not.
    listener.reset();
    world.Step(1.0f / 60);
    const auto callbacks = trace.Of("attribution", "callback");
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_FALSE(callbacks[0]["delivered"].get<bool>());
}

TEST_F(AttributionTest, ConversionTextBecomesADictionaryOrNothing) {
    AttributionSimulator sdk;
    const auto dictionary =
        sdk.ConversionDataToDictionary(R"({"af_status":"Organic","is_first_launch":true})");
    EXPECT_EQ(dictionary["af_status"], "Organic");
    // Empty text, plain words and a cut-off object don't parse, while the list and the string are
    // valid JSON of the wrong kind. Both groups give an empty object, not null, so callers can
    // look up members without a check.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"a\":"}) {
        const auto none = sdk.ConversionDataToDictionary(text);
        EXPECT_TRUE(none.is_object()) << text;
        EXPECT_TRUE(none.empty()) << text;
    }
}

TEST_F(AttributionTest, AdRevenueNeedsItsModuleAndKeepsParameterOrder) {
    AttributionSimulator sdk;
    Start(sdk);
    AdRevenue revenue{"AppLovin",
                      MediationNetwork::AppLovinMax,
                      "USD",
                      0.0125,
                      {{"ad_platform", "AppLovin"}, {"ad_source", "net"}, {"value", "0.0125"}}};
    // Before StartAdRevenue the call is refused: it adds no revenue and, as the single record
    // below shows, no trace entry.
    sdk.LogAdRevenue(revenue);
    EXPECT_TRUE(sdk.Revenues().empty());
    sdk.StartAdRevenue();
    sdk.LogAdRevenue(revenue);
    ASSERT_EQ(sdk.Revenues().size(), 1u);
    const auto records = trace.Of("attribution", "ad_revenue");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["mediation"], "applovin_max");
    // Parameters are traced as a list of name and value pairs. Index 2 is the third pair passed
    // in, so the order given is the order kept.
    EXPECT_EQ(records[0]["params"][2]["name"], "value");
}

TEST_F(AttributionTest, EventsBeforeStartAreMarked) {
    AttributionSimulator sdk;
    sdk.SendEvent("af_early", {});
    Start(sdk);
    sdk.SendEvent("af_inters_show", {{"placement", "home"}});
    ASSERT_EQ(sdk.Events().size(), 2u);
    // The mark is set per event when it is sent; a later Start does not clear it from the early
    // one.
    EXPECT_TRUE(sdk.Events()[0].beforeStart);
    EXPECT_FALSE(sdk.Events()[1].beforeStart);
    EXPECT_EQ(sdk.DeviceId(), "1700000000000-0000000000000000001");
}

}  // namespace
