#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine::ads {

// The nine preset places of a banner or medium rectangle.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};
std::string_view ToString(AdViewPosition position);

// What the mediation SDK tells about one ad: given with every event of a loaded or shown ad and with
// every paid impression.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // of this impression, in US dollars
    std::string revenuePrecision;
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
};

// Codes of MediationErrorInfo.
namespace MediationErrorCode {
inline constexpr int Unspecified = -1;
inline constexpr int NoFill = 204;
inline constexpr int NoNetwork = -1009;
inline constexpr int NotInitialized = -100;
inline constexpr int InvalidAdUnit = -101;
inline constexpr int AdNotReady = -102;
inline constexpr int AnotherAdShowing = -103;
}  // namespace MediationErrorCode

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct MediationSdkConfiguration {
    std::string countryCode;
};

// The events of one full-screen format. For one show they come in this order: Displayed, then
// RevenuePaid and Clicked, then Hidden; or DisplayFailed and nothing after. RewardReceived (rewarded
// ads only) may come before or after Hidden.
struct MediationFullScreenEvents {
    Event<const std::string&, const MediationAdInfo&> Loaded;
    Event<const std::string&, const MediationErrorInfo&> LoadFailed;
    Event<const std::string&, const MediationAdInfo&> Displayed;
    Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> DisplayFailed;
    Event<const std::string&, const MediationAdInfo&> Clicked;
    Event<const std::string&, const MediationAdInfo&> Hidden;
    Event<const std::string&, const MediationAdInfo&> RevenuePaid;
    Event<const std::string&, const MediationReward&, const MediationAdInfo&> RewardReceived;
};

// The events of a banner or medium rectangle.
struct MediationAdViewEvents {
    Event<const std::string&, const MediationAdInfo&> Loaded;
    Event<const std::string&, const MediationErrorInfo&> LoadFailed;
    Event<const std::string&, const MediationAdInfo&> Clicked;
    Event<const std::string&, const MediationAdInfo&> RevenuePaid;
    Event<const std::string&, const MediationAdInfo&> Expanded;
    Event<const std::string&, const MediationAdInfo&> Collapsed;
};

// The ad-mediation SDK: started once with an SDK key, then per ad unit load, is-ready, show and the
// format's events. Every callback comes on the main thread, on a later frame than the call that
// caused it.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    Event<const MediationSdkConfiguration&> Initialized;
    MediationFullScreenEvents Interstitial;
    MediationFullScreenEvents Rewarded;
    MediationFullScreenEvents AppOpen;
    MediationAdViewEvents Banner;
    MediationAdViewEvents MRec;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the SDK; Initialized follows once it is up. Nothing starts while the device is offline.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;

    // A banner is created hidden and loads (and refreshes) by itself.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) = 0;

    // A medium rectangle (300 x 250 density-independent pixels) is created hidden and loads by itself.
    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    virtual void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) = 0;
    // At a point in density-independent pixels from the screen's top-left corner.
    virtual void UpdateMRecPosition(const std::string& adUnitId, float x, float y) = 0;

    // Screen pixels per density-independent pixel.
    virtual float GetScreenDensity() const = 0;
};

}  // namespace engine::ads
