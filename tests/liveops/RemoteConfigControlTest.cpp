// Remote variables: authored defaults, stored copies, the fetch with every outcome, values that do not
// fit, a fetch that never answers, and a fetch from a real HTTP server.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveopsFixture.h"
#include "liveops/FirebaseManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/engine/World.h"
#include "platform/remoteconfig/RemoteDefaultsFile.h"

using namespace liveops_test;
using engine::FetchOutcome;
using engine::LogLevel;
using engine::RemoteConfigSource;
using Kind = RemoteVariableInfo::EnumVariable;

namespace {

// The served values differ from the authored ones, for example 45 against 30 for
// inter_ad_capping_time and 12.5 against 20 for the banner life time, so a test can tell which
// source a value came from. Numbers and switches are served as strings and have to be converted.
constexpr const char* kServed =
    R"({"entries": {"inter_ad_capping_time": "45", "open_ad_on_off": "false", "collap_ad_id": "served-unit",
                    "collapsible_banner_life_time": "12.5"}})";

// The key the stored copy is kept under, such as "RemoteVariable_level_show_rate".
std::string Key(EnumRemoteVarible variable) {
    return "RemoteVariable_" + std::string(ToString(variable));
}

// Keeps the kind the default has. Two variants are equal only when they hold the same alternative,
// so the comparisons in these tests check the kind of a value as well as the value.
RemoteValue ToValue(const engine::RemoteDefault& value) {
    return std::visit([](const auto& v) -> RemoteValue { return v; }, value);
}

// The stored copy of a variable, read as the kind the game reads it; empty when none is stored.
RemoteValue StoredCopy(EnumRemoteVarible variable) {
    auto& store = engine::SaveStore::Shared();
    const std::string key = Key(variable);
    // Asked first, so that a missing copy is not mistaken for a stored false, 0 or empty text.
    if (!store.HasKey(key)) return std::monostate{};
    switch (KindOf(variable)) {
        case Kind::BooleanValue:
            return store.Load<bool>(key);
        case Kind::DoubleValue:
            return store.Load<double>(key);
        case Kind::LongValue:
            return store.Load<std::int64_t>(key);
        case Kind::StringValue:
            return store.Load<std::string>(key);
    }
    return std::monostate{};
}

class RemoteVariables : public Liveops {
  protected:
    // Counts OnFetchDone over the whole test, restarts included. It is declared before the
    // subscription and so outlives it, and the subscription is made when the fixture is
    // constructed, before a test can start the services and raise the event.
    int fetchDone = 0;
    engine::Event<>::Subscription fetchSub =
        RemoteConfigControl::OnFetchDone.SubscribeScoped([this] { ++fetchDone; });

    // Called before StartServices, and before a test scripts the next fetch, so that the services
    // and the script both meet the simulator that serves this document.
    void Serve(const std::string& document) {
        InstallSimulators(RemoteConfigSource::File(data.Write("remote.json", document)));
    }

    // `count` is a total since the test began: after one fetch and a restart, the next answer is
    // number 2. The result is false when the world has run for `seconds` without it.
    bool RunUntilFetched(int count = 1, double seconds = 10) {
        return world->RunUntil([&] { return fetchDone >= count; }, seconds);
    }

    // Goes through the current Instance, so a RemoteConfigControl must exist before this is
    // called.
    static RemoteValue Get(EnumRemoteVarible variable) {
        return RemoteConfigControl::Instance->GetValue(variable);
    }

    // Every variable reads its authored default (unit identifiers from the settings).
    void ExpectAuthoredDefaults() const {
        const auto authored = engine::LoadRemoteDefaults(SourceDir() + "/content/remote_defaults.json",
                                                         *engine::Settings::Current());
        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on an empty list. A failed ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(authored.problems.empty()) << authored.problems.front();
        for (const EnumRemoteVarible variable : AllRemoteVariables()) {
            SCOPED_TRACE(std::string(ToString(variable)));
            const auto* entry = authored.Find(ToString(variable));
            ASSERT_NE(entry, nullptr);
            // The expected values are loaded from the content file, so changing a default there
            // needs no change here.
            EXPECT_EQ(Get(variable), ToValue(entry->value));
        }
    }
};

