/*
 * Plays a consent service from a script: a call is traced at once, and its result is queued on the
 * scheduler that Tick drives. Update settles the consent status and whether privacy options are
 * required, and both form calls check that state before they open anything. The two kinds of form
 * share one slot, form_, which is filled when loading starts and emptied just before the caller is
 * answered, so at most one form is up at a time. Scripted errors and the network state are read
 * when a queued step runs, not when the call is made.
 */
#include "platform/ads/ConsentSimulator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Trace.h"

namespace engine::ads {

// The switch has no default label, so a compiler that checks enum switches can report a new
// enumerator; the return after it serves values outside the enum.
std::string_view ToString(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Disabled:
            return "disabled";
        case DebugGeography::EEA:
            return "EEA";
        case DebugGeography::NotEEA:
            return "not-EEA";
    }
    return "unknown";
}

std::string_view ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "not-required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

std::string_view ToString(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::Unknown:
            return "unknown";
        case PrivacyOptionsRequirementStatus::NotRequired:
            return "not-required";
        case PrivacyOptionsRequirementStatus::Required:
            return "required";
    }
    return "unknown";
}

namespace {

std::string_view ToString(PrivacyFormResult result) {
    switch (result) {
        case PrivacyFormResult::Dismissed:
            return "dismissed";
        case PrivacyFormResult::Error:
            return "error";
        case PrivacyFormResult::Hold:
            return "hold";
    }
    return "unknown";
}

std::string_view ToString(ConsentFormResult result) {
    switch (result) {
        case ConsentFormResult::Consent:
            return "consent";
        case ConsentFormResult::Decline:
            return "decline";
        case ConsentFormResult::Error:
            return "error";
        case ConsentFormResult::Hold:
            return "hold";
    }
    return "unknown";
}

// Takes the fields by value so that the kind can be added here and the object moved on; a "kind"
// among the caller's fields would be overwritten.
void Record(std::string_view event, std::string_view kind, nlohmann::json fields = nlohmann::json::object()) {
    fields["kind"] = kind;
    Trace::Record(ConsentSimulator::kSource, event, std::move(fields));
}

}  // namespace

// status_ is read from config_ because the parameter has already been moved from; this relies on
// config_ being declared before status_ in the class.
ConsentSimulator::ConsentSimulator(ConsentSimulatorConfig config)
    : config_(std::move(config)), status_(config_.storedStatus) {}

// Counts and remembers the request before anything can fail, so UpdateCalls and LastRequest also
// cover updates that end in an error.
void ConsentSimulator::Update(const ConsentRequestParameters& parameters, Completion onComplete) {
    ++updateCalls_;
    lastRequest_ = parameters;
    nlohmann::json fields = {{"underAgeOfConsent", parameters.tagForUnderAgeOfConsent}};
    if (parameters.consentDebugSettings) {
        fields["debugGeography"] = ToString(parameters.consentDebugSettings->debugGeography);
        fields["testDevices"] = parameters.consentDebugSettings->testDeviceHashedIds.size();
    }
    Record("Update", "call", std::move(fields));
    // The parameters are captured by value, as the caller's reference may be gone once the latency
    // has passed.
    scheduler_.After(config_.script.updateLatency, [this, parameters, onComplete = std::move(onComplete)] {
        const ConsentScript& script = config_.script;
        std::optional<FormError> error;
        // Being offline wins over a scripted error, and it is checked when the answer is due, so a
        // device that loses the network during the latency fails too.
        if (!IsReachable(config_.reachability))
            error = FormError{FormErrorCode::Network, "Error making request: the device is offline"};
        else if (script.updateError)
            error = FormError{FormErrorCode::Internal, *script.updateError};
        // A failed update returns before status_, privacy_ and updated_ are touched, so what an
        // earlier update found still holds.
        if (error) {
            Record("update.failed", "event", {{"code", error->errorCode}, {"message", error->message}});
            if (onComplete) onComplete(error);
            return;
        }
        bool inEEA = script.inEEA;
        // The debug geography counts only when the script gives the device an identifier and the
        // request lists it. Take status Unknown, inEEA true and NotEEA asked for: with the device
        // listed, inEEA turns false and the status becomes NotRequired; with it not listed, the
        // status becomes Required.
        if (const auto& debug = parameters.consentDebugSettings;
            debug && debug->debugGeography != DebugGeography::Disabled && !script.deviceHashedId.empty()) {
            const auto& ids = debug->testDeviceHashedIds;
            if (std::find(ids.begin(), ids.end(), script.deviceHashedId) != ids.end())
                inEEA = debug->debugGeography == DebugGeography::EEA;
        }
        // A stored answer stays valid; otherwise the region decides.
        if (status_ != ConsentStatus::Obtained)
            status_ = inEEA ? ConsentStatus::Required : ConsentStatus::NotRequired;
        // Where consent is asked for, the player must be able to revisit the choice.
        privacy_ =
            inEEA ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
        // Set before the completion runs, so the completion may ask for the form straight away.
        updated_ = true;
        Record("update.completed", "event",
               {{"status", ToString(status_)}, {"privacyOptions", ToString(privacy_)}});
        if (onComplete) onComplete(std::nullopt);
    });
}

