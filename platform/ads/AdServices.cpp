/*
 * Builds the simulated ad and consent SDKs from settings and runs them inside a world's frame.
 * InstallAds passes a shared reachability provider into the three configs, makes the services and
 * leaves their ownership with the world's frame hook, while a process-wide record keeps a weak
 * reference for Current(). Each frame the hook calls Tick, which ticks the three simulators in
 * turn.
 */
#include "platform/ads/AdServices.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/settings/Settings.h"

namespace engine::ads {

namespace {
struct Installed {
    std::weak_ptr<AdServices> services;
    World* world = nullptr;
    int hook = 0;
};
Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

AdsConfig WithReachability(AdsConfig config) {
    if (config.reachability) {
        config.mediation.reachability = config.reachability;
        config.mobileAds.reachability = config.reachability;
        config.consent.reachability = config.reachability;
    }
    return config;
}
}  // namespace

AdServices::AdServices(AdsConfig config)
    : mediation_(std::move(config.mediation)),
      mobileAds_(std::move(config.mobileAds)),
      consent_(std::move(config.consent)) {}

AdServices* AdServices::Current() {
    // The temporary owner ends with this statement, so the pointer is valid only as long as the
    // frame hook keeps the services.
    return TheInstalled().services.lock().get();
}

void AdServices::Tick() {
    mediation_.Tick();
    mobileAds_.Tick();
    consent_.Tick();
}

namespace {
// "interstitial_ad_unit" -> "interstitial", "mrec_ad_unit_ios" -> "mrec-ios", "open_ad_unit" -> "app-open".
std::string UnitName(std::string key) {
    // The longer tag goes first: "_unit" also occurs inside "_ad_unit" and would turn
    // "interstitial_ad_unit" into "interstitial_ad".
    for (const std::string_view tag : {"_ad_unit", "_unit"}) {
        if (const size_t at = key.find(tag); at != std::string::npos) {
            key.erase(at, tag.size());
            break;
        }
    }
    if (key == "open" || key.rfind("open_", 0) == 0) key = "app_" + key;
    std::replace(key.begin(), key.end(), '_', '-');
    return key;
}

std::map<std::string, std::string> UnitNames(const Settings& settings, std::string_view prefix) {
    std::map<std::string, std::string> names;
    for (const std::string& key : settings.Keys()) {
        if (key.rfind(prefix, 0) != 0 || key.find("unit") == std::string::npos) continue;
        const std::optional<std::string> id = settings.FindString(key);
        // emplace keeps an existing entry, so an identifier set under two keys goes by the name of
        // the key met first.
        if (id && !id->empty()) names.emplace(*id, UnitName(key.substr(prefix.size())));
    }
    return names;
}
}  // namespace

AdsConfig AdsConfigFromSettings(const Settings& settings) {
    AdsConfig config;
    config.mediation.sdkKey = settings.GetString("ads.mediation.sdk_key");
    config.mediation.adUnits = UnitNames(settings, "ads.mediation.");
    config.mobileAds.adUnits = UnitNames(settings, "ads.second_network.");
    return config;
}

void InstallAds(World& world) {
    const std::shared_ptr<const Settings> settings = Settings::Current();
    InstallAds(world, settings ? AdsConfigFromSettings(*settings) : AdsConfig{});
}

void InstallAds(World& world, AdsConfig config) {
    // A hook number belongs to the world that gave it. A new world can have the address of one
    // that is gone, but the old services have then expired with their hook, so the stale number is
    // not used on the new world.
    Installed& installed = TheInstalled();
    // The world owns the services through its hook, so they go when it does (after its objects).
    if (installed.world == &world && !installed.services.expired()) world.RemoveFrameHook(installed.hook);
    auto services = std::make_shared<AdServices>(WithReachability(std::move(config)));
    installed.services = services;
    installed.world = &world;
    installed.hook = world.AddFrameHook(FramePhase::EarlyUpdate, [services] { services->Tick(); });
}

}  // namespace engine::ads
