#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What the attribution SDK tells the app about its install and deep links. The SDK calls these on the
// main thread.
class AttributionConversionListener {
  public:
    virtual ~AttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

using TextPairs = std::vector<std::pair<std::string, std::string>>;

enum class MediationNetwork { AppLovinMax, GoogleAdMob, IronSource, Custom };
std::string_view ToString(MediationNetwork network);

struct AdRevenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    std::string currency;
    double revenue = 0;
    TextPairs additionalParameters;  // in the order given
};

// The attribution SDK as the game calls it.
class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;

    // `devKey` comes from the settings; no implementation may log or record it.
    virtual void Init(std::string_view devKey, std::string_view appId,
                      std::weak_ptr<AttributionConversionListener> listener) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual void SendEvent(std::string_view name, const TextPairs& values) = 0;
    // Begins the ad-revenue module (no extra revenue types).
    virtual void StartAdRevenue() = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    // The SDK's own log line for a callback.
    virtual void Log(std::string_view methodName, std::string_view text) = 0;
    // A callback's JSON text as a dictionary; an empty object when it is not a JSON object.
    virtual nlohmann::json ConversionDataToDictionary(std::string_view text) = 0;

    static std::shared_ptr<AttributionSdk> Current();
    static void SetCurrent(std::shared_ptr<AttributionSdk> sdk);
};

}  // namespace engine
