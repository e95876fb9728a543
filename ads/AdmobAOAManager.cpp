/*
 * Keeps at most one app-open ad in hand: LoadAd asks the SDK for it, Hold stores the answer with
 * its expiry and subscribes to its events, and ShowAd shows it while both the SDK and the expiry
 * allow. Closing the ad starts the next load and stamps AdsManager::TimeCloseAOA, which the
 * facade's capping reads. A failed load is logged and not retried here, so the next ad waits for
 * another LoadAd call.
 */
#include "ads/AdmobAOAManager.h"

#include <optional>

#include "ads/AdsManager.h"
#include "ads/AdsRemote.h"
#include "platform/ads/AdServices.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"

using engine::Log;
using engine::ads::AppOpenAd;
using engine::ads::LoadAdError;

void AdmobAOAManager::Awake() {
    I = HandleAs<AdmobAOAManager>();
}

std::string AdmobAOAManager::GetID() const {
    return AdsRemote::Text(EnumRemoteVarible::OPEN_AD_UNIT_ID);
}

void AdmobAOAManager::LoadAd() {
    // Holds requests back until the consent step has ended; the answer is also false when no
    // facade exists.
    if (!AdsManager::CanLoadAds()) return;
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    if (!services) return;
    // The old ad goes before the request leaves, so IsAdReady is false until an answer arrives.
    if (_appOpenAd) DestroyAd();
    Log::Info("Loading app open ad.");
    const engine::ads::AdRequest request;
    // The answer may come after this component is gone, so the callback keeps a handle and tests
    // it before use.
    const auto self = HandleAs<AdmobAOAManager>();
    services->MobileAds().LoadAppOpenAd(
        GetID(), request, [self](std::shared_ptr<AppOpenAd> ad, const std::optional<LoadAdError>& error) {
            if (error) {
                Log::Error("App open ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
                return;
            }
            if (!self) return;
            Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
            self->Hold(std::move(ad));
        });
}

void AdmobAOAManager::Hold(std::shared_ptr<AppOpenAd> ad) {
    // Two loads can be in flight; the ad held before the latest answer is let go properly.
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd = std::move(ad);
    // An ad stored at 10:00 UTC is refused by ShowAd from 14:00 UTC on, because the comparison
    // there is strict.
    _expireTime = engine::LocalClock::Current()->NowUtc() + TIMEOUT;
    const auto self = HandleAs<AdmobAOAManager>();
    AppOpenAd& held = *_appOpenAd;
    held.Paid.Subscribe([](const engine::ads::AdValue& value) {
        Log::Info("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    });
    held.ImpressionRecorded.Subscribe([] { Log::Info("App open ad recorded an impression."); });
    held.Clicked.Subscribe([] { Log::Info("App open ad was clicked."); });
    held.FullScreenContentOpened.Subscribe([] { Log::Info("App open ad full screen content opened."); });
    held.FullScreenContentClosed.Subscribe([self] {
        Log::Info("App open ad full screen content closed.");
        if (!self) return;
        self->LoadAd();
        if (const auto ads = AdsManager::Instance)
            ads->TimeCloseAOA = engine::LocalClock::Current()->NowUtc();
    });
    held.FullScreenContentFailed.Subscribe([](const engine::ads::AdError& error) {
        Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    });
}

void AdmobAOAManager::ShowAd() {
    if (_appOpenAd && _appOpenAd->CanShowAd() && engine::LocalClock::Current()->NowUtc() < _expireTime) {
        Log::Info("Showing app open ad.");
        _appOpenAd->Show();
        return;
    }
    Log::Error("App open ad is not ready yet.");
}

bool AdmobAOAManager::IsAdReady() const {
    return _appOpenAd && _appOpenAd->CanShowAd();
}

void AdmobAOAManager::DestroyAd() {
    if (!_appOpenAd) return;
    Log::Info("Destroying app open ad.");
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

void AdmobAOAManager::LogResponseInfo() const {
    if (_appOpenAd) Log::Info(_appOpenAd->GetResponseInfo().ToString());
}
