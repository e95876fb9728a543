// The analytics SDK's start-up check: one try a second, at most 60, and one ready event that starts
// the user properties and the remote fetch.
#include <string>
#include <vector>

#include "LiveopsFixture.h"
#include "liveops/FirebaseManager.h"
#include "liveops/RemoteConfigControl.h"

using namespace liveops_test;
using engine::DependencyStatus;
using engine::LogLevel;

namespace {

// Checks how FirebaseManager retries its dependency check and what follows once one answers
// available. The simulator is scripted before StartServices, simulated time then runs, and the
// results are read from the log, the trace and two event counters. The first try falls at 0 s and
// later ones a second apart, so a run of N seconds has a known number of tries. Success raises the
// ready event, which leads to three user properties and one remote fetch.
class DependencyCheck : public Liveops {
  protected:
    int initDone = 0;
    int fetchDone = 0;
    // The events are reached through the class and the lambdas capture this, so the subscriptions
    // are held as members. Members are destroyed in reverse order, so both go before the counters
    // they write to.
    engine::Event<>::Subscription initSub =
        FirebaseManager::OnInitDone.SubscribeScoped([this] { ++initDone; });
    engine::Event<>::Subscription fetchSub =
        RemoteConfigControl::OnFetchDone.SubscribeScoped([this] { ++fetchDone; });
};

TEST_F(DependencyCheck, TriesOnceASecondUntilAvailableThenStartsTheServicesOnce) {
    // Tries at 0, 1 and 2 s answer unavailable and the one at 3 s succeeds. The 8 s run leaves
    // room for a needless fifth check to show.
    analytics->SetUnavailableFor(3, DependencyStatus::UnavailableMissing);
    StartServices();
    world->RunFor(8);

    EXPECT_EQ(LinesWith(log, "Could not resolve all Firebase dependencies: UnavailableMissing").size(), 3u);
    EXPECT_EQ(LinesWith(log, "Firebase is ready!").size(), 1u);
    EXPECT_EQ(initDone, 1);
    EXPECT_TRUE(FirebaseManager::Instance->IsInitialized());
    // TimeInit counts the tries begun, not the seconds passed: the fourth try starts at about 3 s
    // and the value is 4.
    EXPECT_EQ(FirebaseManager::Instance->TimeInit(), 4.0f);
    EXPECT_EQ(analytics->DependencyChecksStarted(), 4);
    EXPECT_TRUE(analytics->DefaultAppCreated());
    const auto checks = trace.Of("analytics", "dependency_check");
    ASSERT_EQ(checks.size(), 4u);
    for (std::size_t i = 1; i < checks.size(); ++i)
        EXPECT_NEAR(checks[i]["time"].get<double>() - checks[i - 1]["time"].get<double>(), 1.0, 0.02);
    EXPECT_EQ(analytics->UserPropertyLog().size(), 3u);
    EXPECT_EQ(remote->FetchesStarted(), 1);
    EXPECT_EQ(fetchDone, 1);
}

TEST_F(DependencyCheck, GivesUpAfterSixtyTriesAndNothingStarts) {
    analytics->SetUnavailableFor(1000);
    StartServices();
    // The sixtieth try falls at about 59 s, so 90 s leaves half a minute in which a further one
    // would be counted.
    world->RunFor(90);

    EXPECT_EQ(analytics->DependencyChecksStarted(), FirebaseManager::kMaxChecks);
    EXPECT_EQ(LinesWith(log, "Could not resolve all Firebase dependencies: UnavailableOther").size(), 60u);
    EXPECT_FALSE(FirebaseManager::Instance->IsInitialized());
    EXPECT_EQ(initDone, 0);
    EXPECT_TRUE(analytics->UserPropertyLog().empty());
    EXPECT_EQ(remote->FetchesStarted(), 0);
    EXPECT_EQ(fetchDone, 0);
}

// Check 1 starts at 0 s and answers at 1.5 s; check 2 starts at 1 s and answers first, at 1.2 s. Both
// say available; the services must start once.
TEST_F(DependencyCheck, OverlappingChecksThatBothAnswerAvailableRaiseTheReadyEventOnce) {
    analytics->ScriptDependencyChecks(
        {{DependencyStatus::Available, 1.5, false}, {DependencyStatus::Available, 0.2, false}});
    StartServices();
    world->RunFor(6);

    // The answer at 1.2 s ends the tries before a third would start at 2 s, yet check 1 still
    // answers at 1.5 s. That late answer is the one that must not raise the event again.
    EXPECT_EQ(trace.Of("analytics", "dependency_status").size(), 2u) << "both checks answered";
    EXPECT_EQ(LinesWith(log, "Firebase is ready!").size(), 1u);
    EXPECT_EQ(initDone, 1);
    EXPECT_EQ(analytics->UserPropertyLog().size(), 3u);
    EXPECT_EQ(remote->FetchesStarted(), 1);
    EXPECT_EQ(LinesWith(log, "Fetching data...").size(), 1u);
    EXPECT_EQ(fetchDone, 1);
}

TEST_F(DependencyCheck, ACheckThatFailsToBeginIsSwallowedWithoutALogAndTheTriesGoOn) {
    analytics->FailCall(engine::AnalyticsSimulator::Call::CheckDependencies, "play services missing");
    StartServices();
    // Tries fall at 0, 1, 2 and 3 s, which gives the 4 expected below.
    world->RunFor(3.5);
    for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
    EXPECT_EQ(FirebaseManager::Instance->TimeInit(), 4.0f) << "a try that threw still counts";

    analytics->StopFailing();
    // The try at 4 s is the first to get through and brings the count to 5. The tries then stop,
    // so the one due at 5 s never happens.
    world->RunFor(2);
    EXPECT_EQ(initDone, 1);
    EXPECT_EQ(FirebaseManager::Instance->TimeInit(), 5.0f);
}

TEST_F(DependencyCheck, AFailingDefaultAppIsLoggedAndTheServicesStartAllTheSame) {
    analytics->FailCall(engine::AnalyticsSimulator::Call::EnsureDefaultApp, "default app refused");
    StartServices();
    world->RunFor(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "default app refused"));
    EXPECT_EQ(initDone, 1);
    EXPECT_EQ(remote->FetchesStarted(), 1);
}

TEST_F(DependencyCheck, TriesWaitScaledTime) {
    analytics->SetUnavailableFor(1000);
    StartServices();
    // One frame at normal speed lets the first try start before time is frozen.
    world->RunFrames(1);
    engine::Time::SetTimeScale(0);
    world->RunFor(10);
    EXPECT_EQ(analytics->DependencyChecksStarted(), 1);
    engine::Time::SetTimeScale(1);
    // Ten seconds at scale 0 add no tries. The next 2.5 scaled seconds bring the second and third.
    world->RunFor(2.5);
    EXPECT_EQ(analytics->DependencyChecksStarted(), 3);
}

}  // namespace
