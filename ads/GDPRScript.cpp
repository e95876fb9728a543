/*
 * Runs the consent request as a chain of completions. While this object lives, success, an error
 * or an absent service all lead through EndLater to InitADS, which opens ad loading and asks for
 * the SDK start.
 */
#include "ads/GDPRScript.h"

#include <optional>

#include "ads/AdsManager.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

using engine::ads::ConsentDebugSettings;
using engine::ads::ConsentRequestParameters;
using engine::ads::FormError;

namespace Game {

void GDPRScript::CallGDPR() {
    // The flag is set before any work, so a second call returns even while the first request is
    // still pending.
    if (called_) return;
    called_ = true;
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    if (!services) {
        // Consent never blocks the game: without a consent service the step simply ends.
        engine::Log::Error("GDPRScript: no consent service is installed");
        EndLater();
        return;
    }
    services->MobileAds().SetRaiseAdEventsOnMainThread(true);
    services->MobileAds().SetIosAppPauseOnBackground(true);
    ConsentDebugSettings debugSettings;
    debugSettings.debugGeography = engine::ads::DebugGeography::EEA;
    debugSettings.testDeviceHashedIds = testDeviceHashedIds;
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // The debug settings are filled in either way but travel with the request only in test mode.
    if (test) request.consentDebugSettings = debugSettings;
    // The completions come on a later frame; by then this object may be gone.
    const auto self = HandleAs<GDPRScript>();
    services->Consent().Update(request, [self](const std::optional<FormError>& updateError) {
        if (!self) return;
        if (updateError) {
            engine::Log::Error(updateError->message);
            self->EndLater();
            return;
        }
        // Looked up again because the completion runs on a later frame, when the earlier pointer
        // may no longer hold.
        engine::ads::AdServices* current = engine::ads::AdServices::Current();
        if (!current) {
            self->EndLater();
            return;
        }
        current->Consent().LoadAndShowConsentFormIfRequired(
            [self](const std::optional<FormError>& formError) {
                if (!self) return;
                // The end is scheduled with or without a form error; the error is only logged.
                self->EndLater();
                if (formError) engine::Log::Error(formError->message);
            });
    });
}

void GDPRScript::EndLater() {
    Invoke([this] { InitADS(); }, engine::Time::DeltaTime());
}

void GDPRScript::InitADS() {
    ShowGDPRPopupDone = true;
    if (const auto ads = AdsManager::Instance) {
        // Consent is marked as ended before the SDK start is requested, so loading is already
        // allowed when the SDK comes up.
        ads->OnConsentStepEnded();
        ads->TryToReInit();
    }
}

}  // namespace Game
