/*
 * Plays the social SDK on the desktop, answering through DeliverLater so that both handlers run on
 * a later frame and not inside Init or SimulateHideGame. An Init must have completed with success
 * before ActivateApp counts anything; until then the call only leaves an error record.
 */
#include "platform/social/SocialSimulator.h"

#include <utility>

#include "platform/engine/Trace.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {
constexpr std::string_view kSource = "social";
}

std::shared_ptr<SocialSdk> SocialSdk::Current() {
    return ServiceSlot<SocialSdk>::Get();
}
void SocialSdk::SetCurrent(std::shared_ptr<SocialSdk> sdk) {
    ServiceSlot<SocialSdk>::Set(std::move(sdk));
}

SocialSimulator::SocialSimulator(Options options) : options_(std::move(options)) {}

void SocialSimulator::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    ++initCalls_;
    onHideGame_ = std::move(onHideGame);
    Trace::Record(kSource, "init");
    // alive_ expires together with the simulator, so a queued answer is dropped instead of running
    // on a dangling `this`.
    DeliverLater(alive_, options_.initDelaySeconds, [this, done = std::move(onInitComplete)] {
        const bool ok = !options_.appId.empty() && !options_.initFails;
        if (ok) initialized_ = true;
        Trace::Record(
            kSource, "init_done",
            ok ? nlohmann::json{{"initialized", true}}
               : nlohmann::json{{"initialized", initialized_},
                                {"reason", options_.appId.empty() ? "no app id" : "scripted failure"}});
        // Runs after initialized_ is settled, so the handler can ask IsInitialized for the
        // outcome.
        if (done) done();
    });
}

void SocialSimulator::ActivateApp() {
    if (!initialized_) {
        Trace::Record(kSource, "error", {{"call", "ActivateApp"}, {"reason", "not initialized"}});
        return;
    }
    ++activations_;
    Trace::Record(kSource, "activate_app", {{"count", activations_}});
}

void SocialSimulator::SimulateHideGame(bool isGameShown) {
    DeliverLater(alive_, 0, [this, isGameShown] {
        Trace::Record(kSource, "hide_game", {{"is_game_shown", isGameShown}});
        if (onHideGame_) onHideGame_(isGameShown);
    });
}

}  // namespace engine