// Answers a refused call through the scheduler, like a real result. It leaves form_ alone, so a
// form that is already up keeps its own caller and its answer.
void ConsentSimulator::FailLater(Completion onComplete, int code, std::string message) {
    scheduler_.After(0, [done = std::move(onComplete), code, message = std::move(message)] {
        Record("form.failed", "event", {{"code", code}, {"message", message}});
        if (done) done(FormError{code, message});
    });
}

// A status stored by an earlier run is not enough here: without an update in this run the call
// fails, even when that status is Obtained. After an update, any status but Required completes
// with success and no form.
void ConsentSimulator::LoadAndShowConsentFormIfRequired(Completion onComplete) {
    Record("LoadAndShowConsentFormIfRequired", "call", {{"status", ToString(status_)}});
    if (form_)
        return FailLater(std::move(onComplete), FormErrorCode::InvalidOperation,
                         "A consent form is already showing");
    if (!updated_)
        return FailLater(std::move(onComplete), FormErrorCode::InvalidOperation,
                         "Consent information has not been updated");
    if (status_ != ConsentStatus::Required) {
        scheduler_.After(0, [this, done = std::move(onComplete)] {
            Record("form.not-required", "event", {{"status", ToString(status_)}});
            if (done) done(std::nullopt);
        });
        return;
    }
    OpenForm(std::move(onComplete), false);
}

void ConsentSimulator::ShowPrivacyOptionsForm(Completion onComplete) {
    Record("ShowPrivacyOptionsForm", "call", {{"privacyOptions", ToString(privacy_)}});
    if (form_)
        return FailLater(std::move(onComplete), FormErrorCode::InvalidOperation,
                         "A consent form is already showing");
    // The requirement is Unknown before the first successful update and after Reset, so this one
    // check also refuses calls made too early.
    if (privacy_ != PrivacyOptionsRequirementStatus::Required)
        return FailLater(std::move(onComplete), FormErrorCode::InvalidOperation,
                         "Privacy options are not required");
    OpenForm(std::move(onComplete), true);
}