TEST_F(RemoteVariables, EveryVariableHasAnAuthoredRecordOfTheKindTheGameReads) {
    StartServices();
    for (const EnumRemoteVarible variable : AllRemoteVariables()) {
        SCOPED_TRACE(std::string(ToString(variable)));
        const RemoteVariableInfo* info = RemoteConfigControl::Instance->Find(variable);
        ASSERT_NE(info, nullptr);
        // The record's kind decides which field of the record is meaningful, and KindOf is what
        // the code reads by; the two have to agree for every variable.
        EXPECT_EQ(info->TypeVariable, KindOf(variable));
    }
    const auto& settings = *engine::Settings::Current();
    EXPECT_EQ(Get(EnumRemoteVarible::OPEN_AD_UNIT_ID),
              RemoteValue(settings.GetString("ads.second_network.open_ad_unit")));
    EXPECT_EQ(Get(EnumRemoteVarible::collap_ad_id),
              RemoteValue(settings.GetString("ads.second_network.collapsible_banner_unit")));
    // Faulty authored records are reported as warnings, so a count of zero also shows that none
    // was dropped while loading.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(RemoteVariables, AFreshInstallWithoutNetworkReadsTheAuthoredDefaultsAndStoresNothing) {
    // The script has to be in place before the services start, because the fetch belongs to the
    // start-up.
    remote->FailNextFetch("no network");
    StartServices();
    ExpectAuthoredDefaults();  // from the wake on, before any answer
    ASSERT_TRUE(RunUntilFetched());
    // Two more seconds would let a second OnFetchDone appear.
    world->RunFor(2);

    EXPECT_EQ(fetchDone, 1);
    ExpectAuthoredDefaults();
    // A stored copy outweighs the authored default at the next start. Storing defaults after a
    // failed fetch would therefore freeze them, and a later change to the authored file would not
    // reach this player.
    for (const auto& key : engine::SaveStore::Shared().Keys())
        EXPECT_FALSE(key.starts_with("RemoteVariable_")) << key;
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_FALSE(log.Contains("Remote data loaded and ready"));
}

TEST_F(RemoteVariables, FetchedValuesAreTakenOnceActivatedStoredAndInForceFromTheNextWake) {
    Serve(kServed);
    StartServices();
    ASSERT_TRUE(RunUntilFetched());
    // By the time OnFetchDone is raised, the fetched values must already be activated, or its
    // listeners would read the old ones.
    EXPECT_FALSE(remote->HasUnactivatedFetch());

    // Read before activation had completed, these would still be the defaults.
    const std::vector<std::pair<EnumRemoteVarible, RemoteValue>> fetched = {
        {EnumRemoteVarible::inter_ad_capping_time, std::int64_t{45}},
        {EnumRemoteVarible::open_ad_on_off, false},
        {EnumRemoteVarible::collap_ad_id, std::string("served-unit")},
        {EnumRemoteVarible::collapsible_banner_life_time, 12.5},
    };
    // Checks the value in force and the copy for the next run separately, since a reader sees just
    // the first of them.
    for (const auto& [variable, value] : fetched) {
        SCOPED_TRACE(std::string(ToString(variable)));
        EXPECT_EQ(Get(variable), value);
        EXPECT_EQ(StoredCopy(variable), value);
    }
    // A variable the service does not serve is stored with the default the client was given.
    EXPECT_EQ(StoredCopy(EnumRemoteVarible::level_show_rate), RemoteValue(std::int64_t{5}));
    // A double is stored as a double, not as some other kind that happens to read back.
    EXPECT_EQ(engine::SaveStore::Shared().Load<std::string>(
                  Key(EnumRemoteVarible::collapsible_banner_life_time), "none"),
              "none");
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time 2024-03-05T10:00:00.0000000)."));
    // Unit identifiers are configuration: neither served nor authored ones reach the log.
    const std::string authoredUnit =
        engine::Settings::Current()->GetString("ads.second_network.open_ad_unit");
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("served-unit"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(authoredUnit), std::string::npos) << line.text;
    }

    // The next run has no network: its readers get last run's values from the wake on.
    Restart();
    // These simulators do not serve the document from above, so the values found after the restart
    // can only come from the stored copies.
    InstallSimulators();
    remote->FailNextFetch("no network");
    StartServices();
    // Read before the failed fetch has answered, and once more after it: the failure must not put
    // the defaults back.
    for (const auto& [variable, value] : fetched) EXPECT_EQ(Get(variable), value) << ToString(variable);
    ASSERT_TRUE(RunUntilFetched(2));
    for (const auto& [variable, value] : fetched) EXPECT_EQ(Get(variable), value) << ToString(variable);
}

