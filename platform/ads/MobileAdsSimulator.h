#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdEnding.h"
#include "platform/ads/AdScheduler.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/ads/Reachability.h"

namespace engine::ads {

struct MobileAdsSimulatorConfig {
    // Names of the simulated account's ad units by identifier (others are named after their format).
    std::map<std::string, std::string> adUnits;
    bool onlyKnownUnits = false;  // refuse units not in `adUnits`
    double initializeLatency = 0.5;
    float screenDensity = 3.0f;
    int screenWidthPixels = 1080;  // the phone's portrait width
    double appOpenLifetime = 4 * 3600.0;
    ReachabilityProvider reachability;  // empty: the device's network state
    // Whether a registered native-ad object takes a tap, beyond being active (its collider, say).
    std::function<bool(const GameObject&)> clickTarget;
    AdUnitScript defaults;
};

// A deterministic second ad network. Loads answer by the scripts of their units; full-screen ads show
// once per load and close by the player's scripted action; banners refresh while visible; native ads
// count their impression once a registered object is active and take clicks through those objects.
// Every call and event goes to the trace under "mobile-ads" (units by name, never by identifier).
class MobileAdsSimulator final : public MobileAdsSdk {
  public:
    static constexpr std::string_view kSource = "mobile-ads";
    enum class NativeAsset { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };

    explicit MobileAdsSimulator(MobileAdsSimulatorConfig config = {});
    ~MobileAdsSimulator() override;
    MobileAdsSimulator(const MobileAdsSimulator&) = delete;
    MobileAdsSimulator& operator=(const MobileAdsSimulator&) = delete;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetRaiseAdEventsOnMainThread(bool enabled) override;
    void SetIosAppPauseOnBackground(bool pause) override;
    AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> onComplete) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<RewardedAd> onComplete) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       LoadCallback<AppOpenAd> onComplete) override;
    std::shared_ptr<AdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    // ---- scripting --------------------------------------------------------------------------------
    AdScriptBook& Scripts() { return scripts_; }
    void SetClickTarget(std::function<bool(const GameObject&)> test) {
        config_.clickTarget = std::move(test);
    }

    // ---- the player -------------------------------------------------------------------------------
    bool HasAdOnScreen() const;
    std::string AdOnScreen() const;
    bool CloseAdOnScreen();
    bool FinishAdOnScreen();
    bool ClickAdOnScreen();
    // Collapses every expanded collapsible banner; false when none was expanded.
    bool CollapseBanners();
    // Clicks the first visible, loaded banner of that unit name or identifier.
    bool ClickBanner(const std::string& selector);
    // Taps the given asset of the index-th live native ad that has registered objects (load order).
    // False when the tap does not reach the ad: object gone, inactive, or not a click target.
    bool ClickNativeAd(size_t index, NativeAsset asset = NativeAsset::Headline);

    // ---- inspection -------------------------------------------------------------------------------
    struct BannerState {
        std::string name;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool visible = false;
        bool loaded = false;
        bool collapsible = false;
        bool expanded = false;
        int loads = 0;
        int impressions = 0;
    };
    // The banner views not destroyed, in creation order.
    std::vector<BannerState> Banners() const;
    bool IsInitialized() const { return initialized_; }
    bool RaisesEventsOnMainThread() const { return mainThreadEvents_; }

    void Tick() { scheduler_.Tick(); }

  private:
    class FullScreenCore;
    class InterstitialImpl;
    class RewardedImpl;
    class AppOpenImpl;
    class BannerImpl;
    class LoaderImpl;
    class NativeImpl;
    enum class Format { Interstitial, Rewarded, AppOpen, Banner, Native };

    struct Session {
        std::shared_ptr<FullScreenAd> ad;
        FullScreenCore* core;
        AdEnding ending;
    };

    static std::string_view FormatName(Format format);
    std::string NameOf(Format format, const std::string& adUnitId);
    AdValue ValueOf(const AdUnitScript& script) const;
    ResponseInfo NewResponse(const AdUnitScript& script);
    std::optional<LoadAdError> LoadErrorOf(const LoadOutcome& outcome) const;

    template <class Impl, class Ad>
    void LoadFullScreen(Format format, std::string_view call, const std::string& adUnitId,
                        const AdRequest& request, LoadCallback<Ad> onComplete);
    void Show(std::shared_ptr<FullScreenAd> ad, FullScreenCore& core,
              std::function<void(const AdReward&)> onReward);

    void LoadBanner(const std::shared_ptr<BannerImpl>& banner, const AdRequest* request);
    void CompleteBannerLoad(const std::weak_ptr<BannerImpl>& weak, const LoadOutcome& outcome,
                            bool explicitLoad);
    void ShowBanner(const std::shared_ptr<BannerImpl>& banner);
    void HideBanner(BannerImpl& banner);
    void CountBannerImpression(const std::shared_ptr<BannerImpl>& banner);
    void Collapse(BannerImpl& banner);

    void LoadNative(const std::shared_ptr<LoaderImpl>& loader, const AdRequest& request);
    void RegisterNative(NativeImpl& ad, NativeAsset asset, GameObject& object);
    void CheckNativeImpression(const std::weak_ptr<NativeImpl>& weak);

    void TraceCall(std::string_view call, const std::string& unitName, std::string_view result,
                   nlohmann::json fields = nlohmann::json::object());
    void TraceEvent(Format format, std::string_view event, const std::string& unitName,
                    nlohmann::json fields = nlohmann::json::object());
    void TracePaid(Format format, const std::string& unitName, const AdValue& value,
                   const ResponseInfo& response);

    MobileAdsSimulatorConfig config_;
    AdScriptBook scripts_;
    AdUnitNames names_;
    AdScheduler scheduler_;
    // Ads and views hold a weak copy: calls on them after the simulator is gone do nothing.
    std::shared_ptr<MobileAdsSimulator*> alive_;
    bool initialized_ = false;
    bool mainThreadEvents_ = false;
    int responses_ = 0;
    std::optional<Session> session_;
    std::vector<std::weak_ptr<BannerImpl>> banners_;
    std::vector<std::weak_ptr<NativeImpl>> natives_;
};

}  // namespace engine::ads
