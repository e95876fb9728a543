/*
 * Simulates the analytics service inside the process, so that what the game logs can be inspected
 * and failures can be scripted. A service call first throws if a failure is set for it; events and
 * user properties then pass the limit checks, and what is accepted goes to the trace, to a file
 * with one JSON object per line, and to memory for later queries. Refused input does not throw: it
 * is dropped, noted in the error list and traced. Dependency checks take their answers from a
 * queue and deliver them later through a callback.
 */
#include "platform/analytics/AnalyticsSimulator.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsLimits.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "analytics";

// The variant's type carries over, so an int64 stays a JSON integer and a double a JSON
// floating-point number.
nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// An array of name/value objects keeps the given order and repeated names, which a JSON object
// keyed by name would lose. Starting from array() makes an empty list come out as [] and not null.
nlohmann::json ToJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters) list.push_back({{"name", p.name}, {"value", ToJson(p.value)}});
    return list;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only when the value matches no enumerator, such as one cast from an integer.
    return "UnavailableOther";
}

std::shared_ptr<AnalyticsService> AnalyticsService::Current() {
    return ServiceSlot<AnalyticsService>::Get();
}
void AnalyticsService::SetCurrent(std::shared_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Set(std::move(service));
}

// An empty path selects the default file in the persistent data folder. The file is not opened
// here but when the first line is written.
AnalyticsSimulator::AnalyticsSimulator(std::string filePath)
    : filePath_(filePath.empty() ? Application::PersistentDataPath() + "/" + kFileName
                                 : std::move(filePath)) {}

// A failure set for all calls wins over one set for a single call. Callers run this before
// changing anything, so a call that throws leaves no trace record and uses up no scripted answer.
void AnalyticsSimulator::ThrowIfFailing(Call call) const {
    if (failAll_) throw AnalyticsError(*failAll_);
    if (auto it = failures_.find(call); it != failures_.end()) throw AnalyticsError(it->second);
}

void AnalyticsSimulator::CheckDependencies(std::function<void(DependencyStatus)> done) {
    ThrowIfFailing(Call::CheckDependencies);
    // The number ties a status record to its check in the trace, since overlapping checks can
    // answer out of order.
    const int check = ++checksStarted_;
    DependencyAnswer answer;
    // Each check takes one answer from the front; once the queue is empty, a default-constructed
    // answer applies.
    if (!script_.empty()) {
        answer = script_.front();
        script_.pop_front();
    }
    Trace::Record(kSource, "dependency_check", {{"check", check}});
    // The check has been counted and traced and its answer consumed, but the callback will not
    // run.
    if (answer.never) return;
    // Status and callback are captured by value because the local answer is gone by the time the
    // lambda runs.
    DeliverLater(alive_, answer.delaySeconds, [check, status = answer.status, done = std::move(done)] {
        Trace::Record(kSource, "dependency_status", {{"check", check}, {"status", ToString(status)}});
        if (done) done(status);
    });
}

void AnalyticsSimulator::EnsureDefaultApp() {
    ThrowIfFailing(Call::EnsureDefaultApp);
    // Repeated calls do nothing, so app_created is traced once per simulator.
    if (appCreated_) return;
    appCreated_ = true;
    Trace::Record(kSource, "app_created");
}

void AnalyticsSimulator::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void AnalyticsSimulator::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    ThrowIfFailing(Call::LogEvent);
    // A bad name drops the whole event: "ad_click" is reported with code 2 and "event name is
    // reserved by the service; event dropped".
    if (auto refusal = AnalyticsLimits::CheckEventName(name)) {
        Refuse("LogEvent", name, {refusal->code, refusal->reason + "; event dropped"});
        return;
    }
    // Only a new name can hit the limit; with 500 names known, those 500 can still be logged.
    // Names are added one at a time after this test, so comparing with == is enough.
    if (!eventNames_.contains(name) && eventNames_.size() == AnalyticsLimits::kMaxEventNames) {
        Refuse(
            "LogEvent", name,
            {AnalyticsRefusal::kTooManyEventNames,
             "more than " + std::to_string(AnalyticsLimits::kMaxEventNames) + " event names; event dropped"});
        return;
    }
    Event event{std::string(name), {}};
    // A refused parameter is left out on its own; the event is still logged with the others, even
    // if none remain.
    for (const auto& parameter : parameters) {
        const auto dropped = [&](const AnalyticsRefusal& refusal) {
            Refuse("LogEvent", name,
                   {refusal.code, refusal.reason + " (\"" + parameter.name + "\"); parameter dropped"});
        };
        if (auto refusal = AnalyticsLimits::CheckParameterName(parameter.name)) {
            dropped(*refusal);
            continue;
        }
        // Only text has a value limit; integers and doubles go through unchecked.
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            if (auto refusal = AnalyticsLimits::CheckTextValue(*text)) {
                dropped(*refusal);
                continue;
            }
        }
        // Tested after the other checks, so malformed parameters take no slot: of 27 given with 2
        // malformed, 25 are kept and none is reported as too many.
        if (event.parameters.size() == AnalyticsLimits::kMaxParameters) {
            dropped({AnalyticsRefusal::kTooManyParameters,
                     "more than " + std::to_string(AnalyticsLimits::kMaxParameters) + " parameters"});
            continue;
        }
        event.parameters.push_back(parameter);
    }
    // Done only once the event is accepted, so refused events do not use up the allowance of
    // distinct names.
    eventNames_.emplace(name);
    const nlohmann::json params = ToJson(event.parameters);
    Trace::Record(kSource, "event", {{"name", event.name}, {"params", params}});
    Append(nlohmann::json{{"kind", "event"},
                          {"name", event.name},
                          {"params", params},
                          {"frame", Time::FrameCount()},
                          {"time", Time::UnscaledTime()}}
               .dump());
    // Must stay last, as the move empties the event that the records above read from.
    events_.push_back(std::move(event));
}

