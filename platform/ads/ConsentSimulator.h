#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdScheduler.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/Reachability.h"

namespace engine::ads {

// What the player does with the consent form.
enum class ConsentFormResult {
    Consent,  // agrees: consent obtained
    Decline,  // refuses: the choice is stored, so consent counts as obtained too
    Error,    // the form fails or is dismissed with an error; consent stays required
    Hold,     // stays on screen until the host answers
};

struct ConsentScript {
    // Where the device is; the debug geography overrides it on a test device.
    bool inEEA = true;
    // The device's own hashed identifier, compared with the request's test devices.
    std::string deviceHashedId;
    double updateLatency = 0.3;
    std::optional<std::string> updateError;  // the next updates fail with this text
    double formLoadLatency = 0.2;
    std::optional<std::string> formLoadError;  // the form fails to load with this text
    double formSeconds = 1.5;                  // time the player spends on the form
    ConsentFormResult formResult = ConsentFormResult::Consent;
    std::string formErrorMessage = "The consent form was dismissed";
};

struct ConsentSimulatorConfig {
    // Consent stored by an earlier run of the app.
    ConsentStatus storedStatus = ConsentStatus::Unknown;
    ReachabilityProvider reachability;  // empty: the device's network state
    ConsentScript script;
};

// A deterministic consent service. Every call and event goes to the trace under "consent"; the test
// devices are counted there, never written out.
class ConsentSimulator final : public ConsentSdk {
  public:
    static constexpr std::string_view kSource = "consent";

    explicit ConsentSimulator(ConsentSimulatorConfig config = {});

    void Update(const ConsentRequestParameters& parameters, Completion onComplete) override;
    void LoadAndShowConsentFormIfRequired(Completion onComplete) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
    }
    void Reset() override;

    ConsentScript& Script() { return config_.script; }

    bool IsFormShowing() const { return form_.has_value(); }
    // The player answers the form on screen; false when none is.
    bool AnswerForm(ConsentFormResult result);
    // What the last update request carried, for tests.
    const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest_; }
    int UpdateCalls() const { return updateCalls_; }

    void Tick() { scheduler_.Tick(); }

  private:
    struct Form {
        Completion onComplete;
        bool shown = false;
        AdScheduler::Id answer = 0;
    };
    void CloseForm(ConsentFormResult result);

    ConsentSimulatorConfig config_;
    AdScheduler scheduler_;
    ConsentStatus status_;
    bool updated_ = false;
    int updateCalls_ = 0;
    std::optional<ConsentRequestParameters> lastRequest_;
    std::optional<Form> form_;
};

}  // namespace engine::ads
