/*
 * Takes the consent simulator through its update, consent form and privacy options form, and
 * checks the results, the stored status and the trace. The tests share a fixture with a world that
 * ticks the current simulator, an online flag, a journal of completions and a trace capture. Calls
 * only start the work and completions arrive on later frames, so a test runs the world before it
 * looks at them. An update has to succeed before either form can be shown. Table tests build a new
 * simulator for each row, while the world and the trace carry on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ConsentSimulator.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

using namespace engine;
using namespace engine::ads;

namespace {

const std::string kThisDevice = "0123456789ABCDEF0123456789ABCDEF";
const std::string kOtherDevice = "FEDCBA9876543210FEDCBA9876543210";

class ConsentTest : public ::testing::Test {
  protected:
    ConsentTest() {
        world.AddFrameHook(FramePhase::EarlyUpdate, [this] {
            // The hook is added before Make has created a simulator, hence the check. It looks sim
            // up on each frame, so one built later by Make is ticked without another hook.
            if (sim) sim->Tick();
        });
        Make();
    }

    void Make(ConsentSimulatorConfig config = {}) {
        // Replaces whatever reachability the caller put in the configuration. The flag is read
        // when the simulator asks, so a test can change online after Make.
        config.reachability = [this] { return online ? 2 : 0; };
        sim = std::make_unique<ConsentSimulator>(std::move(config));
    }

    // The consent step as the game runs it: update, then the form if required.
    void RunStep(const ConsentRequestParameters& parameters = {}) {
        sim->Update(parameters, [this](const std::optional<FormError>& error) {
            journal.push_back(error ? "update-error:" + error->message : "updated");
            // A failed update ends the step without asking for the form, so the journal then holds
            // a single entry such as "update-error:Internal error".
            if (error) return;
            sim->LoadAndShowConsentFormIfRequired([this](const std::optional<FormError>& e) {
                journal.push_back(e ? "form-error:" + e->message : "form-done");
            });
        });
    }

    // Declared first and so destroyed last: the capture outlives both the simulator and the world.
    TraceCapture trace;
    World world;
    bool online = true;
    std::unique_ptr<ConsentSimulator> sim;
    // One entry for each completion in order of arrival, so a missing, repeated or misplaced one
    // breaks the comparison.
    std::vector<std::string> journal;
};

TEST_F(ConsentTest, ConsentOutcomes) {
    struct Case {
        std::string name;
        // The status the simulator starts with, as if left by an earlier run.
        ConsentStatus stored;
        bool inEEA;
        bool offline;
        std::optional<std::string> updateError;
        std::optional<std::string> formLoadError;
        // What happens to the form if it appears. Rows that expect no form still set it, and the
        // row with stored consent uses Error, so a form shown by mistake would turn up in the
        // journal.
        ConsentFormResult result;
        std::vector<std::string> journal;
        ConsentStatus status;
        bool formShown;
    };
    // Declining also ends as Obtained, because the status records that the player answered and not
    // what the answer was. A form that fails to load or is dismissed with an error leaves
    // Required, so ads stay blocked. A failed update leaves the stored status as it was, here
    // Unknown.
    const std::vector<Case> cases = {
        {"outside the EEA: no form",
         ConsentStatus::Unknown,
         false,
         false,
         {},
         {},
         ConsentFormResult::Consent,
         {"updated", "form-done"},
         ConsentStatus::NotRequired,
         false},
        {"EEA, player consents",
         ConsentStatus::Unknown,
         true,
         false,
         {},
         {},
         ConsentFormResult::Consent,
         {"updated", "form-done"},
         ConsentStatus::Obtained,
         true},
        {"EEA, player declines",
         ConsentStatus::Unknown,
         true,
         false,
         {},
         {},
         ConsentFormResult::Decline,
         {"updated", "form-done"},
         ConsentStatus::Obtained,
         true},
        {"EEA, form dismissed with an error",
         ConsentStatus::Unknown,
         true,
         false,
         {},
         {},
         ConsentFormResult::Error,
         {"updated", "form-error:The consent form was dismissed"},
         ConsentStatus::Required,
         true},
        {"EEA, form fails to load",
         ConsentStatus::Unknown,
         true,
         false,
         {},
         std::string("form service down"),
         ConsentFormResult::Consent,
         {"updated", "form-error:form service down"},
         ConsentStatus::Required,
         false},
        {"update fails",
         ConsentStatus::Unknown,
         true,
         false,
         std::string("Internal error"),
         {},
         ConsentFormResult::Consent,
         {"update-error:Internal error"},
         ConsentStatus::Unknown,
         false},
        {"offline",
         ConsentStatus::Unknown,
         true,
         true,
         {},
         {},
         ConsentFormResult::Consent,
         {"update-error:Error making request: the device is offline"},
         ConsentStatus::Unknown,
         false},
        {"consent stored by an earlier run",
         ConsentStatus::Obtained,
         true,
         false,
         {},
         {},
         ConsentFormResult::Error,
         {"updated", "form-done"},
         ConsentStatus::Obtained,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentSimulatorConfig config;
        config.storedStatus = c.stored;
        config.script.inEEA = c.inEEA;
        config.script.updateError = c.updateError;
        config.script.formLoadError = c.formLoadError;
        config.script.formResult = c.result;
        online = !c.offline;
        Make(config);
        // The journal and the trace belong to the fixture and survive Make, so entries from the
        // row before have to be cleared.
        journal.clear();
        trace.Clear();
        RunStep();
        EXPECT_TRUE(journal.empty()) << "completions never come inside the call";
        world.RunFor(5);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(sim->GetConsentStatus(), c.status);
        EXPECT_EQ(!trace.Of("consent", "form.shown").empty(), c.formShown);
        // Ads may be requested after an answer or where none is needed. Unknown and Required both
        // block them.
        EXPECT_EQ(sim->CanRequestAds(),
                  c.status == ConsentStatus::Obtained || c.status == ConsentStatus::NotRequired);
    }
}

TEST_F(ConsentTest, TheFormTakesThePlayersTimeAndCanBeHeldForTheHostToAnswer) {
    // The script can be changed on a live simulator, as long as that happens before the form comes
    // up.
    sim->Script().formResult = ConsentFormResult::Hold;
    RunStep();
    // A long wait shows that no timeout closes a held form. The journal stops at "updated" until
    // the host answers.
    world.RunFor(60);
    EXPECT_TRUE(sim->IsFormShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"updated"}));
    EXPECT_TRUE(sim->AnswerForm(ConsentFormResult::Decline));
    // Refused in the same frame as the accepted answer, before its completion has been delivered.
    EXPECT_FALSE(sim->AnswerForm(ConsentFormResult::Hold));
    // An accepted answer still needs a tick before the form's completion runs.
    world.RunFor(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"updated", "form-done"}));
    EXPECT_EQ(sim->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(sim->AnswerForm(ConsentFormResult::Consent)) << "no form on screen any more";
}

TEST_F(ConsentTest, TheDebugGeographyAppliesOnlyOnAListedTestDevice) {
    struct Case {
        std::string name;
        std::vector<std::string> testDevices;
        DebugGeography geography;
        bool sendDebug;
        ConsentStatus status;
    };
    // The first row's geography and device list are never sent, since sendDebug is false. The
    // second lists this device after another one, so its position in the list must not matter.
    const std::vector<Case> cases = {
        {"no debug settings", {kThisDevice}, DebugGeography::EEA, false, ConsentStatus::NotRequired},
        {"this device listed",
         {kOtherDevice, kThisDevice},
         DebugGeography::EEA,
         true,
         ConsentStatus::Required},
        {"this device not listed", {kOtherDevice}, DebugGeography::EEA, true, ConsentStatus::NotRequired},
        {"debug geography disabled",
         {kThisDevice},
         DebugGeography::Disabled,
         true,
         ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentSimulatorConfig config;
        // Outside the EEA the result is NotRequired, so Required can only come from the debug
        // geography.
        config.script.inEEA = false;
        config.script.deviceHashedId = kThisDevice;
        Make(config);
        ConsentRequestParameters parameters;
        if (c.sendDebug) parameters.consentDebugSettings = ConsentDebugSettings{c.geography, c.testDevices};
        // An empty completion is allowed. The result is read from the simulator's status instead.
        sim->Update(parameters, {});
        world.RunFor(1);
        EXPECT_EQ(sim->GetConsentStatus(), c.status);
    }
}

TEST_F(ConsentTest, ShowingTheFormBeforeAnUpdateOrTwiceAtOnceIsAnError) {
    std::vector<std::optional<FormError>> results;
    // No update has run yet, so the form can't know whether it is required. The refusal still
    // comes through the completion, not from the call.
    sim->LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { results.push_back(e); });
    world.RunFor(0.1);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->errorCode, FormErrorCode::InvalidOperation);

    sim->Update({}, {});
    world.RunFor(1);
    results.clear();
    sim->LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { results.push_back(e); });
    sim->LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) { results.push_back(e); });
    world.RunFor(5);
    ASSERT_EQ(results.size(), 2u);
    // Results are stored in order of arrival, not of calling. The second call is refused quickly
    // and lands at index 0, while the first waits for the player and lands at index 1 without an
    // error.
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->errorCode, FormErrorCode::InvalidOperation);
    EXPECT_FALSE(results[1]);
}

TEST_F(ConsentTest, TheTraceCountsTestDevicesAndNeverNamesThem) {
    ConsentRequestParameters parameters;
    parameters.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {kThisDevice, kOtherDevice}};
    RunStep(parameters);
    world.RunFor(5);
    const auto update = trace.Of("consent", "Update");
    ASSERT_EQ(update.size(), 1u);
    // The record holds the number of listed devices, here 2, in place of their identifiers.
    EXPECT_EQ(update[0]["testDevices"], 2);
    EXPECT_EQ(update[0]["debugGeography"], "EEA");
    EXPECT_EQ(update[0]["underAgeOfConsent"], false);
    // These events must be present, or the search below could pass on a trace that recorded
    // little.
    for (const char* event :
         {"update.completed", "LoadAndShowConsentFormIfRequired", "form.shown", "form.closed"})
        EXPECT_FALSE(trace.Of("consent", event).empty()) << event;
    // Joins the full text of all records, so an identifier is found in whatever event or field it
    // appears.
    std::string everything;
    for (const auto& record : trace.Records()) everything += record.dump();
    EXPECT_EQ(everything.find(kThisDevice), std::string::npos);
    EXPECT_EQ(everything.find(kOtherDevice), std::string::npos);
    ASSERT_TRUE(sim->LastRequest());
    // The simulator itself keeps the whole request with both identifiers. Only the trace is
    // reduced to a count.
    EXPECT_EQ(sim->LastRequest()->consentDebugSettings->testDeviceHashedIds.size(), 2u);
}

TEST_F(ConsentTest, PrivacyOptionsAreRequiredWhereConsentIsAskedFor) {
    EXPECT_EQ(sim->GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
    // Both passes use the same simulator, so the second shows that a new update moves the
    // requirement from Required to NotRequired, following the place and not the answer given
    // before.
    for (const bool inEEA : {true, false}) {
        SCOPED_TRACE(inEEA ? "EEA" : "elsewhere");
        sim->Script().inEEA = inEEA;
        RunStep();
        world.RunFor(5);
        EXPECT_EQ(
            sim->GetPrivacyOptionsRequirementStatus(),
            inEEA ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired);
        // The trace isn't cleared between passes, so the last record is the one from this pass.
        EXPECT_EQ(trace.Of("consent", "update.completed").back()["privacyOptions"],
                  inEEA ? "required" : "not-required");
    }
    sim->Reset();
    EXPECT_EQ(sim->GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
}

TEST_F(ConsentTest, ThePrivacyOptionsFormIsDismissedOrFails) {
    struct Case {
        std::string name;
        bool updateFirst;
        std::optional<std::string> formLoadError;
        PrivacyFormResult result;
        std::optional<std::string> error;  // what the completion carries
        bool shown;
    };
    // The last row skips the update. The requirement is then still unknown, and the form is
    // refused as not required without being shown.
    const std::vector<Case> cases = {
        {"dismissed", true, {}, PrivacyFormResult::Dismissed, {}, true},
        {"fails on screen",
         true,
         {},
         PrivacyFormResult::Error,
         std::string("The privacy options form failed"),
         true},
        {"fails to load", true, std::string("form service down"), PrivacyFormResult::Dismissed,
         std::string("form service down"), false},
        {"not required yet",
         false,
         {},
         PrivacyFormResult::Dismissed,
         std::string("Privacy options are not required"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        // Set explicitly because rows that show the privacy form later expect the status to be
        // Obtained.
        sim->Script().formResult = ConsentFormResult::Consent;
        if (c.updateFirst) {
            RunStep();
            world.RunFor(5);
        }
        // Set only after the consent step. The same field also makes the consent form fail to
        // load, which would leave the status at Required before the privacy form is tried.
        sim->Script().formLoadError = c.formLoadError;
        sim->Script().privacyFormResult = c.result;
        std::vector<std::optional<FormError>> results;
        sim->ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) { results.push_back(e); });
        EXPECT_TRUE(results.empty()) << "completions never come inside the call";
        world.RunFor(5);
        ASSERT_EQ(results.size(), 1u);
        // Turns the result into its message or nothing, so one comparison covers an unexpected
        // error, a missing one and a wrong text.
        EXPECT_EQ(results[0] ? std::optional<std::string>(results[0]->message) : std::nullopt, c.error);
        EXPECT_EQ(trace.Of("consent", "privacy-form.shown").size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(trace.Of("consent", "privacy-form.closed").back()["result"],
                      c.result == PrivacyFormResult::Error ? "error" : "dismissed");
            EXPECT_EQ(sim->GetConsentStatus(), ConsentStatus::Obtained) << "the stored choice stays";
        }
        // The count of shown forms above is exact, so each row has to start with an empty trace.
        trace.Clear();
    }
}

TEST_F(ConsentTest, AHeldPrivacyFormWaitsForTheHostAndTakesOnlyItsOwnAnswers) {
    RunStep();
    world.RunFor(5);
    sim->Script().privacyFormResult = PrivacyFormResult::Hold;
    int done = 0;
    // Adds 1 for a clean completion and 100 for an error, so the final 1 means exactly one
    // completion and no error. A repeated one would give 2.
    sim->ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) { done += e ? 100 : 1; });
    world.RunFor(60);
    EXPECT_TRUE(sim->IsPrivacyFormShowing());
    EXPECT_FALSE(sim->AnswerForm(ConsentFormResult::Consent)) << "the consent form's answers don't close it";
    // A second form while one is up is refused.
    std::optional<FormError> second;
    // The refusal goes to the second caller's completion and leaves the first form up, so it can
    // still be answered below.
    sim->ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) { second = e; });
    world.RunFor(0.1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->errorCode, FormErrorCode::InvalidOperation);
    EXPECT_TRUE(sim->AnswerPrivacyForm(PrivacyFormResult::Dismissed));
    // The host's answer was accepted above, but the completion is only delivered on a later frame.
    world.RunFor(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sim->IsFormShowing());
    // The form has closed, so there is nothing left to answer.
    EXPECT_FALSE(sim->AnswerPrivacyForm(PrivacyFormResult::Dismissed));
}

}  // namespace
