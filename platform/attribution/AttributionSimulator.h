#pragma once

#include <optional>

#include "platform/attribution/AttributionSdk.h"

namespace engine {

// The attribution SDK on the desktop: records every call in the trace (source "attribution") without
// the developer key, and delivers conversion callbacks that tests feed in, on a later frame, to the
// listener given at Init once the SDK has started.
class AttributionSimulator final : public AttributionSdk {
  public:
    struct Options {
        std::string deviceId = "1700000000000-0000000000000000001";
        // Sent to onConversionDataSuccess a frame after Start, as the service does for a new install;
        // nothing: no automatic callback.
        std::optional<std::string> conversionDataOnStart =
            R"({"af_status":"Organic","is_first_launch":true})";
    };

    AttributionSimulator() : AttributionSimulator(Options{}) {}
    explicit AttributionSimulator(Options options);

    void Init(std::string_view devKey, std::string_view appId,
              std::weak_ptr<AttributionConversionListener> listener) override;
    void Start() override;
    bool IsStarted() const override { return started_; }
    std::string DeviceId() const override { return options_.deviceId; }
    void SendEvent(std::string_view name, const TextPairs& values) override;
    void StartAdRevenue() override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    void Log(std::string_view methodName, std::string_view text) override;
    nlohmann::json ConversionDataToDictionary(std::string_view text) override;

    // ---- fed by tests: delivered on a later frame, only once started ----
    void DeliverConversionData(std::string conversionData);
    void DeliverConversionDataFailure(std::string error);
    void DeliverAppOpenAttribution(std::string attributionData);
    void DeliverAppOpenAttributionFailure(std::string error);

    // ---- inspection ----
    struct SentEvent {
        std::string name;
        TextPairs values;
        bool beforeStart;
    };
    const std::vector<SentEvent>& Events() const { return events_; }
    const std::vector<AdRevenue>& Revenues() const { return revenues_; }
    bool Initialised() const { return initialised_; }
    bool AdRevenueStarted() const { return adRevenueStarted_; }
    const std::string& AppId() const { return appId_; }
    // Whether Init got this key: lets a test check the key went through without reading it back.
    bool InitialisedWithKey(std::string_view devKey) const { return initialised_ && devKey == devKey_; }

  private:
    enum class Callback { ConversionSuccess, ConversionFail, AppOpen, AppOpenFail };
    void Deliver(Callback callback, std::string text);

    Options options_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::string devKey_;
    std::string appId_;
    std::weak_ptr<AttributionConversionListener> listener_;
    bool initialised_ = false;
    bool started_ = false;
    bool adRevenueStarted_ = false;
    std::vector<SentEvent> events_;
    std::vector<AdRevenue> revenues_;
};

}  // namespace engine
