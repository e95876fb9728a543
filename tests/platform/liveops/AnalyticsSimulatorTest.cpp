#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

using engine::AnalyticsError;
using engine::AnalyticsParameter;
using engine::AnalyticsSimulator;
using engine::DependencyStatus;

namespace {

class AnalyticsTest : public testing::Test {
  protected:
    // MainThread is reached through static calls and outlasts a single test, so it is cleared at
    // both ends to keep one test's leftovers out of the next.
    AnalyticsTest() { engine::MainThread::Clear(); }
    ~AnalyticsTest() override { engine::MainThread::Clear(); }

    // Reads the file afresh while the simulator still has it open, so a line must have reached the
    // file by the time the logging call returns. A missing file gives an empty list, and a line
    // that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(sim.FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    engine::World world;
    // Must stay above sim, whose initializer asks it for a path. Members are destroyed in reverse,
    // so the simulator goes before the trace and the folder it uses.
    TempFolder dir;
    engine::TraceCapture trace;
    AnalyticsSimulator sim{dir.File("analytics.jsonl")};
};

struct NameCase {
    std::string name;
    bool accepted;
};

class EventNames : public AnalyticsTest, public testing::WithParamInterface<NameCase> {};

TEST_P(EventNames, BreakingALimitDropsTheEventAndRecordsAnError) {
    const auto& c = GetParam();
    // The parameter is a valid one, so only the event's name can cause an error.
    sim.LogEvent(c.name, {{"placement", "home"}});
    EXPECT_EQ(sim.Events().size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(trace.Of("analytics", "event").size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(trace.Of("analytics", "error").size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(FileLines().size(), c.accepted ? 1u : 0u);
    if (!c.accepted) EXPECT_EQ(trace.Of("analytics", "error")[0]["code"], 2) << "invalid event name";
}

// A name has 1 to 40 characters, starts with a letter and goes on with ASCII letters, digits or
// underscores. Reserved prefixes include their underscore and are matched with case, so "ga_x" is
// refused while "gax" and "Firebase_x" pass. Reserved names must match in full, so "first_open" is
// refused and "first_open_2" is not.
INSTANTIATE_TEST_SUITE_P(
    Limits, EventNames,
    testing::Values(NameCase{"level_start", true}, NameCase{"a", true}, NameCase{std::string(40, 'e'), true},
                    NameCase{std::string(41, 'e'), false}, NameCase{"", false}, NameCase{"1st_event", false},
                    NameCase{"_event", false}, NameCase{"btn-home", false}, NameCase{"btn home", false},
                    NameCase{"caf\xC3\xA9", false}, NameCase{"firebase_x", false},
                    NameCase{"google_x", false}, NameCase{"ga_x", false}, NameCase{"gax", true},
                    NameCase{"Firebase_x", true}, NameCase{"check_pointEnd2", true},
                    // Names the service logs itself; the ad impression is the app's to log.
                    NameCase{"first_open", false}, NameCase{"session_start", false}, NameCase{"error", false},
                    NameCase{"app_background", false}, NameCase{"ad_impression", true},
                    NameCase{"first_open_2", true}));

TEST_F(AnalyticsTest, ParametersThatBreakALimitAreDroppedOneByOne) {
    std::vector<AnalyticsParameter> params;
    // The limit for text is 100 characters, counted as characters and not bytes: the two-byte
    // letters below fill 200 bytes and still pass.
    params.emplace_back("ok_text", std::string(100, 't'));
    params.emplace_back("too_long", std::string(101, 't'));
    params.emplace_back("multibyte", [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "\xC3\xA9";  // 100 characters, 200 bytes
        return s;
    }());
    // The first byte announces a two-byte character, but "(" cannot be its second byte, so this is
    // not valid UTF-8.
    params.emplace_back("bad_utf8", "\xC3(");
    params.emplace_back("ga_reserved", "x");
    params.emplace_back("session_id", "x");
    params.emplace_back("9lives", "x");
    params.emplace_back(std::string(40, 'p'), "x");
    params.emplace_back(std::string(41, 'p'), "x");
    // Too large for 32 bits, so it has to travel as a 64-bit integer.
    params.emplace_back("number", std::int64_t{123456789012345});
    params.emplace_back("value", 0.125);
    // The length limit is for text values only; this number would run to 301 digits if written out
    // in full.
    params.emplace_back("long_number_text_is_not_checked", 1e300);
    sim.LogEvent("ad_impression", params);

    ASSERT_EQ(sim.Events().size(), 1u);
    std::vector<std::string> kept;
    for (const auto& p : sim.Events()[0].parameters) kept.push_back(p.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"ok_text", "multibyte", std::string(40, 'p'), "number", "value",
                                              "long_number_text_is_not_checked"}));
    std::vector<int> codes;
    for (const auto& error : trace.Of("analytics", "error")) codes.push_back(error["code"].get<int>());
    // Errors come in the order of the parameters: 4 for the overlong and the malformed value, then
    // 3 for the reserved prefix, the reserved name, the leading digit and the name of 41
    // characters.
    EXPECT_EQ(codes, (std::vector<int>{4, 4, 3, 3, 3, 3})) << "values too long or not text, then names";
    EXPECT_EQ(sim.Errors().size(), 6u);
}

TEST_F(AnalyticsTest, AtMostTwentyFiveParametersAnEvent) {
    std::vector<AnalyticsParameter> params;
    for (int i = 0; i < 27; ++i) params.emplace_back("p" + std::to_string(i), i);
    sim.LogEvent("many", params);
    ASSERT_EQ(sim.Events().size(), 1u);
    // The first 25 stay, p0 to p24, and the two beyond them give one error each. The event itself
    // is still logged.
    ASSERT_EQ(sim.Events()[0].parameters.size(), 25u);
    EXPECT_EQ(sim.Events()[0].parameters.back().name, "p24");
    EXPECT_EQ(sim.Errors().size(), 2u);
}

TEST_F(AnalyticsTest, UserPropertyLimits) {
    struct Case {
        std::string name, value;
        bool accepted;
    };
    // Names may have 24 characters and values 36, so both limits are tried at the last accepted
    // length and one past it. An empty value is accepted and counts as set.
    const Case cases[] = {
        {"level", "1", true},
        {std::string(24, 'u'), std::string(36, 'v'), true},
        {std::string(25, 'u'), "1", false},
        {"retent_type", std::string(37, 'v'), false},
        {"google_level", "1", false},
        {"days-played", "1", false},
        {"days_played", "", true},
        {"user_id", "42", false},
        {"first_open_time", "1", false},
    };
    for (const auto& c : cases) {
        // The log grows across the cases, so only the difference made by this call is compared.
        // The names are all different, so the lookup below cannot find a value set by an earlier
        // case.
        const auto before = sim.UserPropertyLog().size();
        sim.SetUserProperty(c.name, c.value);
        EXPECT_EQ(sim.UserPropertyLog().size() - before, c.accepted ? 1u : 0u) << c.name;
        EXPECT_EQ(sim.UserProperty(c.name).has_value(), c.accepted) << c.name;
    }
}

TEST_F(AnalyticsTest, AtMostFiveHundredEventNamesAndTwentyFiveUserProperties) {
    for (int i = 0; i < 500; ++i) sim.LogEvent("event_" + std::to_string(i));
    sim.LogEvent("one_name_too_many");
    sim.LogEvent("event_7");
    // 500 different names plus the repeated event_7; the 501st new name was refused. The limit
    // counts distinct names, not events.
    ASSERT_EQ(sim.Events().size(), 501u);
    EXPECT_EQ(sim.Events().back().name, "event_7") << "a name already logged goes on being accepted";
    for (int i = 0; i < 25; ++i) sim.SetUserProperty("property_" + std::to_string(i), "v");
    sim.SetUserProperty("one_property_too_many", "v");
    sim.SetUserProperty("property_3", "w");
    EXPECT_FALSE(sim.UserProperty("one_property_too_many").has_value());
    EXPECT_EQ(sim.UserProperty("property_3"), "w") << "a property already set can change";
    const auto errors = trace.Of("analytics", "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["name"], "one_name_too_many");
    EXPECT_EQ(errors[0]["code"], 8);
    EXPECT_EQ(errors[1]["name"], "one_property_too_many");
    EXPECT_EQ(errors[1]["code"], 9);
}

TEST_F(AnalyticsTest, TheFileIsOpenedOnceNotForEveryEvent) {
    sim.LogEvent("first");
    // On POSIX systems this removes only the name: a file already open can still be written. Had
    // the simulator reopened its path for the second event, the file would have appeared again.
    std::filesystem::remove(sim.FilePath());
    sim.LogEvent("second");
    EXPECT_FALSE(std::filesystem::exists(sim.FilePath())) << "the second line went to the file already open";
}

// A FIFO in the log's place (or a link, which could make the file land outside the data folder) is not
// written: the first event warns once and the game goes on, where an ordinary open of a FIFO would wait
// for a reader for ever.
TEST_F(AnalyticsTest, ALogFileThatIsAFifoOrALinkIsRefusedWithoutWaiting) {
    const std::string fifo = dir.File("fifo.jsonl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link's target does not exist, so opening the link for writing in the usual way would
    // create it. The last check of this test looks for exactly that.
    std::filesystem::create_symlink(dir.File("elsewhere.jsonl"), dir.File("link.jsonl"));
    for (const std::string& path : {fifo, dir.File("link.jsonl")}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        // The simulator is built and destroyed inside the timed call, so a wait in its constructor
        // or destructor would be caught as well.
        FinishesWithin(std::chrono::seconds(10), "the first event logged to " + path, [&] {
            AnalyticsSimulator service(path);
            service.LogEvent("first");
            service.LogEvent("second");
            EXPECT_EQ(service.Events().size(), 2u) << "the service itself takes the events";
        });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics simulator cannot write " + path));
    }
    struct stat info {};
    // lstat looks at the entry itself and does not follow links, so this proves the FIFO is still
    // there and was not replaced by an ordinary file.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere.jsonl")));
}

TEST_F(AnalyticsTest, EachAcceptedCallIsOneJsonLineInOrderWithTypedValues) {
    sim.LogEvent("btn_home_simulation");
    sim.LogEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.0125}, {"count", 3}});
    sim.SetUserProperty("level", "1");
    // Refused for its hyphen, so it adds no line and the file holds three.
    sim.LogEvent("bad-name");

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "btn_home_simulation");
    EXPECT_TRUE(lines[0]["params"].empty());
    // Parameters are an array of name and value objects, which keeps the order of the call. Values
    // keep their JSON type too: 0.0125 is a float and 3 an integer.
    const auto& params = lines[1]["params"];
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0]["name"], "ad_platform");
    EXPECT_TRUE(params[0]["value"].is_string());
    EXPECT_TRUE(params[1]["value"].is_number_float());
    EXPECT_DOUBLE_EQ(params[1]["value"].get<double>(), 0.0125);
    EXPECT_TRUE(params[2]["value"].is_number_integer());
    EXPECT_EQ(lines[2]["kind"], "user_property");
    EXPECT_EQ(lines[2]["name"], "level");
    EXPECT_EQ(lines[2]["value"], "1");

    // A second simulator on the same file appends.
    AnalyticsSimulator again(sim.FilePath());
    // The first simulator still has the file open. Its three lines must survive, which makes four;
    // opening with truncation would leave one.
    again.LogEvent("btn_lib_save");
    EXPECT_EQ(FileLines().size(), 4u);
}

