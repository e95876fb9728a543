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

// What the player does with the privacy-options form.
enum class PrivacyFormResult {
    Dismissed,  // looks at (or changes) the choices and closes the form
    Error,      // the form fails while on screen
    Hold,       // stays on screen until the host answers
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
    // The privacy-options form loads like the consent form (formLoadLatency, formLoadError).
    double privacyFormSeconds = 1.5;
    PrivacyFormResult privacyFormResult = PrivacyFormResult::Dismissed;
    std::string privacyFormErrorMessage = "The privacy options form failed";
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
    void ShowPrivacyOptionsForm(Completion onComplete) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override { return privacy_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
    }
    void Reset() override;

    ConsentScript& Script() { return config_.script; }

    // A consent or privacy-options form is up (loading or on screen).
    bool IsFormShowing() const { return form_.has_value(); }
    bool IsPrivacyFormShowing() const { return form_ && form_->privacy; }
    // The player answers the consent form on screen; false when none is.
    bool AnswerForm(ConsentFormResult result);
    // The player answers the privacy-options form on screen; false when none is.
    bool AnswerPrivacyForm(PrivacyFormResult result);
    // What the last update request carried, for tests.
    const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest_; }
    int UpdateCalls() const { return updateCalls_; }

    void Tick() { scheduler_.Tick(); }

  private:
    struct Form {
        Completion onComplete;
        bool privacy = false;
        bool shown = false;
        AdScheduler::Id answer = 0;
    };
    // Loads the form and puts it on screen; its answer comes from the script or the host.
    void OpenForm(Completion onComplete, bool privacy);
    void FailLater(Completion onComplete, int code, std::string message);
    // Records the player's answer to the form of that kind on screen; false when none is.
    bool Answer(bool privacy, std::string_view result);
    void CloseForm(ConsentFormResult result);
    void ClosePrivacyForm(PrivacyFormResult result);
    // Takes the form off screen and answers its caller, with an error when a message is given.
    void Close(std::string_view result, const std::optional<std::string>& errorMessage);

    ConsentSimulatorConfig config_;
    AdScheduler scheduler_;
    ConsentStatus status_;
    PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
    bool updated_ = false;
    int updateCalls_ = 0;
    std::optional<ConsentRequestParameters> lastRequest_;
    std::optional<Form> form_;
};

}  // namespace engine::ads
