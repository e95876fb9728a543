#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/image/Texture2D.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

// A request for one ad, with the network's text extras (such as "collapsible" = "bottom").
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// A banner size in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;
    constexpr bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A paid impression: `value` in millionths of the currency unit.
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::int64_t value = 0;
    std::string currencyCode;
    PrecisionType precision = PrecisionType::Unknown;
};

// About the response that served an ad; ToString() is safe to log (it names no ad unit).
struct ResponseInfo {
    std::string responseId;
    std::string adSourceName;
    std::string ToString() const;
};

// Codes of AdError and LoadAdError.
namespace MobileAdsErrorCode {
inline constexpr int Internal = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdAlreadyUsed = 10;
inline constexpr int AdNotReady = 11;
inline constexpr int AnotherAdShowing = 12;
}  // namespace MobileAdsErrorCode

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return message; }
};

struct LoadAdError : AdError {
    ResponseInfo responseInfo;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool ready = false;  // false when started offline: loads fail until the network returns
};

// What every full-screen ad of the network offers. One show, in order: FullScreenContentOpened,
// ImpressionRecorded and Paid, Clicked, FullScreenContentClosed; or FullScreenContentFailed and
// nothing after. A rewarded ad's reward may come before or after the close.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    Event<const AdValue&> Paid;
    Event<> ImpressionRecorded;
    Event<> Clicked;
    Event<> FullScreenContentOpened;
    Event<> FullScreenContentClosed;
    Event<const AdError&> FullScreenContentFailed;

    // True from the load until the ad has been shown or destroyed: an ad shows once.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class AppOpenAd : public FullScreenAd {
  public:
    virtual void Show() = 0;
    // When the ad was loaded, in unscaled seconds since start. The network pays for an app-open ad
    // only within its lifetime from the load (four hours); a later show earns nothing.
    virtual double LoadTime() const = 0;
};

// A banner view: created hidden; a load fills it; refreshes by itself while visible.
class BannerView {
  public:
    virtual ~BannerView() = default;

    Event<> Loaded;
    Event<const LoadAdError&> LoadFailed;
    Event<const AdValue&> Paid;
    Event<> ImpressionRecorded;
    Event<> Clicked;
    Event<> FullScreenContentOpened;
    Event<> FullScreenContentClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    virtual AdSize GetSize() const = 0;
};

// A native ad: assets for the game's own layout. The network counts the impression and takes clicks
// through the scene objects registered for its assets.
class NativeAd {
  public:
    virtual ~NativeAd() = default;

    Event<const AdValue&> Paid;

    virtual TexturePtr GetIconTexture() const = 0;
    virtual TexturePtr GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    // False when the object is already gone.
    virtual bool RegisterIconImageGameObject(GameObject& object) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(GameObject& object) = 0;
    virtual bool RegisterHeadlineTextGameObject(GameObject& object) = 0;
    virtual bool RegisterCallToActionGameObject(GameObject& object) = 0;
    virtual bool RegisterAdvertiserTextGameObject(GameObject& object) = 0;
    virtual void Destroy() = 0;
};

// Loads native ads for one unit.
class AdLoader {
  public:
    virtual ~AdLoader() = default;

    Event<std::shared_ptr<NativeAd>> NativeAdLoaded;
    Event<const LoadAdError&> FailedToLoad;
    Event<> Clicked;
    Event<> ImpressionRecorded;

    virtual void LoadAd(const AdRequest& request) = 0;
};

// The second ad network's SDK. Every callback comes on the main thread, on a later frame than the
// call that caused it. A load completion gives an ad, or an error, or (rarely) neither.
class MobileAdsSdk {
  public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, const std::optional<LoadAdError>&)>;

    virtual ~MobileAdsSdk() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool enabled) = 0;
    virtual void SetIosAppPauseOnBackground(bool pause) = 0;

    // The anchored adaptive banner size for the current orientation; FullWidth: the screen's width.
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onComplete) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<RewardedAd> onComplete) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onComplete) = 0;

    virtual std::shared_ptr<AdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

}  // namespace engine::ads