void AnalyticsSimulator::SetUserProperty(std::string_view name, std::string_view value) {
    ThrowIfFailing(Call::SetUserProperty);
    if (auto refusal = AnalyticsLimits::CheckUserPropertyName(name)) {
        Refuse("SetUserProperty", name, {refusal->code, refusal->reason + "; property dropped"});
        return;
    }
    if (auto refusal = AnalyticsLimits::CheckUserPropertyValue(value)) {
        Refuse("SetUserProperty", name, {refusal->code, refusal->reason + "; property dropped"});
        return;
    }
    // Changing a property that is already set remains possible at the limit; only a 26th distinct
    // name is refused.
    if (!properties_.contains(name) && properties_.size() == AnalyticsLimits::kMaxUserProperties) {
        Refuse("SetUserProperty", name,
               {AnalyticsRefusal::kTooManyUserProperties,
                "more than " + std::to_string(AnalyticsLimits::kMaxUserProperties) +
                    " user properties; property dropped"});
        return;
    }
    Trace::Record(kSource, "user_property", {{"name", name}, {"value", value}});
    Append(nlohmann::json{{"kind", "user_property"},
                          {"name", name},
                          {"value", value},
                          {"frame", Time::FrameCount()},
                          {"time", Time::UnscaledTime()}}
               .dump());
    // The log keeps each accepted assignment in order, while the map below holds just the latest
    // value per name.
    propertyLog_.emplace_back(std::string(name), std::string(value));
    properties_[std::string(name)] = std::string(value);
}

// Reports through the error list and the trace without throwing, so the game's call returns
// normally.
void AnalyticsSimulator::Refuse(std::string_view call, std::string_view name,
                                const AnalyticsRefusal& refusal) {
    errors_.push_back(refusal.reason);
    Trace::Record(kSource, "error",
                  {{"call", call}, {"name", name}, {"code", refusal.code}, {"reason", refusal.reason}});
}

void AnalyticsSimulator::Append(const std::string& line) {
    // The file is opened once, at the first line; a file that cannot be opened is not tried again.
    FileWriteResult result{true, {}};
    // The flag is set before the outcome is known, which is what prevents a second attempt. After
    // a failed open, later lines skip the write and result stays successful, so they are silently
    // left out of the file.
    if (!fileOpened_) {
        fileOpened_ = true;
        result = file_.Open(filePath_);
    }
    if (file_.IsOpen()) result = file_.Append(line + '\n');
    if (!result && !fileErrorReported_) {
        // The service itself does not care; one warning tells the user their log is incomplete.
        fileErrorReported_ = true;
        Log::Warning("Analytics simulator cannot write " + filePath_ + ": " + result.message);
    }
}

void AnalyticsSimulator::ScriptDependencyChecks(std::vector<DependencyAnswer> answers) {
    script_.assign(answers.begin(), answers.end());
}

// Replaces any queued script. With 3 checks, the next three answer with this status and no delay,
// and the fourth gets the default answer. Zero or less just clears the queue.
void AnalyticsSimulator::SetUnavailableFor(int checks, DependencyStatus status) {
    script_.clear();
    for (int i = 0; i < checks; ++i) script_.push_back({status, 0, false});
}

void AnalyticsSimulator::FailCalls(std::string message) {
    failAll_ = std::move(message);
}
// Setting the same call again replaces its message. Failures persist until StopFailing, which also
// lifts the one set for all calls.
void AnalyticsSimulator::FailCall(Call call, std::string message) {
    failures_[call] = std::move(message);
}
void AnalyticsSimulator::StopFailing() {
    failAll_.reset();
    failures_.clear();
}

// Returns copies in the order logged, so the result stays valid while more events arrive.
std::vector<AnalyticsSimulator::Event> AnalyticsSimulator::EventsNamed(std::string_view name) const {
    std::vector<Event> out;
    for (const auto& event : events_) {
        if (event.name == name) out.push_back(event);
    }
    return out;
}

// Distinguishes a property never accepted (nullopt) from one set to an empty string.
std::optional<std::string> AnalyticsSimulator::UserProperty(std::string_view name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
