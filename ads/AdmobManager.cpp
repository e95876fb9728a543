/*
 * Drives three direct ad formats through one pattern: a load passes the consent and SDK checks,
 * the SDK answers in a callback, and the object received is kept in a member until it is shown,
 * replaced or destroyed. The banner reuses its view between loads and retries by itself after a
 * failure, while the interstitial and rewarded ads wait for the next load call. Caller callbacks
 * are parked in members or in the reward handler until the matching SDK event arrives. All SDK
 * callbacks that touch this component go through a handle, since they may arrive after it is gone.
 */
#include "ads/AdmobManager.h"

#include <charconv>
#include <optional>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsRemote.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/Log.h"

using engine::Log;
using engine::ads::AdRequest;
using engine::ads::AdValue;
using engine::ads::LoadAdError;

namespace {

// Null when no AdServices is current. Callers test the result, except CreateBannerView, which
// relies on the test LoadBanner has just made.
engine::ads::MobileAdsSdk* MobileAds() {
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    return services ? &services->MobileAds() : nullptr;
}

// "{0} {1}" of a paid value: the whole number the SDK reports, then the currency code.
std::string Paid(const AdValue& value) {
    return std::to_string(value.value) + " " + value.currencyCode;
}

// Shortest text that reads back to the same value, so 1.0 gives "1" and 2.5 gives "2.5". to_chars
// writes no terminator, hence the string is built from the two ends.
std::string Number(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Calling an empty std::function throws, and callers may pass or keep none.
void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void AdmobManager::Awake() {
    Instance = HandleAs<AdmobManager>();
    // The SDK starts before the consent step runs; its completion is of no interest.
    if (engine::ads::MobileAdsSdk* sdk = MobileAds())
        sdk->Initialize([](const engine::ads::InitializationStatus&) {});
    else
        Log::Error("AdmobManager: no mobile ads SDK is installed");
}

std::string AdmobManager::InterstitialAdUnitId() const {
    return AdsRemote::Text(EnumRemoteVarible::ADMOD_INTER_AD_UNIT_ID);
}

// ---- the collapsible banner ---------------------------------------------------------------------------

void AdmobManager::LoadBanner() {
    // bannerLoading is raised below and lowered by the loaded or failed event or by DestroyBanner,
    // so a second call during a load does nothing.
    if (!AdsRemote::Bool(EnumRemoteVarible::collap_ad_on_off, false) || bannerLoading) return;
    // Tested before CancelInvoke, so a call refused here leaves a scheduled retry in place.
    if (!AdsManager::CanLoadAds() || !MobileAds()) return;
    // The pending retry, if any.
    CancelInvoke();
    // The view is made once and reused by later loads. After DestroyBanner a new one is made, with
    // the unit id read from the remote values at that moment.
    if (!_bannerView) CreateBannerView();
    AdRequest request;
    request.extras["collapsible"] = "bottom";
    Log::Info("Loading banner ad.");
    // Raised before LoadAd, so an answer delivered inside that call lowers it and is not
    // overwritten afterwards.
    bannerLoading = true;
    _bannerView->LoadAd(request);
    // Applies to a reload of a visible view as well: the banner is out of sight until the next
    // ShowBanner.
    HideBanner();
}

void AdmobManager::CreateBannerView() {
    Log::Info("Creating banner view.");
    if (_bannerView) DestroyBanner();
    // Dereferenced without a test, so the caller must already have found MobileAds() to be
    // non-null.
    engine::ads::MobileAdsSdk& sdk = *MobileAds();
    const engine::ads::AdSize size =
        sdk.CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(engine::ads::AdSize::FullWidth);
    _bannerView = sdk.CreateBannerView(AdsRemote::Text(EnumRemoteVarible::collap_ad_id), size,
                                       engine::ads::AdPosition::Bottom);
    // Events of a view already replaced are not this component's business any more.
    const auto self = HandleAs<AdmobManager>();
    // Serves only as an identity to compare with, and is not dereferenced. Capturing the shared
    // pointer instead would let the view's own subscriptions keep it alive.
    const engine::ads::BannerView* view = _bannerView.get();
    const auto current = [self, view] { return self && self->_bannerView.get() == view; };
    _bannerView->Loaded.Subscribe([self, current] {
        if (!current()) return;
        self->bannerLoaded = true;
        self->bannerLoading = false;
        Log::Info("Banner view loaded an ad with response : " +
                  self->_bannerView->GetResponseInfo().ToString());
    });
    _bannerView->LoadFailed.Subscribe([self, current](const LoadAdError& error) {
        if (!current()) return;
        Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        self->bannerLoaded = false;
        // Must be lowered before the retry, or LoadBanner would return at its first test. The
        // retry comes 0.5 seconds after each failure, however many there have been, and
        // CancelInvoke in LoadBanner keeps a manual load and a retry from both running.
        self->bannerLoading = false;
        self->Invoke([component = self.get()] { component->LoadBanner(); }, 0.5f);
    });
    _bannerView->Paid.Subscribe(
        [](const AdValue& value) { Log::Info("Banner view paid " + Paid(value) + "."); });
    _bannerView->ImpressionRecorded.Subscribe([] { Log::Info("Banner view recorded an impression."); });
    _bannerView->Clicked.Subscribe([] { Log::Info("Banner view was clicked."); });
    _bannerView->FullScreenContentOpened.Subscribe(
        [] { Log::Info("Banner view full screen content opened."); });
    _bannerView->FullScreenContentClosed.Subscribe(
        [] { Log::Info("Banner view full screen content closed."); });
    Log::Info("Banner view created.");
}

void AdmobManager::ShowBanner() {
    // Before the first LoadBanner there is no view, and the request to show is dropped rather than
    // remembered.
    if (!_bannerView) return;
    Log::Info("Showing banner view.");
    _bannerView->Show();
}

void AdmobManager::HideBanner() {
    if (!_bannerView) return;
    Log::Info("Hiding banner view.");
    _bannerView->Hide();
}

void AdmobManager::DestroyBanner() {
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    // Destroy tells the SDK to let the banner go; reset alone would only give up this reference.
    _bannerView->Destroy();
    _bannerView.reset();
    // A load that was running went with the view; the next LoadBanner must not be ignored for it.
    bannerLoading = false;
    bannerLoaded = false;
}

// ---- the interstitial ---------------------------------------------------------------------------------

void AdmobManager::LoadInterstitial() {
    if (!AdsManager::CanLoadAds()) return;
    // Without an SDK the call ends here, before the held ad is touched.
    engine::ads::MobileAdsSdk* sdk = MobileAds();
    if (!sdk) return;
    if (_interstitialAd) DestroyInterstitial();
    // The unit is a configuration value: it is not written to the log.
    Log::Info("Loading interstitial ad.");
    const AdRequest request;
    const auto self = HandleAs<AdmobManager>();
    sdk->LoadInterstitialAd(
        InterstitialAdUnitId(), request,
        [self](std::shared_ptr<engine::ads::InterstitialAd> ad, const std::optional<LoadAdError>& error) {
            if (error) {
                Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            if (!self) return;
            Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
            // When two loads overlap, the later answer finds an ad already held. That ad is
            // destroyed unless it is the one on screen, whose closing event still has to run the
            // kept callbacks.
            if (self->_interstitialAd && self->_interstitialAd.get() != self->intersOnScreen_)
                self->_interstitialAd->Destroy();
            self->_interstitialAd = ad;
            // Tells OnInterstitialEnded which ad an event belongs to. Capturing `ad` itself would
            // make the ad own itself through its subscriptions.
            const engine::ads::InterstitialAd* raw = ad.get();
            ad->FullScreenContentClosed.Subscribe([self, raw] {
                Log::Info("Interstitial ad full screen content closed.");
                if (self) self->OnInterstitialEnded(raw, true);
            });
            ad->FullScreenContentFailed.Subscribe([self, raw](const engine::ads::AdError& failure) {
                Log::Error("Interstitial ad failed to open full screen content with error : " +
                           failure.ToString());
                if (self) self->OnInterstitialEnded(raw, false);
            });
            ad->Paid.Subscribe(
                [](const AdValue& value) { Log::Info("Interstitial ad paid " + Paid(value) + "."); });
            ad->ImpressionRecorded.Subscribe([] { Log::Info("Interstitial ad recorded an impression."); });
            ad->Clicked.Subscribe([] { Log::Info("Interstitial ad was clicked."); });
            ad->FullScreenContentOpened.Subscribe(
                [] { Log::Info("Interstitial ad full screen content opened."); });
        });
}

void AdmobManager::ShowInterstitial(std::function<void()> callBackInters,
                                    std::function<void()> callBackCloseInters) {
    // While one is on screen nothing more can show; the callbacks kept for it stay its own.
    if (intersOnScreen_) {
        // The caller goes on at once and its close callback is dropped, just as when no ad is
        // ready.
        Log::Error("Interstitial ad is not ready yet.");
        Run(callBackInters);
        return;
    }
    // 1.-2. The callbacks are kept only for an ad that shows.
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        // Callbacks and on-screen pointer are set before Show, so an event raised inside that call
        // already finds them.
        _callBackInters = std::move(callBackInters);
        _callBackIntersClose = std::move(callBackCloseInters);
        intersOnScreen_ = _interstitialAd.get();
        Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
        return;
    }
    // This load serves a later request; the present one is answered below without waiting for it.
    LoadInterstitial();
    Log::Error("Interstitial ad is not ready yet.");
    Run(callBackInters);
}

void AdmobManager::OnInterstitialEnded(const engine::ads::InterstitialAd* ad, bool closed) {
    // Lets only the first ending of the ad on screen through. If one ad reports a failure and then
    // a close, the pointer is null by the second event, so the callbacks run once.
    if (ad != intersOnScreen_) return;
    // State is cleared and both callbacks are taken out before either runs. A callback may
    // therefore call ShowInterstitial again, and the callbacks it stores are not lost when this
    // method goes on.
    intersOnScreen_ = nullptr;
    const std::function<void()> first = std::exchange(_callBackInters, {});
    // A show that failed never closes: its close callback goes with it.
    const std::function<void()> close = std::exchange(_callBackIntersClose, {});
    Run(first);
    if (closed) Run(close);
}

void AdmobManager::DestroyInterstitial() {
    if (!_interstitialAd) return;
    Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

// ---- the rewarded ad (offered) ------------------------------------------------------------------------

void AdmobManager::LoadRewarded() {
    if (!AdsManager::CanLoadAds()) return;
    engine::ads::MobileAdsSdk* sdk = MobileAds();
    if (!sdk) return;
    if (_rewardedAd) DestroyRewarded();
    Log::Info("Loading rewarded ad.");
    const auto self = HandleAs<AdmobManager>();
    sdk->LoadRewardedAd(
        RewardedAdUnitId, AdRequest{},
        [self](std::shared_ptr<engine::ads::RewardedAd> ad, const std::optional<LoadAdError>& error) {
            if (error) {
                Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            if (!self) return;
            Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            self->_rewardedAd = ad;
            ad->FullScreenContentClosed.Subscribe([self] {
                Log::Info("Rewarded ad full screen content closed.");
                // The member is emptied before its callback runs, so a second close event finds
                // nothing to run, and a callback that asks for another ad can store a new one.
                if (self) Run(std::exchange(self->_callBackRewardClose, {}));
            });
            ad->FullScreenContentFailed.Subscribe([](const engine::ads::AdError& failure) {
                Log::Error("Rewarded ad failed to open full screen content with error : " +
                           failure.ToString());
            });
            ad->Paid.Subscribe(
                [](const AdValue& value) { Log::Info("Rewarded ad paid " + Paid(value) + "."); });
            ad->ImpressionRecorded.Subscribe([] { Log::Info("Rewarded ad recorded an impression."); });
            ad->Clicked.Subscribe([] { Log::Info("Rewarded ad was clicked."); });
            ad->FullScreenContentOpened.Subscribe(
                [] { Log::Info("Rewarded ad full screen content opened."); });
        });
}

void AdmobManager::ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose) {
    _callBackRewardClose = std::move(callBackClose);
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        // The callback travels inside the reward handler, so it is tied to this show alone and
        // runs only if the SDK grants the reward. The close callback is separate and comes from
        // the ad's closed event.
        _rewardedAd->Show([callBack = std::move(callBack)](const engine::ads::AdReward& reward) {
            Run(callBack);
            Log::Info("Rewarded ad granted a reward: " + Number(reward.amount) + " " + reward.type);
        });
        return;
    }
    // Unlike ShowInterstitial, this path does not run a callback: with no ad there is no reward to
    // grant.
    LoadRewarded();
    Log::Error("Rewarded ad is not ready yet.");
}

void AdmobManager::DestroyRewarded() {
    if (!_rewardedAd) return;
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}
