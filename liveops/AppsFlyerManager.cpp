/*
 * Connects the game to the attribution SDK and receives its answers. Init hands the SDK the key,
 * the app identifier and this component as listener, then starts it; results come back through the
 * four callbacks, which write to the SDK's own log. Init and the callbacks fetch the service
 * afresh, so a callback that finds none does nothing.
 */
#include "liveops/AppsFlyerManager.h"

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"

void AppsFlyerManager::Awake() {
    Instance = HandleAs<AppsFlyerManager>();
}

void AppsFlyerManager::Init() {
    const auto sdk = engine::AttributionSdk::Current();
    if (!sdk) {
        engine::Log::Error("AppsFlyerManager: the attribution SDK is not installed");
        return;
    }
    // The identifier comes from the setting "app.id"; the appID field plays no part here.
    const std::string applicationId = engine::Settings::Current()->GetString("app.id");
    // devKey must be filled in by now; AddLiveopsServices sets it while building the component.
    sdk->Init(devKey, applicationId, HandleAs<AppsFlyerManager>().Weak());
    sdk->Start();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    if (const auto sdk = engine::AttributionSdk::Current()) {
        sdk->Log("onConversionDataSuccess", conversionData);
        sdk->ConversionDataToDictionary(conversionData);
    }
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    if (const auto sdk = engine::AttributionSdk::Current()) sdk->Log("onConversionDataFail", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    if (const auto sdk = engine::AttributionSdk::Current()) {
        sdk->Log("onAppOpenAttribution", attributionData);
        sdk->ConversionDataToDictionary(attributionData);
    }
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    if (const auto sdk = engine::AttributionSdk::Current()) sdk->Log("onAppOpenAttributionFailure", error);
}
