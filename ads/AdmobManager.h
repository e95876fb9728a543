#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/MobileAdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// The game's direct ads of the second network: its SDK start, the collapsible banner that takes turns
// with the mediated banner, and the interstitial the loading scene shows. The rewarded ad is offered
// and not used by the game. Lives on the shared services object.
class AdmobManager : public engine::Component {
  public:
    static inline engine::Handle<AdmobManager> Instance;

    // Configuration (settings; never logged).
    std::string RewardedAdUnitId;

    bool BannerLoaded() const { return bannerLoaded; }
    // The remote text ADMOD_INTER_AD_UNIT_ID, read at every use.
    std::string InterstitialAdUnitId() const;

    // A new collapsible banner that stays hidden; ignored while switched off or while a load runs.
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    void LoadInterstitial();
    // Shows the held interstitial: `callBackInters` runs when it closes or fails to open, then
    // `callBackCloseInters` when it closed. Without one, `callBackInters` runs before this returns and
    // `callBackCloseInters` never does.
    void ShowInterstitial(std::function<void()> callBackInters, std::function<void()> callBackCloseInters);
    void DestroyInterstitial();

    void LoadRewarded();
    void ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose);
    void DestroyRewarded();

  protected:
    void Awake() override;

  private:
    void CreateBannerView();
    void OnInterstitialEnded(const engine::ads::InterstitialAd* ad, bool closed);

    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
    std::shared_ptr<engine::ads::BannerView> _bannerView;
    bool bannerLoaded = false;
    bool bannerLoading = false;
    std::function<void()> _callBackInters;
    std::function<void()> _callBackIntersClose;
    std::function<void()> _callBackRewardClose;
    // The interstitial whose callbacks are kept: the one on screen.
    const engine::ads::InterstitialAd* intersOnScreen_ = nullptr;
};