struct BadValueCase {
    EnumRemoteVarible variable;
    const char* served;  // JSON
    // What the game must read and also store. It is the authored default when the served value is
    // refused, and the converted value when it is taken.
    RemoteValue expected;
    // Also tells whether a warning naming the variable is expected, so a good value must pass
    // without one.
    bool fallsBack;
};

TEST_F(RemoteVariables, AValueOfTheWrongTypeOrOutOfRangeFallsBackToTheAuthoredDefault) {
    using V = EnumRemoteVarible;
    // The refused values cover text that is no number, a negative number, 99999999999999999999,
    // which is above the 64-bit limit of 9223372036854775807, a fraction for a whole number, an
    // unknown switch word, a nested object, and "1e999", which overflows a double. The last two
    // are good: "off" is understood as a switch, and so is a bare JSON false.
    const std::vector<BadValueCase> cases = {
        {V::inter_ad_capping_time, R"("soon")", std::int64_t{30}, true},
        {V::open_ad_capping_time, R"("-5")", std::int64_t{30}, true},
        {V::time_pause_to_show_AOA, R"("99999999999999999999")", std::int64_t{30}, true},
        {V::level_show_rate, R"("7.5")", std::int64_t{5}, true},
        {V::open_ad_on_off, R"("maybe")", true, true},
        {V::mrec_ad_on_off, R"({"nested": 1})", true, true},
        {V::collapsible_banner_life_time, R"("1e999")", 20.0, true},
        {V::collapsible_banner_capping_time, R"("-1")", 30.0, true},
        {V::inter_ad_on_off, R"("off")", false, false},
        {V::native_ad_on_off, "false", false, false},
    };
    // Copies of an earlier fetch: a bad value must not leave them in force either.
    auto& store = engine::SaveStore::Shared();
    // Both copies differ from the authored 30 and true, so a reader that went on using the old
    // copy would fail the check below.
    store.Save(Key(V::inter_ad_capping_time), std::int64_t{99});
    store.Save(Key(V::open_ad_on_off), false);
    nlohmann::json document;
    // The served text is parsed as JSON before it goes in, so the raw strings arrive as strings,
    // while false and the nested object keep their own JSON types.
    for (const auto& c : cases)
        document["entries"][std::string(ToString(c.variable))] = nlohmann::json::parse(c.served);
    Serve(document.dump());

    StartServices();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(fetchDone, 1);
    for (const auto& c : cases) {
        const std::string name(ToString(c.variable));
        SCOPED_TRACE(name + " served " + c.served);
        EXPECT_EQ(Get(c.variable), c.expected);
        // The old copy is overwritten with the default, so the refused value has no effect on the
        // next run either.
        EXPECT_EQ(StoredCopy(c.variable), c.expected);
        // The colon belongs to the searched text, so a variable whose name merely begins with this
        // one does not match.
        bool warned = false;
        for (const auto& line : log.Lines())
            warned |=
                line.level == LogLevel::Warning && line.text.starts_with("Remote variable " + name + ":");
        EXPECT_EQ(warned, c.fallsBack);
    }
}

struct OutcomeCase {
    const char* what;
    FetchOutcome outcome;
    // A pending outcome first logs a completed fetch and then its status, so neither line alone
    // identifies the case.
    std::vector<std::string> lines;  // in this order
};

