#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/ads/MobileAdsSdk.h"
#include "platform/clock/TimeZone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// Holds one app-open ad of the second network with a four-hour life and shows it on request; the ads
// facade decides when to ask. Lives on the shared services object.
class AdmobAOAManager : public engine::Component {
  public:
    static inline engine::Handle<AdmobAOAManager> I;
    static constexpr std::chrono::hours TIMEOUT{4};

    // Drops the held ad and loads a new one.
    void LoadAd();
    // Shows the held ad when it can be shown and has not expired.
    void ShowAd();
    // An ad is held and the SDK can show it; the expiry is not looked at.
    bool IsAdReady() const;
    void DestroyAd();
    void LogResponseInfo() const;
    // The remote text OPEN_AD_UNIT_ID, read at every load.
    std::string GetID() const;

  protected:
    void Awake() override;

  private:
    void Hold(std::shared_ptr<engine::ads::AppOpenAd> ad);

    // Load time plus TIMEOUT, in UTC: a life is a duration, which a change of time zone must not move.
    engine::UtcTime _expireTime{};
    std::shared_ptr<engine::ads::AppOpenAd> _appOpenAd;
};