TEST_F(AnalyticsTest, DefaultFileIsInTheDataFolder) {
    // The data path is shared by the whole process, so it is put back as soon as the simulator
    // exists. The file path is settled in the constructor, so restoring the folder does not change
    // it.
    const std::string before = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(dir.path());
    AnalyticsSimulator inData;
    engine::Application::SetPersistentDataPath(before);
    EXPECT_EQ(inData.FilePath(), dir.path() + "/analytics.jsonl");
}

TEST_F(AnalyticsTest, DependencyChecksAnswerOnALaterFrameAsScripted) {
    // The next two checks report this status and later ones report Available, so the third answer
    // differs.
    sim.SetUnavailableFor(2, DependencyStatus::UnavailableUpdating);
    std::vector<DependencyStatus> answers;
    const auto check = [&] { sim.CheckDependencies([&](DependencyStatus s) { answers.push_back(s); }); };
    check();
    EXPECT_TRUE(answers.empty());  // never inside the call
    world.Step(1.0f / 60);
    ASSERT_EQ(answers.size(), 1u);
    check();
    // Two checks are now waiting; a single step answers both, in the order they were started.
    check();
    world.Step(1.0f / 60);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating,
                                                      DependencyStatus::UnavailableUpdating,
                                                      DependencyStatus::Available}));
    EXPECT_EQ(sim.DependencyChecksStarted(), 3);
    EXPECT_EQ(engine::ToString(DependencyStatus::UnavailableUpdating), "UnavailableUpdating");
}

