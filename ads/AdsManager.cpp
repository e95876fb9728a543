/*
 * Runs the mediated ads from consent to revenue reports. Start launches the consent step; once
 * OnConsentStepEnded has set consentDone_, direct-network loads may go out, and TryToReInit starts
 * the mediation SDK, whose Initialized event leads to OnSdkInitialized, where handlers are
 * subscribed and first loads arranged. A show request passes its gates and parks the caller's
 * callback, which a later SDK event runs or drops. _timeCloseAds carries the interstitial capping,
 * TimeCloseAOA that of app-open ads, and _isCanShowAOAWhenBackToGame holds app-open ads back while
 * another full-screen ad is up.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "ads/AdsRemote.h"
#include "ads/GDPRScript.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ads/AdServices.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/clock/LocalClock.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Screen.h"

using engine::Log;
using engine::Routine;
using engine::ads::AdViewPosition;
using engine::ads::MediationAdInfo;
using engine::ads::MediationErrorInfo;

namespace {

// Looked up at each use and null when no services are current. The Initialize methods for
// interstitial, rewarded and medium rectangle ads dereference it untested, because
// OnSdkInitialized checks it just before calling them.
engine::ads::MediationSdk* Mediation() {
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    return services ? &services->Mediation() : nullptr;
}

// Unscaled, so the capping time keeps running while ShowIntersFake has set the time scale to 0.
float Now() {
    return static_cast<float>(engine::Time::UnscaledTime());
}

engine::UtcTime UtcNow() {
    return engine::LocalClock::Current()->NowUtc();
}

// From 10:00:00 to 10:00:30 gives 30. The result is negative when `to` is the earlier moment, for
// example after the clock was set back.
double SecondsBetween(engine::UtcTime from, engine::UtcTime to) {
    return std::chrono::duration<double>(to - from).count();
}

// The revenue as text for the attribution call: the shortest form that reads back to the same value,
// with a decimal point whatever the device's language.
std::string RevenueText(double value) {
    // to_chars ignores the locale and writes no terminator, so the string is built from the two
    // ends: 0.0125 gives "0.0125".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

template <class... Args>
void AdsManager::Listen(engine::Event<Args...>& event, void (AdsManager::*handler)(Args...)) {
    using Subscription = typename engine::Event<Args...>::Subscription;
    // The subscription type differs with the event's signature, yet one list keeps them all alive
    // until OnDestroy clears it. The handler is reached through a handle, so an event that arrives
    // after the component is gone does nothing.
    sdkSubscriptions_.push_back(std::make_shared<Subscription>(
        event.SubscribeScoped([self = HandleAs<AdsManager>(), handler](Args... args) {
            if (AdsManager* ads = self.get()) (ads->*handler)(args...);
        })));
}

// ---- bringing the facade up ---------------------------------------------------------------------------

void AdsManager::Awake() {
    // The SDK is not started here: that waits for the consent step.
    Instance = HandleAs<AdsManager>();
    engine::ads::MediationSdk* sdk = Mediation();
    if (!sdk) {
        Log::Error("AdsManager: no mediation SDK is installed");
        return;
    }
    // Subscribed here, before Start can lead to InitializeSdk, so the event cannot be missed. The
    // user id and the key below are likewise set ahead of that start.
    initialized_ = sdk->Initialized.SubscribeScoped(
        [self = HandleAs<AdsManager>()](const engine::ads::MediationSdkConfiguration& configuration) {
            if (self) self->OnSdkInitialized(configuration);
        });
    if (const auto attribution = engine::AttributionSdk::Current()) sdk->SetUserId(attribution->DeviceId());
    sdk->SetSdkKey(MaxSdkKey);
}

void AdsManager::Start() {
    if (gdpr) {
        gdpr->CallGDPR();
    } else {
        // Consent never blocks the game.
        Log::Error("AdsManager: no consent step is set; ads start without it");
        // Comes first, so CanLoadAds is already true when the mediation SDK is asked to start.
        OnConsentStepEnded();
        TryToReInit();
    }
    // Lies far enough back for the first interstitial to pass: with a capping of 30 the test is
    // Now() >= -969. A capping above 999 would still hold the first one back, as 1200 asks for
    // Now() >= 201.
    _timeCloseAds = -999;
    // Counts one more opening at each Start. On a fresh save the count is 0 before this line and 1
    // after it, which is what ShowAOA(true) tests.
    SetCountOpenGame(CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
    fetchDone_ = RemoteConfigControl::OnFetchDone.SubscribeScoped([self = HandleAs<AdsManager>()] {
        if (self) self->LoadAdmobAds();
    });
}

void AdsManager::OnDestroy() {
    fetchDone_.Reset();
    sdkSubscriptions_.clear();
    initialized_.Reset();
}

void AdsManager::OnConsentStepEnded() {
    // The end of consent may be reported more than once; only the first report starts the waiting
    // loads and raises OnConsentDone.
    if (consentDone_) return;
    // Set before LoadAdmobAds, which would otherwise mark the loads as waiting again and return.
    consentDone_ = true;
    // The remote fetch may have completed while the consent step ran; its loads come now.
    if (std::exchange(admobLoadsWaiting_, false)) LoadAdmobAds();
    OnConsentDone.Raise();
}

// Static, so the direct-network managers can ask without holding the facade. With no facade the
// answer is false and they load nothing.
bool AdsManager::CanLoadAds() {
    const auto ads = Instance;
    return ads && ads->consentDone_;
}

void AdsManager::TryToReInit() {
    if (!CheckInternet()) {
        // Offline: the start follows as soon as the network returns, without waiting for another caller.
        if (!_isInit && !networkWatch_) networkWatch_ = StartCoroutine(WaitForNetwork_IE());
        return;
    }
    engine::ads::MediationSdk* sdk = Mediation();
    // Either flag means there is nothing left to start: IsInitialized is the SDK's own state,
    // while _isInit says that the formats here are already set up.
    if (!sdk || sdk->IsInitialized() || _isInit) return;
    // Asked again while the SDK is on its way up (the consent end and the no-internet panel both ask):
    // it is started once.
    if (sdkStartRequested_) return;
    sdkStartRequested_ = true;
    sdk->InitializeSdk();
}

Routine AdsManager::WaitForNetwork_IE() {
    co_await engine::WaitUntil([this] { return CheckInternet(); });
    // Cleared before the call below, because TryToReInit starts a new watch only when this handle
    // is empty. If the network drops again in between, the wait can begin anew.
    networkWatch_ = {};
    TryToReInit();
}

void AdsManager::LoadAdmobAds() {
    if (!consentDone_) {
        // A single flag, so several fetches completed before consent lead to one round of loads.
        admobLoadsWaiting_ = true;
        return;
    }
    // The app-open ad is loaded only if it could be shown at this moment, which leaves out a
    // player who has removed ads.
    if (IsCanShowAOA()) {
        if (const auto aoa = AdmobAOAManager::I) aoa->LoadAd();
    }
    if (const auto admob = AdmobManager::Instance) {
        admob->LoadBanner();
        admob->LoadInterstitial();
    }
}

void AdsManager::OnSdkInitialized(const engine::ads::MediationSdkConfiguration&) {
    // The formats are set up once, however often the SDK reports itself up.
    if (_isInit) return;
    engine::ads::MediationSdk* sdk = Mediation();
    if (!sdk) return;
    Log::Info("MAX SDK Initialized");
    _isInit = true;
    if (const auto appsFlyer = AppsFlyerManager::Instance) appsFlyer->Init();
    if (const auto attribution = engine::AttributionSdk::Current()) attribution->StartAdRevenue();
    // One handler serves the revenue events of all five formats, whichever of them _typeAds turns
    // on below.
    Listen(sdk->Interstitial.RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    Listen(sdk->Rewarded.RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    Listen(sdk->Banner.RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    Listen(sdk->MRec.RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    Listen(sdk->AppOpen.RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    // The flags are tested one by one, so _typeAds may combine any of the formats.
    if (HasFlag(_typeAds, TypeAds::Inters)) InitializeInterstitialAds();
    if (HasFlag(_typeAds, TypeAds::Rewarded)) InitializeRewardedAds();
    if (HasFlag(_typeAds, TypeAds::Banner)) InitializeBannerAds();
    if (HasFlag(_typeAds, TypeAds::Mrec)) InitializeMRecAds();
}

// ---- loads and retries --------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    engine::ads::MediationSdk& sdk = *Mediation();
    // Handlers are in place before the first load, so its answer finds them.
    Listen(sdk.Interstitial.Loaded, &AdsManager::OnInterstitialLoaded);
    Listen(sdk.Interstitial.LoadFailed, &AdsManager::OnInterstitialLoadFailed);
    Listen(sdk.Interstitial.Displayed, &AdsManager::OnInterstitialDisplayed);
    Listen(sdk.Interstitial.DisplayFailed, &AdsManager::OnInterstitialDisplayFailed);
    Listen(sdk.Interstitial.Hidden, &AdsManager::OnInterstitialHidden);
    // Clicks change nothing.
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    // A direct load takes the place of a scheduled one, which would otherwise send a second
    // request later.
    DropPendingLoad(Format::Inters);
    Log::Info("Load Full Ads");
    engine::ads::MediationSdk* sdk = Mediation();
    if (!sdk || !sdk->IsInitialized()) return;
    // An ad that is ready is kept; asking again would gain nothing.
    if (sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    sdk->LoadInterstitial(InterstitialAdUnitId);
}

void AdsManager::InitializeRewardedAds() {
    engine::ads::MediationSdk& sdk = *Mediation();
    Listen(sdk.Rewarded.Loaded, &AdsManager::OnRewardedLoaded);
    Listen(sdk.Rewarded.LoadFailed, &AdsManager::OnRewardedLoadFailed);
    Listen(sdk.Rewarded.Displayed, &AdsManager::OnRewardedDisplayed);
    Listen(sdk.Rewarded.DisplayFailed, &AdsManager::OnRewardedDisplayFailed);
    Listen(sdk.Rewarded.Clicked, &AdsManager::OnRewardedClicked);
    Listen(sdk.Rewarded.Hidden, &AdsManager::OnRewardedHidden);
    Listen(sdk.Rewarded.RewardReceived, &AdsManager::OnRewardedReceived);
    // Interstitials are requested at once, while rewarded ads, the banner and the medium rectangle
    // each follow half a second later.
    LoadLater(Format::Rewarded, 0.5f);
}

void AdsManager::LoadRewardedAd() {
    DropPendingLoad(Format::Rewarded);
    engine::ads::MediationSdk* sdk = Mediation();
    if (sdk && sdk->IsInitialized()) sdk->LoadRewardedAd(RewardedAdUnitId);
}

void AdsManager::LoadLater(Format format, float seconds) {
    // A reference to the format's own handle, so each format has at most one load pending and the
    // newest schedule wins. If a retry is due in 64 seconds and an ad then closes, the load comes
    // after 0.5 seconds instead.
    engine::RoutineHandle& pending = format == Format::Inters ? intersLoadLater_ : rewardedLoadLater_;
    if (pending) StopCoroutine(pending);
    pending = StartCoroutine(LoadLater_IE(format, seconds));
}

Routine AdsManager::LoadLater_IE(Format format, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Forget this routine before the load, which drops whatever is pending.
    (format == Format::Inters ? intersLoadLater_ : rewardedLoadLater_) = {};
    if (format == Format::Inters)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

void AdsManager::DropPendingLoad(Format format) {
    engine::RoutineHandle& pending = format == Format::Inters ? intersLoadLater_ : rewardedLoadLater_;
    if (pending) StopCoroutine(pending);
    pending = {};
}

float AdsManager::RetryDelay(int attempt) const {
    // Two to the power of the attempt, which the failure handlers raise before asking: the waits
    // are 2, 4, 8, 16, 32 and 64 seconds and then stay at 64. A successful load sets the attempt
    // back to 0.
    return static_cast<float>(std::ldexp(1.0, std::min(6, attempt)));
}

// ---- interstitials ------------------------------------------------------------------------------------

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping) {
    // A switch missing from the remote values counts as off. The action then runs at once, with no
    // event sent and no state changed.
    if (!AdsRemote::Bool(EnumRemoteVarible::inter_ad_on_off, false)) {
        Run(actionDone);
        return;
    }
    // No second ad can come while one is on screen; this request ends with that one.
    if (interstitialOnScreen_) {
        // The old callback is moved into the new one before the assignment, so requests A and B
        // made during one ad run as A, then B, when it ends. The later request sends no events,
        // and the placement stays that of the ad on screen.
        _callBackInters = [first = std::move(_callBackInters), later = std::move(actionDone)] {
            Run(first);
            Run(later);
        };
        return;
    }
    // Kept in a member because OnInterstitialDisplayed reports it later, when the caller's
    // argument is gone.
    _intersPlacement = placement;
    SendAdEvent("inters_call_show", _intersPlacement);
    // Lowered before the show, because the ad may pause the game and the return from it would
    // otherwise bring up an app-open ad. Each way out below that shows no ad raises it again, and
    // EndInterstitial does so after one that was started.
    _isCanShowAOAWhenBackToGame = false;
    const float capping = static_cast<float>(AdsRemote::Number(EnumRemoteVarible::inter_ad_capping_time, 0));
    // With the last ad closed at 100 and a capping of 30, a request at 120 is refused and one at
    // 130 passes. ignoreCapping lifts only this time limit; a player who has removed ads still
    // sees none.
    const bool passes = ignoreCapping || Now() >= _timeCloseAds + capping;
    if (!passes || IsRemoveAds()) {
        _isCanShowAOAWhenBackToGame = true;
        Run(actionDone);
        return;
    }
    SendAdEvent("inters_passed_capping_time", _intersPlacement);
    engine::ads::MediationSdk* sdk = Mediation();
    if (sdk && sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        if (ignorUI) ignorUI->SetActive(true);
        SendAdEvent("inters_available", _intersPlacement);
        Log::Info("ad ready, show ad");
        // Callback and flag are stored before the SDK call, so a failure reported inside it still
        // finds the action to run.
        _callBackInters = std::move(actionDone);
        interstitialOnScreen_ = true;
        sdk->ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    // Asked for the sake of a later request; this one goes on without an ad.
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    Run(actionDone);
    // Comes after the action, which therefore does not wait for the panel to be closed.
    if (_isShowMRECWhenIntersFailed) ShowIntersFake();
}

void AdsManager::OnInterstitialLoaded(const std::string&, const MediationAdInfo&) {
    _interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string&, const MediationErrorInfo&) {
    // Raised before the delay is worked out, so the first failure waits 2 seconds and not 1.
    ++_interstitialRetryAttempt;
    LoadLater(Format::Inters, RetryDelay(_interstitialRetryAttempt));
}

void AdsManager::OnInterstitialDisplayed(const std::string&, const MediationAdInfo&) {
    SendAdEvent("inters_displayed", _intersPlacement);
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, const MediationErrorInfo&,
                                             const MediationAdInfo&) {
    EndInterstitial(false);
}

void AdsManager::OnInterstitialHidden(const std::string&, const MediationAdInfo&) {
    EndInterstitial(true);
}

void AdsManager::EndInterstitial(bool closed) {
    // The callback is taken out and the on-screen flag lowered before the action runs. An action
    // that asks for another interstitial is then treated as a new request and is not chained to
    // the one that has just ended.
    const std::function<void()> done = std::exchange(_callBackInters, {});
    interstitialOnScreen_ = false;
    if (ignorUI) ignorUI->SetActive(false);
    // Only an ad that was shown and closed restarts the capping. After a failed display the next
    // request is measured from the earlier close.
    if (closed) _timeCloseAds = Now();
    _isCanShowAOAWhenBackToGame = true;
    LoadLater(Format::Inters, 0.5f);
    // Last, so that an action asking for the next ad finds the capping clock already stamped.
    Run(done);
}

// ---- rewarded ads -------------------------------------------------------------------------------------

void AdsManager::ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    // Neither the capping time nor the remove-ads flag is asked here: the player chose this ad for
    // its reward.
    _rewardPlacement = placement;
    _isCanShowAOAWhenBackToGame = false;
    SendAdEvent("rewarded_call_show", _rewardPlacement);
    engine::ads::MediationSdk* sdk = Mediation();
    if (sdk && sdk->IsRewardedAdReady(RewardedAdUnitId)) {
        SendAdEvent("rewarded_available", _rewardPlacement);
        // Stored before the SDK call, since the reward, the close and a failure arrive as separate
        // events that reach it only through this member.
        _callBackReward = std::move(callBack);
        sdk->ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    // The callback is dropped without running, since no reward can come. Loading is left to the
    // schedule kept by the close and failure handlers.
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedReceived(const std::string&, const engine::ads::MediationReward&,
                                    const MediationAdInfo&) {
    // Taken before it runs, so a repeated reward report of the same show grants nothing more.
    Run(std::exchange(_callBackReward, {}));
    _isCanShowAOAWhenBackToGame = true;
    SendAdEvent("rewarded_ad_completed", _rewardPlacement);
}

void AdsManager::OnRewardedDisplayed(const std::string&, const MediationAdInfo&) {
    SendAdEvent("rewarded_ad_displayed", _rewardPlacement);
}

void AdsManager::OnRewardedHidden(const std::string&, const MediationAdInfo&) {
    // A rewarded ad resets the interstitial capping too. The reward may still follow the close.
    _timeCloseAds = Now();
    // The reward callback is deliberately left alone here; clearing it would lose a reward
    // reported after the close.
    LoadLater(Format::Rewarded, 0.5f);
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedDisplayFailed(const std::string&, const MediationErrorInfo&,
                                         const MediationAdInfo&) {
    // No reward comes for a show that never displayed.
    _callBackReward = {};
    LoadLater(Format::Rewarded, 0.5f);
    _isCanShowAOAWhenBackToGame = true;
}

void AdsManager::OnRewardedClicked(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad clicked");
}

void AdsManager::OnRewardedLoaded(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad loaded");
    _rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const MediationErrorInfo&) {
    ++_rewardedRetryAttempt;
    LoadLater(Format::Rewarded, RetryDelay(_rewardedRetryAttempt));
}

// ---- the fake interstitial ----------------------------------------------------------------------------

void AdsManager::ShowIntersFake() {
    // Without a loaded medium rectangle the game would be frozen behind a panel with no ad in it.
    if (!_isMrecLoaded) return;
    // Game time stands still until CloseIntersFake_OnClick sets the scale back to 1.
    engine::Time::SetTimeScale(0);
    // Stamped here and again on closing, so the capping in the end counts from the close, as it
    // does for a real interstitial.
    _timeCloseAds = Now();
    if (intersFake_) StopCoroutine(intersFake_);
    intersFake_ = StartCoroutine(IE_ShowIntersFake());
}

Routine AdsManager::IE_ShowIntersFake() {
    // Hidden at the start of each run, because the previous run leaves the button active.
    if (_btnCloseMrecFake) _btnCloseMrecFake->SetActive(false);
    if (_panelIntersFake) _panelIntersFake->SetActive(true);
    if (engine::ads::MediationSdk* sdk = Mediation()) {
        sdk->UpdateMRecPosition(MrecAdUnitId(), AdViewPosition::Centered);
        // Goes straight to the SDK: ShowMRec would also test mrec_ad_on_off and raise IsMrecShow.
        sdk->ShowMRec(MrecAdUnitId());
    }
    // Real time: game time stands still while the panel is up.
    co_await engine::WaitForSecondsRealtime{_timeDelayShowBtnCloseIntersFake};
    if (_btnCloseMrecFake) _btnCloseMrecFake->SetActive(true);
}

void AdsManager::CloseIntersFake_OnClick() {
    // Ends a wait that is still running, so the close button is not switched on after the panel
    // has gone.
    if (intersFake_) StopCoroutine(intersFake_);
    engine::Time::SetTimeScale(1);
    HideMRec();
    if (_panelIntersFake) _panelIntersFake->SetActive(false);
    _timeCloseAds = Now();
}

// ---- banner and medium rectangle ----------------------------------------------------------------------

std::string AdsManager::MrecAdUnitId() const {
    return AdsRemote::Text(EnumRemoteVarible::MREC_AD_UNIT_ID);
}

void AdsManager::InitializeBannerAds() {
    // The banner's own events need no handling.
    Invoke([this] { LoadBanner(); }, 0.5f);
}

void AdsManager::LoadBanner() {
    engine::ads::MediationSdk* sdk = Mediation();
    if (!sdk) return;
    // 1.-4.
    sdk->CreateBanner(BannerAdUnitId, _defaultBannerPosition);
    // These settings address the banner by its unit id, so they follow its creation, and they come
    // before the first show.
    sdk->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    sdk->SetBannerBackgroundColor(BannerAdUnitId, engine::Color{1, 1, 1, 1});
    sdk->SetBannerWidth(BannerAdUnitId, static_cast<float>(engine::Screen::width()));
    // Goes through ShowBanner, so a player who has removed ads or a banner switched off remotely
    // still gets none.
    if (_isShowBannerOnLoad) ShowBanner(_defaultBannerPosition);
}

void AdsManager::InitializeMRecAds() {
    engine::ads::MediationSdk& sdk = *Mediation();
    // Subscribed before the delayed LoadMREC, because OnMRecLoaded sets the flag ShowIntersFake
    // depends on.
    Listen(sdk.MRec.Loaded, &AdsManager::OnMRecLoaded);
    Listen(sdk.MRec.LoadFailed, &AdsManager::OnMRecLoadFailed);
    Invoke([this] { LoadMREC(); }, 0.5f);
}

void AdsManager::LoadMREC() {
    Log::Info("Mrec init");
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->CreateMRec(MrecAdUnitId(), _defaultMRECPosition);
}

void AdsManager::OnMRecLoaded(const std::string&, const MediationAdInfo&) {
    // A later failed load does not lower this flag: OnMRecLoadFailed only logs.
    _isMrecLoaded = true;
    Log::Info("Mrec load success");
}

void AdsManager::OnMRecLoadFailed(const std::string&, const MediationErrorInfo& error) {
    Log::Error("Mrec load faild : " + error.message);
}

void AdsManager::ShowBanner() {
    if (IsRemoveAds()) return;
    if (!AdsRemote::Bool(EnumRemoteVarible::banner_ad_on_off, false)) return;
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->ShowBanner(BannerAdUnitId);
}

void AdsManager::ShowBanner(AdViewPosition viewPosition) {
    // The position changes before ShowBanner() makes its checks, so it also moves a banner that
    // stays hidden.
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->UpdateBannerPosition(BannerAdUnitId, viewPosition);
    ShowBanner();
}

void AdsManager::HideBanner() {
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->HideBanner(BannerAdUnitId);
}

void AdsManager::ShowMRec() {
    if (IsRemoveAds()) return;
    if (!AdsRemote::Bool(EnumRemoteVarible::mrec_ad_on_off, false)) return;
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->ShowMRec(MrecAdUnitId());
    IsMrecShow = true;
}

void AdsManager::ShowMRec(engine::Vec2 pixelPosition) {
    if (engine::ads::MediationSdk* sdk = Mediation()) {
        const float density = sdk->GetScreenDensity();
        // Pixels are divided by the density to get the units the SDK expects: (300, 600) at
        // density 3 becomes (100, 200). With a density of 0 the division is skipped and the
        // position stays as it was.
        if (density > 0)
            sdk->UpdateMRecPosition(MrecAdUnitId(), pixelPosition.x / density, pixelPosition.y / density);
    }
    ShowMRec();
}

void AdsManager::ShowMRec(AdViewPosition viewPosition) {
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->UpdateMRecPosition(MrecAdUnitId(), viewPosition);
    ShowMRec();
}

void AdsManager::HideMRec() {
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->HideMRec(MrecAdUnitId());
    IsMrecShow = false;
}

engine::Vec2 AdsManager::GetMRecPixelSize() const {
    const engine::ads::MediationSdk* sdk = Mediation();
    // The rectangle is 300 by 250 in density-independent units, so 900 by 750 pixels at density 3.
    // Without an SDK the density counts as 1.
    const float density = sdk ? sdk->GetScreenDensity() : 1.0f;
    return {300 * density, 250 * density};
}

// ---- revenue ------------------------------------------------------------------------------------------

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& impressionData) {
    const double revenue = impressionData.revenue;
    // A failing analytics call must not take the ad callback down with it.
    try {
        if (const auto analytics = engine::AnalyticsService::Current()) {
            analytics->LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                  {"ad_source", impressionData.networkName},
                                                  {"ad_unit_name", impressionData.adUnitIdentifier},
                                                  {"ad_format", impressionData.adFormat},
                                                  {"placement", impressionData.placement},
                                                  {"value", revenue},
                                                  {"currency", "USD"}});
        }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    // Stands outside the try block, so the attribution report goes out even after the analytics
    // call has thrown.
    if (const auto attribution = engine::AttributionSdk::Current()) {
        engine::AdRevenue report;
        report.monetizationNetwork = impressionData.networkName;
        report.mediationNetwork = engine::MediationNetwork::AppLovinMax;
        report.revenue = revenue;
        report.currency = "USD";
        // The amount goes in here as text, through RevenueText, while the analytics event above
        // takes it as a number.
        report.additionalParameters = {{"ad_platform", "AppLovin"},
                                       {"ad_source", impressionData.networkName},
                                       {"ad_unit_name", impressionData.adUnitIdentifier},
                                       {"ad_format", impressionData.adFormat},
                                       {"placement", impressionData.placement},
                                       {"value", RevenueText(revenue)},
                                       {"currency", "USD"}};
        attribution->LogAdRevenue(report);
    }
}

void AdsManager::SendAdEvent(const std::string& name, const std::string& placement) const {
    // "inters_displayed" reaches attribution as "af_inters_displayed" without parameters, while
    // the analytics manager gets the plain name together with the placement.
    if (const auto attribution = engine::AttributionSdk::Current()) attribution->SendEvent("af_" + name, {});
    if (const auto analytics = AnalyticsManager::Instance) analytics->LogAdsEvent(name, placement, "");
}

// ---- stored flags and small offers --------------------------------------------------------------------

int AdsManager::CountOpenGame() const {
    // Reads 0 when nothing has been saved. Load and Save both use std::int32_t, so they agree on
    // the stored type.
    return engine::SaveStore::Shared().Load<std::int32_t>(kCountOpenGame, 0);
}

void AdsManager::SetCountOpenGame(int value) {
    engine::SaveStore::Shared().Save(kCountOpenGame, static_cast<std::int32_t>(value));
}

bool AdsManager::IsRemoveAds() const {
    return engine::SaveStore::Shared().Load<bool>(kIsRemoveAds, false);
}

void AdsManager::RemoveAds() {
    // Only saves the flag; the checks read it from the store again at each request, so no restart
    // is needed.
    engine::SaveStore::Shared().Save(kIsRemoveAds, true);
}

void AdsManager::ResetRemoveAds() {
    engine::SaveStore::Shared().Save(kIsRemoveAds, false);
}

bool AdsManager::CheckInternet() const {
    return engine::Network::IsReachable();
}

void AdsManager::ShowMessage(const std::string& msg) {
    // The desktop has no toast: the text goes to the log and the trace.
    Log::Info("Toast: " + msg);
    engine::Trace::Record("device", "toast", {{"text", msg}});
}

// ---- app-open ads -------------------------------------------------------------------------------------

void AdsManager::ShowAOA(bool isFirstTime) {
    if (isFirstTime) {
        // The first-time path looks only at the count of openings and skips the capping.
        if (CountOpenGame() <= 0) return;
    } else {
        const double capping = AdsRemote::Number(EnumRemoteVarible::open_ad_capping_time, 0);
        // With a capping of 30 and the last app-open ad closed at 10:00:00, a call at 10:00:20
        // shows nothing and one at 10:00:30 goes on.
        if (SecondsBetween(TimeCloseAOA, UtcNow()) < capping) return;
    }
    if (const auto aoa = AdmobAOAManager::I) aoa->ShowAd();
}

// All three must hold: the remote switch, ads not removed, and no interstitial or rewarded show in
// progress.
bool AdsManager::IsCanShowAOA() const {
    return AdsRemote::Bool(EnumRemoteVarible::open_ad_on_off, false) && !IsRemoveAds() &&
           _isCanShowAOAWhenBackToGame;
}

bool AdsManager::AnyShowedRate() const {
    return engine::SaveStore::Shared().Load<std::int32_t>(kRateShown, 0) != 0;
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The pause call only stamps the time; the resume call measures from it.
        _timeStartPause = UtcNow();
        return;
    }
    const double pauseToShow = AdsRemote::Number(EnumRemoteVarible::time_pause_to_show_AOA, 0);
    // With a threshold of 10, a return after 5 seconds shows nothing, while one after 10 goes on
    // to ShowAOA, which applies its own capping as well.
    if (IsCanShowAOA() && SecondsBetween(_timeStartPause, UtcNow()) >= pauseToShow) ShowAOA(false);
}

void AdsManager::InitializeAppOpen() {
    if (engine::ads::MediationSdk* sdk = Mediation())
        Listen(sdk->AppOpen.Hidden, &AdsManager::OnAdHiddenEvent);
}

void AdsManager::OnAdHiddenEvent(const std::string&, const MediationAdInfo&) {
    if (engine::ads::MediationSdk* sdk = Mediation()) sdk->LoadAppOpenAd(AppOpenAdUnitID);
    // The same stamp the direct network's app-open ad sets on closing, so both count towards one
    // capping.
    TimeCloseAOA = UtcNow();
}

void AdsManager::ShowAppOpen() {
    engine::ads::MediationSdk* sdk = Mediation();
    if (!sdk) return;
    // A call that finds no ad ready shows nothing and asks for a load, so that a later call can
    // show it.
    if (sdk->IsAppOpenAdReady(AppOpenAdUnitID))
        sdk->ShowAppOpenAd(AppOpenAdUnitID);
    else
        sdk->LoadAppOpenAd(AppOpenAdUnitID);
}
