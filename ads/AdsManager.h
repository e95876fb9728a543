#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MediationSdk.h"
#include "platform/clock/TimeZone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace Game {
class GDPRScript;
}

// The mediated formats set up once the mediation SDK has started.
enum class TypeAds : int { Banner = 1, Inters = 2, Rewarded = 4, Mrec = 8 };
constexpr TypeAds operator|(TypeAds a, TypeAds b) {
    return static_cast<TypeAds>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeAds set, TypeAds flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// The one object through which the game asks for ads. It starts the mediation SDK once the consent
// step has ended, decides from remote switches, a capping clock and the stored remove-ads flag whether
// an interstitial or a rewarded ad is shown, reports every paid impression, and carries the app-open
// decisions and the mediated banner and medium rectangle. It lives on the shared services object.
class AdsManager : public engine::Component {
  public:
    static inline engine::Handle<AdsManager> Instance;
    // Offered; the game never raises it.
    static inline engine::Event<bool> OnPrepareShowLoopIntersAds;

    // Stored values of the key-value save store.
    static constexpr const char* kCountOpenGame = "CountOpenGame";
    static constexpr const char* kIsRemoveAds = "IsRemoveAds";
    static constexpr const char* kRateShown = "RateManager_IsCallShowRate";

    // ---- authored values -----------------------------------------------------------------------------
    TypeAds _typeAds = TypeAds::Banner | TypeAds::Inters | TypeAds::Rewarded | TypeAds::Mrec;
    bool _isShowBannerOnLoad = false;
    engine::ads::AdViewPosition _defaultBannerPosition = engine::ads::AdViewPosition::BottomCenter;
    engine::ads::AdViewPosition _defaultMRECPosition = engine::ads::AdViewPosition::Centered;
    engine::Handle<engine::GameObject> _panelIntersFake;
    engine::Handle<engine::GameObject> _btnCloseMrecFake;
    float _timeDelayShowBtnCloseIntersFake = 5;
    bool _isShowMRECWhenIntersFailed = false;
    bool _isUseAdmobIntersBackFill = false;  // not read by the game
    bool _isUseAdmobRewardBackFill = false;  // not read by the game
    engine::Handle<Game::GDPRScript> gdpr;
    engine::Handle<engine::GameObject> ignorUI;

    // ---- configuration (settings; never logged) ------------------------------------------------------
    std::string MaxSdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string AppOpenAdUnitID;
    // The medium rectangle's unit: the remote text MREC_AD_UNIT_ID, read at every use.
    std::string MrecAdUnitId() const;

    // ---- interstitials and rewarded ads --------------------------------------------------------------
    // Asks for an interstitial before a navigation. `actionDone` runs exactly once: before this returns
    // when no ad is shown, otherwise when the ad closes or fails to display. A request made while an
    // interstitial is on screen shows nothing more and runs its action when that ad ends.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping);
    // Asks for a rewarded ad before an unlock. `callBack` runs only when the reward is granted, at most
    // once per show; without a ready ad it never runs.
    void ShowRewarded(std::function<void()> callBack, const std::string& placement);

    bool IsInit() const { return _isInit; }
    float TimeCloseAds() const { return _timeCloseAds; }
    void SetTimeCloseAds(float value) { _timeCloseAds = value; }
    int CountOpenGame() const;
    void SetCountOpenGame(int value);

    // Starts the mediation SDK when the device has any network and the SDK is neither started nor on
    // its way up. Offline, it starts as soon as the network returns.
    void TryToReInit();
    // The consent step has ended: ads may load from now on.
    void OnConsentStepEnded();
    bool IsConsentStepDone() const { return consentDone_; }
    // Raised once, when the consent step ends.
    engine::Event<> OnConsentDone;
    // Whether the running game may request ads: the facade exists and the consent step has ended.
    static bool CanLoadAds();

    bool IsRemoveAds() const;
    void RemoveAds();
    void ResetRemoveAds();
    bool CheckInternet() const;
    void ShowMessage(const std::string& msg);

    void CloseIntersFake_OnClick();

    // ---- banner and medium rectangle -----------------------------------------------------------------
    void ShowBanner();
    void ShowBanner(engine::ads::AdViewPosition viewPosition);
    void HideBanner();
    void ShowMRec();
    void ShowMRec(engine::Vec2 pixelPosition);
    void ShowMRec(engine::ads::AdViewPosition viewPosition);
    void HideMRec();
    engine::Vec2 GetMRecPixelSize() const;
    bool IsMrecLoaded() const { return _isMrecLoaded; }
    bool IsMrecShow = false;

    // ---- app-open ads --------------------------------------------------------------------------------
    // With `isFirstTime`, asks for the app-open ad when the game has been opened before (the counter of
    // first frames is above 0); otherwise when the app-open capping time has passed since the last one
    // closed. The second network shows only a loaded, unexpired ad.
    void ShowAOA(bool isFirstTime);
    bool IsCanShowAOA() const;
    bool AnyShowedRate() const;
    engine::UtcTime TimeCloseAOA{};

    // The mediated app-open ad: offered, not wired by the game.
    void InitializeAppOpen();
    void ShowAppOpen();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    enum class Format { Inters, Rewarded };

    void OnSdkInitialized(const engine::ads::MediationSdkConfiguration& configuration);
    void LoadAdmobAds();

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    // One pending load per format: a new schedule replaces the one waiting, and a load asked for
    // directly drops it.
    void LoadLater(Format format, float seconds);
    engine::Routine LoadLater_IE(Format format, float seconds);
    void DropPendingLoad(Format format);
    float RetryDelay(int attempt) const;

    void OnInterstitialLoaded(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const engine::ads::MediationErrorInfo& error);
    void OnInterstitialDisplayed(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& adUnitId,
                                     const engine::ads::MediationErrorInfo& error,
                                     const engine::ads::MediationAdInfo& info);
    void OnInterstitialHidden(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void EndInterstitial(bool closed);

    void OnRewardedLoaded(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const engine::ads::MediationErrorInfo& error);
    void OnRewardedDisplayed(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnRewardedDisplayFailed(const std::string& adUnitId, const engine::ads::MediationErrorInfo& error,
                                 const engine::ads::MediationAdInfo& info);
    void OnRewardedClicked(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnRewardedHidden(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnRewardedReceived(const std::string& adUnitId, const engine::ads::MediationReward& reward,
                            const engine::ads::MediationAdInfo& info);

    void InitializeBannerAds();
    void LoadBanner();
    void InitializeMRecAds();
    void LoadMREC();
    void OnMRecLoaded(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);
    void OnMRecLoadFailed(const std::string& adUnitId, const engine::ads::MediationErrorInfo& error);

    void OnAdRevenuePaidEvent(const std::string& adUnitId,
                              const engine::ads::MediationAdInfo& impressionData);
    void OnAdHiddenEvent(const std::string& adUnitId, const engine::ads::MediationAdInfo& info);

    void ShowIntersFake();
    engine::Routine IE_ShowIntersFake();

    engine::Routine WaitForNetwork_IE();
    // An ad funnel pair: the attribution event "af_" + name, then the analytics ad event `name`.
    void SendAdEvent(const std::string& name, const std::string& placement) const;

    template <class... Args>
    void Listen(engine::Event<Args...>& event, void (AdsManager::*handler)(Args...));

    std::function<void()> _callBackInters;
    std::function<void()> _callBackReward;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    engine::UtcTime _timeStartPause{};
    float _timeCloseAds = -999;
    bool _isCanShowAOAWhenBackToGame = false;
    bool _isMrecLoaded = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    bool _isInit = false;

    bool interstitialOnScreen_ = false;
    bool sdkStartRequested_ = false;
    bool consentDone_ = false;
    bool admobLoadsWaiting_ = false;
    engine::RoutineHandle intersLoadLater_;
    engine::RoutineHandle rewardedLoadLater_;
    engine::RoutineHandle networkWatch_;
    engine::RoutineHandle intersFake_;
    engine::Event<const engine::ads::MediationSdkConfiguration&>::Subscription initialized_;
    engine::Event<>::Subscription fetchDone_;
    std::vector<std::shared_ptr<void>> sdkSubscriptions_;
};