TEST_F(AnalyticsTest, OverlappingChecksCanAnswerOutOfOrderAndSomeNever) {
    // The fields are the status, the delay in seconds and whether the answer never comes. Checks
    // start about one second apart, so the first answers at 2.5 and the second at 1.0 + 0.2 = 1.2,
    // ahead of it; the third stays silent.
    sim.ScriptDependencyChecks({{DependencyStatus::Available, 2.5, false},
                                {DependencyStatus::UnavailableOther, 0.2, false},
                                {DependencyStatus::Available, 0, true}});
    std::vector<std::pair<int, double>> answers;
    for (int i = 1; i <= 3; ++i) {
        // The loop variable is copied because the answer may arrive after its iteration has ended;
        // answers is held by reference and outlives the loop.
        sim.CheckDependencies(
            [&, i](DependencyStatus) { answers.emplace_back(i, engine::Time::UnscaledTime()); });
        world.RunFor(1.0);
    }
    world.RunFor(5.0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 2);
    // Answers arrive on whole frames, so the time can only be checked to within a small tolerance.
    EXPECT_NEAR(answers[0].second, 1.2, 0.05);
    EXPECT_EQ(answers[1].first, 1);
    EXPECT_NEAR(answers[1].second, 2.5, 0.05);
}

TEST_F(AnalyticsTest, FailingCallsThrowTheScriptedTextAndRecordNothing) {
    sim.FailCall(AnalyticsSimulator::Call::LogEvent, "log failed");
    // Caught by hand because EXPECT_THROW checks the type and not the text.
    try {
        sim.LogEvent("btn_lib_save");
        FAIL() << "no exception";
    } catch (const AnalyticsError& error) {
        EXPECT_STREQ(error.what(), "log failed");
    }
    sim.SetUserProperty("level", "1");  // other calls still work
    EXPECT_EQ(sim.UserPropertyLog().size(), 1u);

    sim.FailCalls("sdk down");
    EXPECT_THROW(sim.CheckDependencies([](DependencyStatus) {}), AnalyticsError);
    EXPECT_THROW(sim.EnsureDefaultApp(), AnalyticsError);
    EXPECT_THROW(sim.SetUserProperty("level", "2"), AnalyticsError);
    EXPECT_THROW(sim.LogEvent("x", {{"a", "b"}}), AnalyticsError);
    // The scripted failure comes before any bookkeeping, so the failed check is not counted and no
    // event or app is recorded.
    EXPECT_EQ(sim.DependencyChecksStarted(), 0);
    EXPECT_TRUE(sim.Events().empty());
    EXPECT_FALSE(sim.DefaultAppCreated());

    sim.StopFailing();
    sim.LogEvent("btn_lib_save");
    sim.EnsureDefaultApp();
    // Repeating the call does nothing once the app exists, which is why one app_created record is
    // expected.
    sim.EnsureDefaultApp();
    EXPECT_EQ(sim.Events().size(), 1u);
    EXPECT_EQ(trace.Of("analytics", "app_created").size(), 1u);
}

TEST_F(AnalyticsTest, AnswersDoNotOutliveTheSimulator) {
    bool answered = false;
    {
        AnalyticsSimulator shortLived(dir.File("other.jsonl"));
        shortLived.CheckDependencies([&](DependencyStatus) { answered = true; });
    }
    // The simulator was destroyed with its check still waiting. Running on for a second gives a
    // late answer the chance to arrive, and none may.
    world.RunFor(1.0);
    EXPECT_FALSE(answered);
}

TEST_F(AnalyticsTest, CurrentHoldsTheInstalledService) {
    auto installed = std::make_shared<AnalyticsSimulator>(dir.File("current.jsonl"));
    engine::AnalyticsService::SetCurrent(installed);
    EXPECT_EQ(engine::AnalyticsService::Current(), installed);
    // Clearing also keeps the service from staying installed for tests that run afterwards.
    engine::AnalyticsService::SetCurrent(nullptr);
    EXPECT_EQ(engine::AnalyticsService::Current(), nullptr);
}

}  // namespace
