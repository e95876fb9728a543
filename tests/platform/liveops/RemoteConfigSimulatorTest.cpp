/*
 * Runs the remote-config simulator against files, scripted answers and kept state, with a wall
 * clock that moves only by hand. The path under test is always the same: a fetch stores values, an
 * activation puts them in force, and readers see remote values first, then defaults, then an empty
 * static value. Answers arrive when the world runs a frame, so a test steps the world between
 * asking and checking. Delays and time-outs follow engine time while throttling and fetch times
 * follow the manual clock, so tests move the two separately. The later tests start a new simulator
 * over the same folder to stand for a new launch.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/NetworkReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/http/HttpTransfer.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "platform/remoteconfig/RemoteConfigState.h"
#include "platform/settings/Settings.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using namespace std::chrono;
using engine::ConfigInfo;
using engine::FetchFailureReason;
using engine::FetchOutcome;
using engine::FetchResult;
using engine::LastFetchStatus;
using engine::ManualWallClock;
using engine::RemoteConfigOptions;
using engine::RemoteConfigSimulator;
using engine::RemoteConfigSource;
using engine::UtcTime;
using engine::ValueSource;

namespace {

// Reads in binary so that a copy can be compared byte for byte. A file that can't be opened gives
// an empty text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixed start makes expected times exact, such as kStart plus 60 seconds for the end of a
// throttle.
const UtcTime kStart = UtcTime(sys_days(year(2024) / 5 / 1) + hours(12));

// Mixes strings, numbers, a boolean, a nested object and a null, since each kind takes its own way
// to becoming text.
constexpr const char* kDocument = R"({"entries": {
  "inter_ad_on_off": "false", "inter_ad_capping_time": 45, "collapsible_banner_life_time": 12.5,
  "open_ad_on_off": true, "OPEN_AD_UNIT_ID": "remote-unit", "nested": {"a": [1, 2]}, "dropped": null}})";

class RemoteConfigTest : public testing::Test {
  protected:
    RemoteConfigTest() { engine::MainThread::Clear(); }
    ~RemoteConfigTest() override { engine::MainThread::Clear(); }

    // One fetch per 60 seconds makes a second fetch enough to reach the throttle, and the
    // 30-second time-out is what the delay tests measure against. No state file is set here;
    // KeptState adds it.
    RemoteConfigOptions Options(RemoteConfigSource source) {
        RemoteConfigOptions options;
        options.source = std::move(source);
        options.clock = clock;
        options.throttleWindow = seconds(60);
        options.fetchesPerWindow = 1;
        options.fetchTimeoutSeconds = 30;
        return options;
    }
    // Emplacing destroys the previous simulator before it builds the next. The results are not
    // cleared, so their count goes on across simulators.
    RemoteConfigSimulator& Make(RemoteConfigSource source) {
        sim.emplace(Options(std::move(source)));
        return *sim;
    }
    RemoteConfigSimulator& MakeWithFile(const std::string& text = kDocument) {
        return Make(RemoteConfigSource::File(dir.Write("remote.json", text)));
    }

    // Starts a fetch whose answers land in `results`.
    void Fetch(seconds cacheExpiration = seconds(0)) {
        sim->Fetch(cacheExpiration, [this](const FetchResult& r) { results.push_back(r); });
    }
    // Returns whether the activation put anything new in force. The check is an EXPECT because an
    // ASSERT can't be used in a function that returns a value, hence the fallback to false.
    bool Activate() {
        std::optional<bool> activated;
        sim->Activate([&](bool a) { activated = a; });
        world.Step(1.0f / 60);
        EXPECT_TRUE(activated.has_value());
        return activated.value_or(false);
    }
    // Three of the names also occur in the document and get overridden by it; "collap_ad_id" does
    // not, which lets tests see a default survive an activation.
    void SetDefaults() {
        bool done = false;
        sim->SetDefaults({{"inter_ad_on_off", true},
                          {"inter_ad_capping_time", std::int64_t{30}},
                          {"collapsible_banner_life_time", 20.0},
                          {"collap_ad_id", std::string("default-unit")}},
                         [&] { done = true; });
        world.Step(1.0f / 60);
        ASSERT_TRUE(done);
    }

    engine::World world;
    TempFolder dir;
    engine::TraceCapture trace;
    // This clock stands still while the world runs: a test that needs the throttle window to pass
    // has to advance it itself.
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(kStart);
    std::optional<RemoteConfigSimulator> sim;
    std::vector<FetchResult> results;
};

TEST_F(RemoteConfigTest, DefaultsApplyWhenSetDefaultsCompletes) {
    Make(RemoteConfigSource::DefaultsOnly());
    bool done = false;
    sim->SetDefaults({{"inter_ad_on_off", true}}, [&] { done = true; });
    // Defaults too take effect only on the next frame, so right after the call the name is still
    // unknown.
    EXPECT_EQ(sim->GetValue("inter_ad_on_off").Source(), ValueSource::Static);
    world.Step(1.0f / 60);
    EXPECT_TRUE(done);
    const auto value = sim->GetValue("inter_ad_on_off");
    EXPECT_EQ(value.Source(), ValueSource::Default);
    EXPECT_TRUE(value.BooleanValue());
    // An unknown name is no error: it gives an empty text marked as Static.
    const auto unknown = sim->GetValue("no_such_variable");
    EXPECT_EQ(unknown.Source(), ValueSource::Static);
    EXPECT_EQ(unknown.StringValue(), "");
}

TEST_F(RemoteConfigTest, FetchedValuesAreVisibleOnlyOnceActivationCompletes) {
    MakeWithFile();
    SetDefaults();
    Fetch();
    EXPECT_TRUE(results.empty());
    // The status changes at once, before any frame has run, while the answer itself is still to
    // come.
    EXPECT_EQ(sim->Info().lastFetchStatus, LastFetchStatus::Pending);
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, FetchOutcome::Success);
    EXPECT_TRUE(results[0].CompletedNormally());
    const ConfigInfo info = sim->Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, kStart);

    // Fetched, not active: readers still see the defaults, also right after asking for activation.
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").LongValue(), 30);
    std::optional<bool> activated;
    sim->Activate([&](bool a) { activated = a; });
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").LongValue(), 30);
    world.Step(1.0f / 60);
    ASSERT_EQ(activated, true);

    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").LongValue(), 45);
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").Source(), ValueSource::Remote);
    EXPECT_FALSE(sim->GetValue("inter_ad_on_off").BooleanValue());
    EXPECT_DOUBLE_EQ(sim->GetValue("collapsible_banner_life_time").DoubleValue(), 12.5);
    EXPECT_TRUE(sim->GetValue("open_ad_on_off").BooleanValue());
    EXPECT_EQ(sim->GetValue("OPEN_AD_UNIT_ID").StringValue(), "remote-unit");
    // A nested value is written out again without spaces, so it doesn't keep the document's own
    // spelling.
    EXPECT_EQ(sim->GetValue("nested").StringValue(), R"({"a":[1,2]})");
    // A null counts as absent. There is no default for this name either, so it falls through to
    // Static.
    EXPECT_EQ(sim->GetValue("dropped").Source(), ValueSource::Static);
    // Not in the document: the default stays.
    EXPECT_EQ(sim->GetValue("collap_ad_id").StringValue(), "default-unit");
    EXPECT_EQ(sim->GetValue("collap_ad_id").Source(), ValueSource::Default);

    EXPECT_FALSE(Activate());  // nothing new
}

struct OutcomeCase {
    FetchOutcome outcome;
    bool faulted, cancelled;
    LastFetchStatus status;
    FetchFailureReason reason;
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in the Test base a second time.
class ScriptedOutcomes : public RemoteConfigTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ScriptedOutcomes, AnswerOnceAndChangeNoValue) {
    const auto& c = GetParam();
    MakeWithFile();
    SetDefaults();
    RemoteConfigSimulator::FetchScript script;
    script.outcome = c.outcome;
    sim->ScriptFetch(script);
    Fetch();
    EXPECT_TRUE(results.empty());
    // Two seconds is far more than the answer needs, so a second answer would also be caught by
    // the count below.
    world.RunFor(2.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, c.outcome);
    EXPECT_EQ(results[0].Faulted(), c.faulted);
    EXPECT_EQ(results[0].Cancelled(), c.cancelled);
    EXPECT_EQ(sim->Info().lastFetchStatus, c.status);
    EXPECT_EQ(sim->Info().lastFetchFailureReason, c.reason);
    if (c.outcome == FetchOutcome::Throttled) {
        // The clock has not moved since the start, so the window of 60 seconds ends exactly at
        // kStart plus 60.
        EXPECT_EQ(results[0].throttledUntil, kStart + seconds(60));
        EXPECT_EQ(sim->Info().throttledEndTime, kStart + seconds(60));
    }
    // A scripted outcome takes the place of reading the source, so the valid file written above is
    // never opened.
    EXPECT_EQ(sim->SourceReads(), 0);
    EXPECT_FALSE(Activate());
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").LongValue(), 30);
    // One record is expected for every outcome, the pending one included.
    EXPECT_EQ(trace.Of("remote_config", "fetch_done").size(), 1u);
}

// Failure and Throttled count as faulted and differ in the reason. Pending is neither faulted nor
// cancelled, and a cancelled fetch leaves the status as if none had been made.
INSTANTIATE_TEST_SUITE_P(All, ScriptedOutcomes,
                         testing::Values(OutcomeCase{FetchOutcome::Failure, true, false,
                                                     LastFetchStatus::Failure, FetchFailureReason::Error},
                                         OutcomeCase{FetchOutcome::Throttled, true, false,
                                                     LastFetchStatus::Failure, FetchFailureReason::Throttled},
                                         OutcomeCase{FetchOutcome::Pending, false, false,
                                                     LastFetchStatus::Pending, FetchFailureReason::None},
                                         OutcomeCase{FetchOutcome::Cancelled, false, true,
                                                     LastFetchStatus::NoFetchYet, FetchFailureReason::None}));

TEST_F(RemoteConfigTest, FetchingAgainWithinTheWindowIsThrottledUntilItEnds) {
    MakeWithFile();
    Fetch();
    world.Step(1.0f / 60);
    // Ten seconds into a window of sixty: the one fetch allowed is used up. The throttle ends 60
    // seconds after that first fetch, not after the refused one.
    clock->Advance(seconds(10));
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Throttled);
    EXPECT_EQ(results[1].throttledUntil, kStart + seconds(60));
    EXPECT_EQ(sim->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(sim->Info().throttledEndTime, kStart + seconds(60));
    EXPECT_EQ(sim->Info().fetchTime, kStart);  // the last success stays

    // The end of the window is already outside it: at exactly 60 seconds the first fetch no longer
    // counts.
    clock->Set(kStart + seconds(60));
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].outcome, FetchOutcome::Success);
    // Three fetches but two reads, because the throttled one never reached the file.
    EXPECT_EQ(sim->SourceReads(), 2);
    EXPECT_EQ(sim->Info().fetchTime, kStart + seconds(60));
}

TEST_F(RemoteConfigTest, AFetchWhileThePhoneIsOfflineFailsChangesNothingAndUsesNoQuota) {
    MakeWithFile();
    SetDefaults();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Fetch();
    world.Step(1.0f / 60);
    // Reachability is shared by the process. It is reset before the first ASSERT, which could
    // otherwise return early and leave later tests offline.
    engine::Network::Reset();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, FetchOutcome::Failure);
    EXPECT_EQ(results[0].error, "no network connection");
    EXPECT_EQ(sim->Info().lastFetchStatus, LastFetchStatus::Failure);
    // Only a success sets the fetch time, so after a lone failure it is still the zero time.
    EXPECT_EQ(sim->Info().fetchTime, UtcTime{});
    EXPECT_FALSE(sim->HasUnactivatedFetch());
    EXPECT_FALSE(Activate());
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").Source(), ValueSource::Default);
    EXPECT_EQ(sim->SourceReads(), 0);
    // Back online, the one fetch the window allows still reaches the source.
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Success);
    EXPECT_EQ(sim->SourceReads(), 1);
}

TEST_F(RemoteConfigTest, AFreshEnoughFetchIsAnsweredFromTheCache) {
    MakeWithFile();
    Fetch();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Activate());
    clock->Advance(seconds(30));
    // The values are 30 seconds old and up to 3600 are accepted, so no second read takes place and
    // the fetch time stays that of the first.
    Fetch(seconds(3600));  // inside the throttle window too, but the cache answers first
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Success);
    EXPECT_EQ(sim->SourceReads(), 1);
    EXPECT_EQ(sim->Info().fetchTime, kStart);
    EXPECT_FALSE(Activate());  // the cached values are the active ones already
}

TEST_F(RemoteConfigTest, DelaysAreBoundedByTheTimeOut) {
    MakeWithFile();
    sim->DelayNextFetch(2.0);
    Fetch();
    // The two runs of 1.9 and 0.2 seconds enclose the delay of 2.0: nothing may arrive before it
    // and the answer must be there just after.
    world.RunFor(1.9);
    EXPECT_TRUE(results.empty());
    world.RunFor(0.2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, FetchOutcome::Success);

    // Moves past the throttle window; otherwise the second fetch would be refused and its delay
    // never tested.
    clock->Advance(seconds(120));
    // A delay of 40 seconds exceeds the time-out of 30, so the failure must come between 29.9 and
    // 30.1 seconds.
    sim->DelayNextFetch(40.0);
    Fetch();
    world.RunFor(29.9);
    EXPECT_EQ(results.size(), 1u);
    world.RunFor(0.2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Failure);
    EXPECT_EQ(results[1].error, "fetch timed out");
    // Runs on to about 50 seconds, beyond the point where the delayed answer was due, to show that
    // a fetch is answered only once.
    world.RunFor(20.0);
    EXPECT_EQ(results.size(), 2u);  // the late answer never comes as well
}

TEST_F(RemoteConfigTest, ALostAnswerLeavesTheFetchPending) {
    MakeWithFile();
    // Unlike a long delay, a lost answer is not ended by the time-out: after 120 seconds, four
    // times the limit, there is still no result.
    sim->NeverAnswerNextFetch();
    Fetch();
    world.RunFor(120.0);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(sim->Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(sim->FetchesStarted(), 1);
}

TEST_F(RemoteConfigTest, FailNextFetchCarriesItsText) {
    MakeWithFile();
    sim->FailNextFetch("no network");
    Fetch();
    // Both fetches are made before a frame runs and are answered in order. The second succeeds
    // although the window allows only one, so the scripted failure used none of the quota.
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, FetchOutcome::Failure);
    EXPECT_EQ(results[0].error, "no network");
    EXPECT_EQ(results[1].outcome, FetchOutcome::Success);  // one script, one fetch
}

TEST_F(RemoteConfigTest, BrokenFilesFailTheFetch) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nothing: no file
        const char* error;
    };
    // The cut text is 18 bytes long, so the parser reports its end as byte 19. 1e999 is valid JSON
    // but beyond the range of a double. The last filling has 1048577 characters, so it is over the
    // limit even without the braces around it.
    const Case cases[] = {
        {"missing", std::nullopt, "cannot read the remote-config file"},
        {"cut short", std::string(R"({"entries": {"a": )"),
         "remote-config document is not valid JSON (byte 19)"},
        {"a list", std::string("[1, 2]"), "remote-config document is not a JSON object"},
        {"a number beyond a double", std::string(R"({"a": 1e999})"),
         "remote-config document holds a number out of range"},
        {"entries not an object", std::string(R"({"entries": [1]})"),
         "remote-config \"entries\" is not a JSON object"},
        {"too large", "{\"a\": \"" + std::string((1 << 20) + 1, 'x') + "\"}",
         "remote-config file larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        // The fixture's list is shared by the cases, and each one expects exactly one result of
        // its own.
        results.clear();
        const std::string path = dir.File(std::string("doc-") + c.what);
        // For the "missing" case the path is named but nothing is written there.
        if (c.text) dir.Write(std::string("doc-") + c.what, *c.text);
        // A new simulator per case starts with an empty throttle record, so no case is refused
        // because of the one before.
        Make(RemoteConfigSource::File(path));
        Fetch();
        world.Step(1.0f / 60);
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].outcome, FetchOutcome::Failure) << c.what;
        EXPECT_EQ(results[0].error, c.error) << c.what;
        EXPECT_EQ(sim->Info().lastFetchFailureReason, FetchFailureReason::Error) << c.what;
    }
}

TEST_F(RemoteConfigTest, DeepDocumentsAndFilesThatAreNotRegularFailTheFetch) {
    // 200000 open brackets would exhaust the stack of a parser that calls itself for each level,
    // so the bound of 64 has to apply before the nesting is followed that far.
    const std::string deep = "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    const std::string fifo = dir.File("doc-fifo");
    // A FIFO can be named like a file, but opening one for reading normally blocks until a writer
    // appears.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        const char* error;
    };
    dir.Write("doc-deep", deep);
    // The empty name in the last row stands for the folder itself, which can't be read as a
    // regular file.
    const Case cases[] = {
        {"deep", dir.File("doc-deep"), "remote-config document is nested deeper than 64 levels"},
        {"fifo", fifo, "cannot read the remote-config file: not a readable regular file"},
        {"folder", dir.File(""), "cannot read the remote-config file: not a readable regular file"},
    };
    for (const auto& c : cases) {
        results.clear();
        Make(RemoteConfigSource::File(c.path));
        // A FIFO would wait here for a writer, for ever.
        Fetch();
        world.Step(1.0f / 60);
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].outcome, FetchOutcome::Failure) << c.what;
        // Searching backwards from position 0 tests whether the error begins with the expected
        // text, which leaves room for detail after it.
        EXPECT_EQ(results[0].error.rfind(c.error, 0), 0u) << c.what << ": " << results[0].error;
    }
    // Within the bound a nested value is kept as its JSON text.
    const auto shallow = engine::ParseRemoteDocument(R"({"a": [[[1]]]})");
    ASSERT_TRUE(std::holds_alternative<engine::RemoteDocument>(shallow));
    EXPECT_EQ(std::get<engine::RemoteDocument>(shallow).at("a"), "[[[1]]]");
}

TEST(RemoteConfigSource, OutOfRangeSettingsKeepTheirEarlierValues) {
    engine::Settings settings;
    ASSERT_TRUE(settings.LoadText(R"({"remote_config": {"fetch_timeout_seconds": 30, "fetches_per_window": 5,
        "throttle_window_seconds": 60}})",
                                  "authored"));
    // The second text is laid over the first, and each of its values is out of range: a time-out
    // of zero, a negative window, and 4294967296, which is 2 to the power 32 and would become 0 if
    // it were cut to 32 bits. Each bad value must leave the earlier one in place.
    settings.LoadText(R"({"remote_config": {"fetch_timeout_seconds": 0, "fetches_per_window": 4294967296,
        "throttle_window_seconds": -5}})",
                      "data folder");
    const auto options = RemoteConfigOptions::FromSettings(settings, "/data");
    EXPECT_DOUBLE_EQ(options.fetchTimeoutSeconds, 30.0);
    EXPECT_EQ(options.fetchesPerWindow, 5);
    EXPECT_EQ(options.throttleWindow, seconds(60));
}

TEST_F(RemoteConfigTest, APlainObjectIsADocumentToo) {
    // There is no "entries" member here, so the top-level members are the values. "entries_note"
    // checks that a similar name isn't mistaken for it.
    MakeWithFile(R"({"level_show_rate": 7, "entries_note": "x"})");
    Fetch();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(sim->GetValue("level_show_rate").LongValue(), 7);
}

TEST_F(RemoteConfigTest, DefaultsOnlyFetchSucceedsWithNothingRemote) {
    Make(RemoteConfigSource::DefaultsOnly());
    SetDefaults();
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, FetchOutcome::Success);
    // An empty result still counts as a fetch to activate, so this is true even though the readers
    // go on seeing the defaults.
    EXPECT_TRUE(Activate());
    EXPECT_EQ(sim->GetValue("inter_ad_capping_time").Source(), ValueSource::Default);
}

TEST_F(RemoteConfigTest, AnswersDoNotOutliveTheSimulator) {
    MakeWithFile();
    Fetch();
    // Pushes an empty result, so the one list shows whether either callback, the fetch's or the
    // activation's, still arrives.
    sim->Activate([this](bool) { results.push_back({}); });
    // Both requests are still waiting for a frame at this point. Destroying the simulator must
    // withdraw them, since their callbacks may refer to things that go with it.
    sim.reset();
    world.RunFor(1.0);
    EXPECT_TRUE(results.empty());
}

TEST_F(RemoteConfigTest, TheTraceNamesTheKindOfSourceNotItsAddress) {
    Make(RemoteConfigSource::Url("https://config.example.invalid/secret-token"));
    // The scripted failure answers in place of a transfer, so no connection is attempted.
    sim->FailNextFetch();
    Fetch();
    world.Step(1.0f / 60);
    ASSERT_EQ(trace.Of("remote_config", "fetch").size(), 1u);
    EXPECT_EQ(trace.Of("remote_config", "fetch")[0]["from"], "url");
    // Looks through every record and not just the fetch, because the address could also slip into
    // an error text or another event.
    for (const auto& record : trace.Records())
        EXPECT_EQ(record.dump().find("secret-token"), std::string::npos);
}

// ---- kept across launches --------------------------------------------------------------------------

class KeptState : public RemoteConfigTest {
  protected:
    // The base class is complete by now, so its folder can be written to. Tests overwrite this
    // file later to change what the source serves.
    KeptState() { dir.Write("remote.json", kDocument); }
    std::string StateFile() const { return dir.File(RemoteConfigOptions::kStateFileName); }
    // A new launch of the app: a new client over the same data folder.
    RemoteConfigSimulator& Launch() {
        // The old client is gone before the new one is built, so no two clients work on the state
        // file at the same time.
        sim.reset();
        RemoteConfigOptions options = Options(RemoteConfigSource::File(dir.File("remote.json")));
        // This path is what links the launches: each simulator starts from what the one before it
        // saved there.
        options.stateFile = StateFile();
        sim.emplace(options);
        return *sim;
    }
    void FetchNow() {
        Fetch();
        world.Step(1.0f / 60);
    }
};

TEST_F(KeptState, ActivatedValuesAndTheFetchInformationOutliveTheProcess) {
    Launch();
    FetchNow();
    ASSERT_TRUE(Activate());
    Launch();
    const auto unit = sim->GetValue("OPEN_AD_UNIT_ID");
    // The new launch has not fetched anything, so this value can only come from the state file.
    EXPECT_EQ(unit.Source(), ValueSource::Remote) << "in force before any fetch of this launch";
    EXPECT_EQ(unit.StringValue(), "remote-unit");
    EXPECT_EQ(sim->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(sim->Info().fetchTime, kStart);
    EXPECT_FALSE(sim->HasUnactivatedFetch());

    // Values fetched but not activated wait for the activation of a later launch.
    dir.Write("remote.json", R"({"OPEN_AD_UNIT_ID": "newer-unit"})");
    // The kept throttle record still holds the first fetch, so the clock must leave its window
    // before another can succeed.
    clock->Advance(seconds(60));
    // This fetch is deliberately not activated before the next launch, so the state has to carry
    // two sets of values: the active ones and the waiting ones.
    FetchNow();
    Launch();
    EXPECT_EQ(sim->GetValue("OPEN_AD_UNIT_ID").StringValue(), "remote-unit");
    EXPECT_TRUE(sim->HasUnactivatedFetch());
    ASSERT_TRUE(Activate());
    EXPECT_EQ(sim->GetValue("OPEN_AD_UNIT_ID").StringValue(), "newer-unit");
}

TEST_F(KeptState, TheThrottleCountsTheFetchesOfEarlierLaunches) {
    Launch();
    FetchNow();
    clock->Advance(seconds(10));
    Launch();
    FetchNow();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Throttled);
    EXPECT_EQ(results[1].throttledUntil, kStart + seconds(60));
    // Reads are counted per simulator. The new launch made none, because its only fetch was
    // refused on the strength of the kept record.
    EXPECT_EQ(sim->SourceReads(), 0);
    // The refusal is saved as well: a third launch reports it, with the same end time, before it
    // fetches anything.
    Launch();
    EXPECT_EQ(sim->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(sim->Info().throttledEndTime, kStart + seconds(60));

    clock->Set(kStart + seconds(60));
    Launch();
    FetchNow();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].outcome, FetchOutcome::Success) << "the window has passed";
}

TEST_F(KeptState, FetchesRecordedUnderAClockSetAheadStopCountingWhenItIsSetBack) {
    // The clock ten years ahead: the fetches of that launch fill the throttle's window.
    clock->Set(kStart + years(10));
    Launch();
    FetchNow();
    // The kept fetch now lies ten years in the future. If it still counted, the window would stay
    // full until the clock got there again.
    clock->Set(kStart);
    Launch();
    FetchNow();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, FetchOutcome::Success) << "throttled until the clock catches up";
    EXPECT_EQ(sim->SourceReads(), 1);
    // Within one launch too; and the fetch made then counts as any other.
    clock->Set(kStart + years(10));
    // Ten years on, the fetch made at kStart is long out of the window, so this one succeeds and
    // leaves another record in the future.
    FetchNow();
    clock->Set(kStart + seconds(60));
    // At kStart plus 60 the first fetch is exactly out of the window and the future one is
    // ignored, so this succeeds and is recorded at 60.
    FetchNow();
    clock->Set(kStart + seconds(70));
    // Ten seconds later the fetch recorded at 60 fills the window, so this one is refused until 60
    // + 60 = 120 seconds after kStart.
    FetchNow();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[2].outcome, FetchOutcome::Success);
    EXPECT_EQ(results[3].outcome, FetchOutcome::Success);
    EXPECT_EQ(results[4].outcome, FetchOutcome::Throttled);
    EXPECT_EQ(results[4].throttledUntil, kStart + seconds(120));
}

// A damaged file is kept aside, numbered so that no earlier copy is overwritten, and replaced by the next
// save; one that cannot be read is left alone. Every member is checked for its kind and range, so no
// content stops the start.
TEST_F(KeptState, ADamagedFileIsKeptAsideAndReplacedAndOneThatCannotBeReadIsLeftAlone) {
    // Builds a function that writes the given content. The text is captured by value because the
    // function is called long after the argument has gone.
    const auto text = [](std::string content) {
        return [content](const std::string& path) { std::ofstream(path) << content; };
    };
    // A correct empty state serves as the base, so that the cases built from it are wrong in one
    // member only.
    const std::string valid = engine::EncodeRemoteConfigState({});
    // Replaces a single member with the given JSON. Parsing the value from text allows numbers
    // that would not fit a common C++ type to be written as they are.
    const auto with = [&](const char* member, const char* value) {
        nlohmann::json document = nlohmann::json::parse(valid);
        document[member] = nlohmann::json::parse(value);
        return document.dump();
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
        engine::LogLevel level;
        const char* line;
        bool damaged;
    };
    // The numbers sit on the edges of their types: 9223372036854775807 still fits a signed 64-bit
    // integer but is no usable date, 18446744073709551615 fits only an unsigned one, and the
    // negative number is the lowest signed value. The last case puts a folder where the file
    // should be, which makes it unreadable instead of damaged.
    const Case cases[] = {
        {"cut short", text(R"({"version": 1, "active": [)"), engine::LogLevel::Warning,
         "the kept state is damaged (not valid JSON); starting afresh", true},
        {"another format", text(R"({"version": 7})"), engine::LogLevel::Warning,
         "the kept state is damaged (not a saved remote-config state)", true},
        {"a version that is a text", text(R"({"version": "1"})"), engine::LogLevel::Warning,
         "the kept state is damaged (not a saved remote-config state)", true},
        {"a version that is null", text(R"({"version": null})"), engine::LogLevel::Warning,
         "the kept state is damaged (not a saved remote-config state)", true},
        {"a fetch time beyond the last date", text(with("fetch_time", "9223372036854775807")),
         engine::LogLevel::Warning, "the kept state is damaged (its fetch information is incomplete)", true},
        {"a throttle end beyond int64", text(with("throttled_end_time", "18446744073709551615")),
         engine::LogLevel::Warning, "the kept state is damaged (its fetch information is incomplete)", true},
        {"a throttle record before the first date", text(with("reads", "[-9223372036854775808]")),
         engine::LogLevel::Warning,
         "the kept state is damaged (its throttle record holds something other than times)", true},
        {"a value that is a number", text(with("active", R"({"a": 1})")), engine::LogLevel::Warning,
         "the kept state is damaged (its values are not texts by name)", true},
        {"not a file", [](const std::string& path) { std::filesystem::create_directory(path); },
         engine::LogLevel::Error, "cannot read the kept state", false},
    };
    int copies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous turn saved there; without this a case would not start from its
        // own content alone.
        std::filesystem::remove_all(StateFile());
        c.spoil(StateFile());
        // Must be read before the launch, which moves the damaged file aside.
        const std::string spoilt = c.damaged ? ReadText(StateFile()) : "";
        // A capture per turn, so that a line logged for an earlier case can't satisfy the check
        // for this one.
        engine::LogCapture log;
        Launch();
        EXPECT_TRUE(log.Contains(c.level, c.line));
        EXPECT_EQ(sim->GetValue("OPEN_AD_UNIT_ID").Source(), ValueSource::Static) << "nothing taken up";
        if (c.damaged) {
            // The counter goes up only for damaged cases, so the expected names run from 1 to 8
            // without gaps, and each copy must still hold its own content.
            const std::string kept = StateFile() + ".damaged-" + std::to_string(++copies);
            EXPECT_TRUE(log.Contains(c.level, "with the file kept as " + kept));
            EXPECT_EQ(ReadText(kept), spoilt);
        }
        clock->Advance(seconds(120));
        FetchNow();
        // Fetching and activating work in every case, also in the one where the state can be
        // neither read nor saved.
        ASSERT_TRUE(Activate());
        sim.reset();
        // The file reads correctly again exactly when it had been damaged, because the next save
        // replaced it. The folder in the last case is still there and still unreadable as a state.
        EXPECT_EQ(engine::ReadRemoteConfigState(StateFile(), 1 << 20).status ==
                      engine::RemoteConfigStateRead::Status::Ok,
                  c.damaged);
        if (!c.damaged) EXPECT_TRUE(std::filesystem::is_directory(StateFile())) << "left as it was";
    }
    // No ninth copy: the unreadable case must not have been set aside like the damaged ones.
    EXPECT_FALSE(std::filesystem::exists(StateFile() + ".damaged-" + std::to_string(copies + 1)));
}

TEST_F(KeptState, WhatInterruptedWritesLeftIsRemovedAtTheStart) {
    // Built from the state file's own name, since the clearing up at the start goes by that name.
    // The second leftover differs only in the name of the file it belongs to and must survive.
    const std::string leftover = ".tmp-" + std::string(RemoteConfigOptions::kStateFileName) + "-4242-0";
    dir.Write(leftover, "half a state");
    dir.Write(".tmp-notifications.json-4242-0", "another file's");
    Launch();
    EXPECT_FALSE(std::filesystem::exists(dir.File(leftover)));
    EXPECT_TRUE(std::filesystem::exists(dir.File(".tmp-notifications.json-4242-0")))
        << "only this file's are";
}

TEST(RemoteConfigSource, ChosenFromItsText) {
    EXPECT_EQ(RemoteConfigSource::FromText("").kind, RemoteConfigSource::Kind::DefaultsOnly);
    EXPECT_EQ(RemoteConfigSource::FromText("http://127.0.0.1:8080/rc").kind, RemoteConfigSource::Kind::Url);
    EXPECT_EQ(RemoteConfigSource::FromText("https://example.com/rc").kind, RemoteConfigSource::Kind::Url);
    EXPECT_EQ(RemoteConfigSource::FromText("HTTPS://example.com/rc").kind, RemoteConfigSource::Kind::Url)
        << "a scheme in any case, as the client reads it";
    EXPECT_EQ(RemoteConfigSource::FromText("remote.json").kind, RemoteConfigSource::Kind::File);
    // Only http and https make an address. Any other text is taken as a file name, even one with a
    // different scheme in front.
    EXPECT_EQ(RemoteConfigSource::FromText("ftp://example.com/rc").kind, RemoteConfigSource::Kind::File);

    engine::Settings settings;
    settings.Set("remote_config.source", std::string("remote.json"));
    // Given as a whole number although the option is a double: 5 has to arrive as 5.0.
    settings.Set("remote_config.fetch_timeout_seconds", std::int64_t{5});
    settings.Set("remote_config.fetches_per_window", std::int64_t{2});
    const auto options = RemoteConfigOptions::FromSettings(settings, "/data");
    // A relative file name is resolved against the data folder passed to FromSettings.
    EXPECT_EQ(options.source.location, "/data/remote.json");
    EXPECT_DOUBLE_EQ(options.fetchTimeoutSeconds, 5.0);
    EXPECT_EQ(options.fetchesPerWindow, 2);
    // The window was not set above, so this is its default of 3600 seconds.
    EXPECT_EQ(options.throttleWindow, seconds(3600));

    // Unset, the time-out is the service's documented 60 s, as is the HTTP transfer's.
    EXPECT_DOUBLE_EQ(RemoteConfigOptions::FromSettings(engine::Settings(), "/data").fetchTimeoutSeconds,
                     60.0);
    EXPECT_DOUBLE_EQ(engine::HttpRequest{}.timeoutSeconds, 60.0);
}

}  // namespace
