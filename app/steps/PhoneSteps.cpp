/*
 * Lets a scenario set how the simulated phone answers the game. Each verb is registered as a pair:
 * a check that rejects malformed arguments, then a run that applies them. The review and android
 * verbs change simulator state that stays in force for later steps, while first-scene does its
 * work in the check and leaves its run empty.
 */
#include "app/steps/PhoneSteps.h"

#include <memory>
#include <string>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/android/ActivityBridge.h"
#include "platform/review/ReviewSimulator.h"

namespace {

constexpr double kMaxDelay = 3600;

void CheckReview(const ScenarioStep& s) {
    const std::string& what = TextArg(s, 0);
    if (what == "delay") {
        NumberArg(s, 1, 0, kMaxDelay);
    } else if (what == "request" || what == "launch") {
        RestText(s, 1);
    } else {
        throw ScenarioError{s.Where() + ": review request|launch ok|MESSAGE | review delay SECONDS"};
    }
}

engine::review::ReviewSimulator& Review(const ScenarioStep& s) {
    auto* review =
        dynamic_cast<engine::review::ReviewSimulator*>(engine::review::ReviewService::Current().get());
    // The cast gives null both when no service is installed and when the current one is not the
    // simulator, so one message covers both.
    if (!review) throw ExpectationFailed{s.Where() + ": no simulated review service is installed"};
    return *review;
}

}  // namespace

void AddPhoneSteps() {
    Host::AddStep(
        "first-scene",
        [](Host& h, const ScenarioStep& s) {
            const std::string& scene = TextArg(s, 0);
            // Read before the game boots: from standard input, every line comes after.
            if (h.Booted())
                throw ScenarioError{s.Where() +
                                    ": 'first-scene' is read before the game boots; give it in "
                                    "a scenario file"};
            // Done in the check because the scene must be chosen before the boot; by the run it
            // would be too late.
            h.BootInto(scene);
        },
        [](Host&, const ScenarioStep&) {});
    Host::AddStep(
        "review", [](Host&, const ScenarioStep& s) { CheckReview(s); },
        [](Host& h, const ScenarioStep& s) {
            auto& review = Review(s);
            h.Say("review " + s.rest);
            if (s.args[0] == "delay") {
                const double seconds = NumberArg(s, 1, 0, kMaxDelay);
                // One delay serves both steps of the flow, and their errors stay as they were.
                review.request.delaySeconds = seconds;
                review.launch.delaySeconds = seconds;
                return;
            }
            auto& step = s.args[0] == "request" ? review.request : review.launch;
            const std::string message = RestText(s, 1);
            // "ok" clears the error, so "review launch ok" undoes an earlier "review launch
            // MESSAGE".
            step.error = message == "ok" ? std::string() : message;
        });
    Host::AddStep(
        "android",
        [](Host&, const ScenarioStep& s) {
            const std::string& what = TextArg(s, 0);
            if (what != "nothing-opens" && what != "opens")
                throw ScenarioError{s.Where() + ": android nothing-opens|opens ACTION"};
            TextArg(s, 1);
        },
        [](Host& h, const ScenarioStep& s) {
            h.Say("android " + s.rest);
            // The flag is true for "nothing-opens"; "opens" passes false for the same action.
            engine::android::ActivityBridge::SetNothingOpens(s.args[1], s.args[0] == "nothing-opens");
        });
}
