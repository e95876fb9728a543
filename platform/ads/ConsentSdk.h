#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class DebugGeography { Disabled, EEA, NotEEA };
std::string_view ToString(DebugGeography geography);

// Applied only on a device whose hashed identifier is among the test devices.
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view ToString(ConsentStatus status);

// Whether the app must offer the player a way back to the consent choices (a privacy-options entry
// point); known once the consent information has been updated.
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
std::string_view ToString(PrivacyOptionsRequirementStatus status);

// Codes of FormError.
namespace FormErrorCode {
inline constexpr int Internal = 1;
inline constexpr int Network = 2;
inline constexpr int Timeout = 3;
inline constexpr int InvalidOperation = 4;
}  // namespace FormErrorCode

struct FormError {
    int errorCode = 0;
    std::string message;
};

// The consent service: update what is known of the player's consent, then show the consent form when
// it is required. Completions come on the main thread, on a later frame; an empty error means success.
class ConsentSdk {
  public:
    using Completion = std::function<void(const std::optional<FormError>&)>;

    virtual ~ConsentSdk() = default;

    virtual void Update(const ConsentRequestParameters& parameters, Completion onComplete) = 0;
    // Completes when the form has been closed, or at once when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(Completion onComplete) = 0;
    // Completes when the player has dismissed the privacy-options form, with an error when it could
    // not be shown or failed.
    virtual void ShowPrivacyOptionsForm(Completion onComplete) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    // Forgets the stored consent (a testing aid of the service).
    virtual void Reset() = 0;
};

}  // namespace engine::ads
