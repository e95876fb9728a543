#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsLimits.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/files/Files.h"

namespace engine {

// The analytics SDK on the desktop. It keeps the real service's limits (AnalyticsLimits): a name or
// value that breaks one, a reserved name, a new event name beyond the 500th or a new user property
// beyond the 25th is dropped and recorded as an error in the trace with the service's error code; the
// rest of the call goes through. Each accepted event and user property is appended as one JSON object
// a line to a file in the data folder, opened once, and recorded in the trace (source "analytics").
class AnalyticsSimulator final : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `filePath` empty: "analytics.jsonl" in the data folder as it is now.
    explicit AnalyticsSimulator(std::string filePath = {});

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void EnsureDefaultApp() override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // ---- scripting ----
    struct DependencyAnswer {
        DependencyStatus status = DependencyStatus::Available;
        double delaySeconds = 0;  // unscaled engine time after the check began
        bool never = false;       // the check never answers
    };
    // One answer per check, in order; once they are used up, checks answer Available on the next frame.
    void ScriptDependencyChecks(std::vector<DependencyAnswer> answers);
    // The first `checks` checks answer `status`, the ones after Available.
    void SetUnavailableFor(int checks, DependencyStatus status = DependencyStatus::UnavailableOther);

    enum class Call { CheckDependencies, EnsureDefaultApp, LogEvent, SetUserProperty };
    // The named call (or every call) throws AnalyticsError(message) until StopFailing.
    void FailCalls(std::string message);
    void FailCall(Call call, std::string message);
    void StopFailing();

    // ---- what the service received ----
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    const std::vector<Event>& Events() const { return events_; }
    std::vector<Event> EventsNamed(std::string_view name) const;
    // Every accepted user property in the order set (a later value of a name repeats it).
    const std::vector<std::pair<std::string, std::string>>& UserPropertyLog() const { return propertyLog_; }
    std::optional<std::string> UserProperty(std::string_view name) const;
    // Why each refused name or value was dropped, in order.
    const std::vector<std::string>& Errors() const { return errors_; }
    int DependencyChecksStarted() const { return checksStarted_; }
    bool DefaultAppCreated() const { return appCreated_; }
    const std::string& FilePath() const { return filePath_; }

  private:
    void ThrowIfFailing(Call call) const;
    void Refuse(std::string_view call, std::string_view name, const AnalyticsRefusal& refusal);
    void Append(const std::string& line);

    std::string filePath_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<DependencyAnswer> script_;
    std::optional<std::string> failAll_;
    std::map<Call, std::string> failures_;
    std::vector<Event> events_;
    std::vector<std::pair<std::string, std::string>> propertyLog_;
    std::map<std::string, std::string, std::less<>> properties_;
    std::set<std::string, std::less<>> eventNames_;
    std::vector<std::string> errors_;
    int checksStarted_ = 0;
    bool appCreated_ = false;
    AppendFile file_;
    bool fileOpened_ = false;
    bool fileErrorReported_ = false;
};

}  // namespace engine
