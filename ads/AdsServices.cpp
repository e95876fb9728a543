/*
 * Builds the ad services on one object inside a single batch. Each component is added and filled
 * from the settings, then the canvas is instantiated and its parts are handed to the facade as
 * handles. The batch lasts until the function returns, so the canvas handles are also set before
 * the services wake.
 */
#include "ads/AdsServices.h"

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/GDPRScript.h"
#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

namespace {

// A null root or an unmatched path gives an empty handle, which the caller can store as it is and
// test later.
engine::Handle<engine::GameObject> Child(engine::GameObject* root, const char* path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? found->gameObject().handle() : engine::Handle<engine::GameObject>();
}

}  // namespace

void AddAdServices(engine::GameObject& services) {
    // Every service wakes once all of them exist and carry their authored values.
    const engine::World::Batch batch(engine::World::Current());
    const auto settings = engine::Settings::Current();

    auto& admob = services.AddComponent<AdmobManager>();
    admob.RewardedAdUnitId = settings->GetString("ads.second_network.rewarded_ad_unit");
    services.AddComponent<AdmobAOAManager>();

    // Added before the facade, which takes a handle to it below.
    auto& gdpr = services.AddComponent<Game::GDPRScript>();
    gdpr.test = settings->GetBool("consent.test", false);
    gdpr.testDeviceHashedIds = settings->GetStringList("consent.test_devices");

    auto& ads = services.AddComponent<AdsManager>();
    ads.MaxSdkKey = settings->GetString("ads.mediation.sdk_key");
    ads.BannerAdUnitId = settings->GetString("ads.mediation.banner_ad_unit");
    ads.InterstitialAdUnitId = settings->GetString("ads.mediation.interstitial_ad_unit");
    ads.RewardedAdUnitId = settings->GetString("ads.mediation.rewarded_ad_unit");
    ads.AppOpenAdUnitID = settings->GetString("ads.mediation.app_open_ad_unit");
    // The flags combine as 1 + 2 + 4 + 8 = 15, so HasFlag is true for each format.
    ads._typeAds = TypeAds::Banner | TypeAds::Inters | TypeAds::Rewarded | TypeAds::Mrec;
    // The banner rotation shows the banner; it is not shown on creation.
    ads._isShowBannerOnLoad = false;
    ads._isShowMRECWhenIntersFailed = true;
    ads.gdpr = gdpr.HandleAs<Game::GDPRScript>();

    const engine::Template canvas = engine::Templates::Find(kAdsCanvasTemplate);
    if (!canvas) {
        engine::Log::Warning(
            "AddAdServices: no template named \"AdsCanvas\"; no input blocker or fake interstitial");
        // The components stay in place with their settings; just the three canvas handles remain
        // empty.
        return;
    }
    engine::GameObject* root = canvas.Instantiate(&services.transform());
    ads.ignorUI = Child(root, kAdsInputBlocker);
    ads._panelIntersFake = Child(root, kAdsFakeInterstitialPanel);
    ads._btnCloseMrecFake = Child(root, kAdsFakeInterstitialClose);
    if (ads._btnCloseMrecFake) {
        if (auto* button = ads._btnCloseMrecFake->GetComponent<engine::ui::Button>()) {
            // The listener holds a handle, not a reference, so a click that comes after the facade
            // is gone does nothing.
            ButtonClick::AddListener(*button, [facade = ads.HandleAs<AdsManager>()] {
                if (facade) facade->CloseIntersFake_OnClick();
            });
        }
    }
}
