#pragma once

#include <memory>

#include "platform/ads/ConsentSimulator.h"
#include "platform/ads/MediationSimulator.h"
#include "platform/ads/MobileAdsSimulator.h"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace engine::ads {

// How the simulated SDKs start out. Keys, ad units and test devices are settings and come in here
// from whoever reads them; nothing in the code carries one.
struct AdsConfig {
    MediationSimulatorConfig mediation;
    MobileAdsSimulatorConfig mobileAds;
    ConsentSimulatorConfig consent;
    ReachabilityProvider reachability;  // given to all three when set
};

// The ad and consent SDKs of the running world. Game code reaches them through the interfaces; tests
// and the host script them through the simulators.
class AdServices {
  public:
    explicit AdServices(AdsConfig config);
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // Those installed in the running world, or null.
    static AdServices* Current();

    MediationSdk& Mediation() { return mediation_; }
    MobileAdsSdk& MobileAds() { return mobileAds_; }
    ConsentSdk& Consent() { return consent_; }
    MediationSimulator& MediationSim() { return mediation_; }
    MobileAdsSimulator& MobileAdsSim() { return mobileAds_; }
    ConsentSimulator& ConsentSim() { return consent_; }

    // Delivers the callbacks that are due; the world's frame hook calls it at the start of each frame.
    void Tick();

  private:
    MediationSimulator mediation_;
    MobileAdsSimulator mobileAds_;
    ConsentSimulator consent_;
};

// The simulated accounts as the settings describe them: the mediation SDK key ("ads.mediation.sdk_key")
// and the ad units under "ads.mediation." and "ads.second_network.", each named after its key
// ("interstitial_ad_unit" is "interstitial", "open_ad_unit" is "app-open", "mrec_ad_unit_ios" is
// "mrec-ios"), so the trace and scenarios can name units without writing their identifiers.
AdsConfig AdsConfigFromSettings(const Settings& settings);

// Puts simulated SDKs (defaults: ads fill, show and close by themselves) into the world's frame; they
// live as long as the world. Installing again in the same world replaces them. Without a config, the
// accounts come from the current settings, when there are any.
void InstallAds(World& world);
void InstallAds(World& world, AdsConfig config);

}  // namespace engine::ads
