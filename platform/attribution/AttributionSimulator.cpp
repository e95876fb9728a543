/*
 * Stands in for the attribution service by recording calls in the trace and in lists that tests
 * can read. Init stores the key, app id and listener, and Start refuses to run before it;
 * callbacks are dropped until Start has run. Every callback goes through Deliver, which checks
 * that state at once but looks the listener up only when the delayed delivery runs. The ad-revenue
 * module has a started flag of its own, apart from Start.
 */
#include "platform/attribution/AttributionSimulator.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/json/BoundedJson.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "attribution";

// An array of name/value objects keeps the order and any repeated name: two pairs named "a" give
// two entries, where a JSON object would hold one.
nlohmann::json PairsToJson(const TextPairs& pairs) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : pairs) list.push_back({{"name", name}, {"value", value}});
    return list;
}

}  // namespace

std::string_view ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::AppLovinMax:
            return "applovin_max";
        case MediationNetwork::GoogleAdMob:
            return "google_admob";
        case MediationNetwork::IronSource:
            return "ironsource";
        case MediationNetwork::Custom:
            return "custom";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "custom";
}

std::shared_ptr<AttributionSdk> AttributionSdk::Current() {
    return ServiceSlot<AttributionSdk>::Get();
}
void AttributionSdk::SetCurrent(std::shared_ptr<AttributionSdk> sdk) {
    ServiceSlot<AttributionSdk>::Set(std::move(sdk));
}

AttributionSimulator::AttributionSimulator(Options options) : options_(std::move(options)) {}

void AttributionSimulator::Init(std::string_view devKey, std::string_view appId,
                                std::weak_ptr<AttributionConversionListener> listener) {
    // The key is a secret: the trace says only whether one was given.
    if (devKey.empty()) {
        // A refused Init changes nothing: an earlier successful one stays in force, and without
        // one Start keeps refusing.
        Trace::Record(kSource, "error", {{"call", "Init"}, {"reason", "no developer key"}});
        return;
    }
    // Copied, because the views may point at text that does not outlive the call.
    devKey_ = std::string(devKey);
    appId_ = std::string(appId);
    // Held weakly, so the simulator does not keep the listener alive; once its owner lets go,
    // callbacks find nobody.
    listener_ = std::move(listener);
    initialised_ = true;
    Trace::Record(
        kSource, "init",
        {{"dev_key_given", true}, {"app_id_given", !appId_.empty()}, {"listener", !listener_.expired()}});
}

void AttributionSimulator::Start() {
    if (!initialised_) {
        Trace::Record(kSource, "error", {{"call", "Start"}, {"reason", "not initialised"}});
        return;
    }
    // A repeated Start leaves no second trace entry and sends no second automatic callback.
    if (started_) return;
    // Must be set before the Deliver call below, which drops callbacks while this is false.
    started_ = true;
    Trace::Record(kSource, "start", {{"device_id", options_.deviceId}});
    if (options_.conversionDataOnStart) Deliver(Callback::ConversionSuccess, *options_.conversionDataOnStart);
}

void AttributionSimulator::SendEvent(std::string_view name, const TextPairs& values) {
    // An event sent before Start is kept rather than refused, and marked so that a test can tell
    // it apart.
    events_.push_back({std::string(name), values, !started_});
    Trace::Record(kSource, "event",
                  {{"name", name}, {"values", PairsToJson(values)}, {"before_start", !started_}});
}

void AttributionSimulator::StartAdRevenue() {
    adRevenueStarted_ = true;
    Trace::Record(kSource, "ad_revenue_start");
}

void AttributionSimulator::LogAdRevenue(const AdRevenue& revenue) {
    // Looks only at the module's own flag, so revenue is accepted after StartAdRevenue even when
    // Start was never called.
    if (!adRevenueStarted_) {
        Trace::Record(kSource, "error",
                      {{"call", "LogAdRevenue"}, {"reason", "ad-revenue module not started"}});
        return;
    }
    revenues_.push_back(revenue);
    Trace::Record(kSource, "ad_revenue",
                  {{"network", revenue.monetizationNetwork},
                   {"mediation", ToString(revenue.mediationNetwork)},
                   {"currency", revenue.currency},
                   {"revenue", revenue.revenue},
                   {"params", PairsToJson(revenue.additionalParameters)}});
}

void AttributionSimulator::Log(std::string_view methodName, std::string_view text) {
    Trace::Record(kSource, "log", {{"method", methodName}, {"text", text}});
    engine::Log::Info("Attribution: " + std::string(methodName) + " called with: " + std::string(text));
}

nlohmann::json AttributionSimulator::ConversionDataToDictionary(std::string_view text) {
    auto parsed = ParseBoundedJson(text);
    if (!parsed || !parsed->is_object()) {
        Trace::Record(kSource, "error",
                      {{"call", "ConversionDataToDictionary"}, {"reason", "not a JSON object"}});
        return nlohmann::json::object();
    }
    // The move is spelled out because returning an optional's content by name would copy the whole
    // document.
    return std::move(*parsed);
}

void AttributionSimulator::Deliver(Callback callback, std::string text) {
    static constexpr std::string_view kNames[] = {"onConversionDataSuccess", "onConversionDataFail",
                                                  "onAppOpenAttribution", "onAppOpenAttributionFailure"};
    // The enum value is the index, so kNames must keep the order of Callback: AppOpen is 2 and
    // gives "onAppOpenAttribution". The view stays valid in the delayed lambda because the names
    // are string literals.
    const std::string_view name = kNames[static_cast<int>(callback)];
    // Tested when the callback is fed in, not when it is due: text that arrives before Start is
    // lost, not held back until then.
    if (!started_) {
        Trace::Record(kSource, "callback_dropped", {{"callback", name}, {"reason", "not started"}});
        return;
    }
    // The listener is read inside the lambda, so an Init between this call and the delivery sends
    // the callback to the new listener.
    DeliverLater(alive_, 0, [this, callback, name, text = std::move(text)] {
        // The shared pointer from lock() keeps the listener alive until its method returns. A
        // listener that is gone is still traced, with "delivered" false.
        auto listener = listener_.lock();
        Trace::Record(kSource, "callback", {{"callback", name}, {"delivered", listener != nullptr}});
        if (!listener) return;
        switch (callback) {
            case Callback::ConversionSuccess:
                listener->onConversionDataSuccess(text);
                break;
            case Callback::ConversionFail:
                listener->onConversionDataFail(text);
                break;
            case Callback::AppOpen:
                listener->onAppOpenAttribution(text);
                break;
            case Callback::AppOpenFail:
                listener->onAppOpenAttributionFailure(text);
                break;
        }
    });
}

void AttributionSimulator::DeliverConversionData(std::string conversionData) {
    Deliver(Callback::ConversionSuccess, std::move(conversionData));
}
void AttributionSimulator::DeliverConversionDataFailure(std::string error) {
    Deliver(Callback::ConversionFail, std::move(error));
}
void AttributionSimulator::DeliverAppOpenAttribution(std::string attributionData) {
    Deliver(Callback::AppOpen, std::move(attributionData));
}
void AttributionSimulator::DeliverAppOpenAttributionFailure(std::string error) {
    Deliver(Callback::AppOpenFail, std::move(error));
}

}  // namespace engine