TEST_F(RemoteVariables, AFetchThatDoesNotSucceedChangesNothingAndStillRaisesOnFetchDoneOnce) {
    const std::vector<OutcomeCase> cases = {
        {"failure",
         FetchOutcome::Failure,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"throttled",
         FetchOutcome::Throttled,
         {"Fetch encountered an error.", "Fetch throttled until 2024-03-05T11:00:00.0000000"}},
        {"pending",
         FetchOutcome::Pending,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"cancelled", FetchOutcome::Cancelled, {"Fetch canceled."}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Each case gets its own data folder, or the copies stored in one case would be read by
        // the next. The 77 is saved after the switch so that it lands in the new folder.
        UseDataFolder("outcome" + std::to_string(index++));
        Serve(kServed);
        // 77 plays the part of an earlier run's value. It is neither the authored 30 nor the
        // served 45, so finding it afterwards shows that the failed fetch changed nothing.
        engine::SaveStore::Shared().Save(Key(EnumRemoteVarible::inter_ad_capping_time), std::int64_t{77});
        engine::RemoteConfigSimulator::FetchScript script;
        script.outcome = c.outcome;
        remote->ScriptFetch(script);
        log.Clear();
        // The counter is not reset between cases, so each one measures from here.
        const int before = fetchDone;

        StartServices();
        ASSERT_TRUE(RunUntilFetched(before + 1));
        world->RunFor(2);

        EXPECT_EQ(fetchDone, before + 1);
        EXPECT_EQ(Get(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{77}));
        EXPECT_EQ(StoredCopy(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{77}));
        // The document does serve this switch, so an empty result shows that nothing from the
        // unsuccessful fetch was stored.
        EXPECT_EQ(StoredCopy(EnumRemoteVarible::open_ad_on_off), RemoteValue(std::monostate{}));
        // Each text must occur in exactly one log line, and no line may come before the one found
        // for the previous text.
        std::size_t from = 0;
        for (const auto& text : c.lines) {
            const auto at = LinesWith(log, text);
            ASSERT_EQ(at.size(), 1u) << text;
            EXPECT_GE(at[0], from) << text;
            from = at[0];
        }
        EXPECT_FALSE(log.Contains("Remote data loaded and ready"));
    }
}

struct FailureCase {
    const char* what;
    // Run inside the loop, after the restart and the new simulators, so that a case scripts the
    // simulator of its own run.
    std::function<void()> arrange;
    const char* warning;
};

TEST_F(RemoteVariables, AFailedFetchSaysWhatWentWrongBesideTheUnknownReasonLine) {
    // The damaged document is 43 characters long and lacks its closing braces, so the parser stops
    // at byte 44, one past the end. The 75 s delay ends in the remote service's own time-out,
    // whose text differs from the line logged at the 90 s bound.
    const std::vector<FailureCase> cases = {
        {"damaged document", [this] { Serve(R"({"entries": {"collap_ad_id": "private-unit")"); },
         "RemoteConfig: the fetch failed: remote-config document is not valid JSON (byte 44)"},
        {"no network", [this] { remote->FailNextFetch("no network"); },
         "RemoteConfig: the fetch failed: no network"},
        {"time-out", [this] { remote->DelayNextFetch(75); },
         "RemoteConfig: the fetch failed: fetch timed out"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        UseDataFolder("failure" + std::to_string(index++));
        InstallSimulators();
        c.arrange();
        log.Clear();
        const int before = fetchDone;
        StartServices();
        // The slow case needs far more than the default 10 s of engine time.
        ASSERT_TRUE(RunUntilFetched(before + 1, 120));
        const auto unknown = LinesWith(log, "Fetch failed for unknown reason");
        const auto reason = LinesWith(log, c.warning);
        ASSERT_EQ(unknown.size(), 1u) << "the line the game has always written stays";
        ASSERT_EQ(reason.size(), 1u) << c.warning;
        EXPECT_EQ(log.Lines()[reason[0]].level, LogLevel::Warning);
        // The detail is logged after the general line, which keeps its text and place.
        EXPECT_GT(reason[0], unknown[0]);
        // The text sits in the damaged document, so an error message that quoted its input would
        // reveal it.
        EXPECT_FALSE(log.Contains("private-unit")) << "never the fetched content";
    }
}

TEST_F(RemoteVariables, AFetchThatNeverAnswersEndsAtTheTimeOutEvenWhileGameTimeIsStopped) {
    Serve(kServed);
    remote->NeverAnswerNextFetch();
    engine::SaveStore::Shared().Save(Key(EnumRemoteVarible::inter_ad_capping_time), std::int64_t{77});
    StartServices();
    // Lets the start-up take one frame at normal speed before game time stops.
    world->RunFrames(1);
    engine::Time::SetTimeScale(0);  // a fake interstitial is up

    // 85 s is still inside the 90 s bound, so no event may have come. The next wait of up to 10 s
    // reaches 95 s and must contain it.
    world->RunFor(85);
    EXPECT_EQ(fetchDone, 0);
    ASSERT_TRUE(RunUntilFetched(1, 10));
    EXPECT_GE(engine::Time::UnscaledTime(), 90.0);
    // Long enough for a second time-out, so a fetch started anew or an event raised twice would
    // show in the counts below.
    world->RunFor(120);

    EXPECT_EQ(fetchDone, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fetch did not answer within 90 s."));
    EXPECT_TRUE(log.Contains("Latest Fetch call still pending."));
    EXPECT_EQ(Get(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{77}));
    EXPECT_EQ(remote->FetchesStarted(), 1) << "one fetch per start-up, also after a time-out";
}

TEST_F(RemoteVariables, ASlowAnswerWithinTheBoundIsTaken) {
    Serve(kServed);
    remote->DelayNextFetch(20);
    StartServices();
    // The answer is due at 20 s: it is not there at 15 s, and the further 10 s cover it, well
    // before the bound.
    world->RunFor(15);
    EXPECT_EQ(fetchDone, 0);
    ASSERT_TRUE(RunUntilFetched(1, 10));
    EXPECT_EQ(Get(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{45}));
    EXPECT_FALSE(log.Contains("did not answer"));
}

TEST_F(RemoteVariables, FetchesFromARealHttpServer) {
    // A local of the test, so the server stays up until the checks are done.
    ConfigServer server(kServed);
    InstallSimulators(RemoteConfigSource::Url(server.Url()));
    StartServices();
    // Engine time runs far ahead of the wall clock here; step gently so the bound is real time too.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass moves engine time by 1/60 s and sleeps for at least 2 ms. The 90 s bound takes
    // 5400 steps, or at least 10.8 s of real time, so the 10 s limit of this loop is reached first
    // and the fetch gets all of it.
    while (fetchDone == 0 && std::chrono::steady_clock::now() < giveUp) {
        world->Step(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(fetchDone, 1) << "no answer from the server";
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_EQ(Get(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{45}));
    EXPECT_EQ(StoredCopy(EnumRemoteVarible::collap_ad_id), RemoteValue(std::string("served-unit")));
    EXPECT_EQ(StoredCopy(EnumRemoteVarible::collapsible_banner_life_time), RemoteValue(12.5));
}

TEST_F(RemoteVariables, AuthoringFaultsAreLoggedAndNeverCrashAReader) {
    // One good record, one of the wrong kind for its variable and one with an unknown name. The
    // last two are left out with a warning each, so a single record remains.
    engine::RemoteDefaults authored;
    authored.entries = {
        {"inter_ad_capping_time", engine::RemoteValueKind::Long, std::int64_t{40}},
        {"open_ad_on_off", engine::RemoteValueKind::String, std::string("yes")},
        {"no_such_variable", engine::RemoteValueKind::Boolean, true},
    };
    const auto asset = RemoteVariableInfoSO::FromDefaults(authored);
    EXPECT_EQ(asset->RemoteVariableInfos().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"open_ad_on_off\" must be a switch"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"no_such_variable\" is no remote variable"));

    // Two records for one variable: the first stays.
    auto records = asset->RemoteVariableInfos();
    records.push_back(records.front());
    // The copy gets 50 in place of 40, so the value read later shows which of the two records won.
    records.back().DefaultValueLong = 50;
    {
        // The asset is assigned after AddComponent has returned, so both happen inside one batch;
        // the component has its records when the batch closes, and the warning is expected right
        // after that.
        const engine::World::Batch batch(*world);
        engine::GameObject::Create("Remote").AddComponent<RemoteConfigControl>()._remoteVariableInfoSO =
            std::make_shared<const RemoteVariableInfoSO>(records);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a second record for inter_ad_capping_time"));
    EXPECT_EQ(Get(EnumRemoteVarible::inter_ad_capping_time), RemoteValue(std::int64_t{40}));

    // Cleared so that the error found below comes from the read that follows.
    log.Clear();
    // This variable's record was refused above, so the read finds none. It gives back an empty
    // value and logs an error, and the caller can carry on.
    EXPECT_EQ(Get(EnumRemoteVarible::open_ad_on_off), RemoteValue(std::monostate{}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no record for the remote variable open_ad_on_off"));
}

}  // namespace
