#pragma once

#include <string>

#include "platform/attribution/AttributionSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// Starts the attribution SDK once the mediation SDK is initialised (the ads facade calls Init), and
// listens to its conversion data. The developer key is configuration: it is given to the SDK and
// never logged.
class AppsFlyerManager : public engine::Component, public engine::AttributionConversionListener {
  public:
    static inline engine::Handle<AppsFlyerManager> Instance;

    std::string devKey;
    std::string appID;  // configuration; not read by the game

    // Initialises the SDK with the developer key, the running app's identifier and this listener, then
    // starts it.
    void Init();

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  protected:
    void Awake() override;
};