// Fills form_ before the load starts, so a second form call made during loading is refused. Until
// the load ends, shown stays false and the host cannot answer the form.
void ConsentSimulator::OpenForm(Completion onComplete, bool privacy) {
    form_ = Form{std::move(onComplete), privacy};
    scheduler_.After(config_.script.formLoadLatency, [this] {
        const ConsentScript& script = config_.script;
        std::optional<FormError> error;
        if (!IsReachable(config_.reachability))
            error = FormError{FormErrorCode::Network, "Error loading the form: the device is offline"};
        else if (script.formLoadError)
            error = FormError{FormErrorCode::Internal, *script.formLoadError};
        if (error) {
            // The callback is moved out and the slot emptied first, so the callback finds no form
            // showing and may open one again.
            Completion done = std::move(form_->onComplete);
            form_.reset();
            Record("form.failed", "event", {{"code", error->errorCode}, {"message", error->message}});
            if (done) done(error);
            return;
        }
        form_->shown = true;
        if (form_->privacy) {
            Record("privacy-form.shown", "event");
            // Hold queues no answer: the form stays until the host calls AnswerPrivacyForm.
            // Otherwise the result is fixed now, and changing the script while the form is up does
            // not alter it.
            if (script.privacyFormResult != PrivacyFormResult::Hold) {
                const PrivacyFormResult result = script.privacyFormResult;
                form_->answer =
                    scheduler_.After(script.privacyFormSeconds, [this, result] { ClosePrivacyForm(result); });
            }
            return;
        }
        Record("form.shown", "event");
        if (script.formResult != ConsentFormResult::Hold) {
            const ConsentFormResult result = script.formResult;
            form_->answer = scheduler_.After(script.formSeconds, [this, result] { CloseForm(result); });
        }
    });
}

// Hold is turned down before Answer is reached, so it leaves no trace record. The new close
// replaces the scripted one, and a second answer given before it runs replaces it in turn.
bool ConsentSimulator::AnswerForm(ConsentFormResult result) {
    if (result == ConsentFormResult::Hold || !Answer(false, ToString(result))) return false;
    form_->answer = scheduler_.After(0, [this, result] { CloseForm(result); });
    return true;
}

bool ConsentSimulator::AnswerPrivacyForm(PrivacyFormResult result) {
    if (result == PrivacyFormResult::Hold || !Answer(true, ToString(result))) return false;
    form_->answer = scheduler_.After(0, [this, result] { ClosePrivacyForm(result); });
    return true;
}

// Fails for a form of the other kind and for one still loading. On success it has cancelled the
// pending close, so the caller must queue a new one or the form stays up.
bool ConsentSimulator::Answer(bool privacy, std::string_view result) {
    if (!form_ || form_->privacy != privacy || !form_->shown) return false;
    nlohmann::json fields = {{"result", result}};
    if (privacy) fields["form"] = "privacy";
    Record("player-answer", "call", std::move(fields));
    // An id of 0 means that no close is queued, as with a form on Hold.
    if (form_->answer) scheduler_.Cancel(form_->answer);
    return true;
}

// An error leaves status_ as it was, so the form can be asked for again; consent and refusal both
// end as Obtained, and only the traced result tells them apart.
void ConsentSimulator::CloseForm(ConsentFormResult result) {
    if (result == ConsentFormResult::Error) return Close(ToString(result), config_.script.formErrorMessage);
    status_ = ConsentStatus::Obtained;
    Close(ToString(result), std::nullopt);
}

void ConsentSimulator::ClosePrivacyForm(PrivacyFormResult result) {
    // The stored choice stays what it was.
    Close(ToString(result), result == PrivacyFormResult::Error
                                ? std::optional<std::string>(config_.script.privacyFormErrorMessage)
                                : std::nullopt);
}

// Needs a form in form_. The callback and the event name are taken from it before the slot is
// emptied, and the slot is emptied before the callback runs, so the callback may open the next
// form.
void ConsentSimulator::Close(std::string_view result, const std::optional<std::string>& errorMessage) {
    Completion done = std::move(form_->onComplete);
    const std::string_view event = form_->privacy ? "privacy-form.closed" : "form.closed";
    form_.reset();
    if (errorMessage) {
        const FormError error{FormErrorCode::Internal, *errorMessage};
        Record(event, "event", {{"result", result}, {"message", error.message}});
        if (done) done(error);
        return;
    }
    Record(event, "event", {{"result", result}, {"status", ToString(status_)}});
    if (done) done(std::nullopt);
}

// The status does not go back to the configured storedStatus. With updated_ cleared, both form
// calls fail until another update succeeds; the call count and the last request are kept.
void ConsentSimulator::Reset() {
    Record("Reset", "call");
    status_ = ConsentStatus::Unknown;
    privacy_ = PrivacyOptionsRequirementStatus::Unknown;
    updated_ = false;
}

}  // namespace engine::ads
