#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// The one entry point through which the game logs analytics events, and the user properties it sets
// once the SDK is ready. No operation throws: each SDK call is guarded and an exception's own text goes
// to the error log.
class AnalyticsManager : public engine::Component {
  public:
    static inline engine::Handle<AnalyticsManager> Instance;

    // Stored values of the user properties, in the key-value save store.
    static constexpr const char* kLastTimePlay = "lastTimePlay";
    static constexpr const char* kFirstTimePlay = "firstTimePlay";
    static constexpr const char* kDaysPlayed = "days_played";
    static constexpr const char* kHighLevel = "high_level";

    void LogEvent(const std::string& eventName);
    void LogSelectGunEvent(const std::string& nameGun);
    // With a placement: "placement" then "error" (sent also when empty). Without one: "placement" = ""
    // when the error is empty too, and no parameters when there is an error.
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogLevelStartEvent(const std::string& level);
    void LogLevelStartNoParamEvent();
    void LogLevelCompleteEvent(const std::string& level);
    void LogLevelCompleteNoParamEvent();
    void LogLevelFailEvent(const std::string& level, const std::string& failCount);
    void LogLevelFailNoParamEvent();
    void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                     const std::string& source);
    void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                      const std::string& item_name);
    // The event "check_point" followed directly by the argument.
    void LogEventCheckPoint(const std::string& checkPoint);
    void SetUserproperties(const std::string& nameP, const std::string& valP);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Sets "level", "retent_type" and "days_played" from the stored start-up times.
    void FirebaseManager_OnInitDone();

    engine::Event<>::Subscription initDone_;
};
