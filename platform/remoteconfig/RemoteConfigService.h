#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock/TimeZone.h"

namespace engine {

// Where a value read from the client came from.
enum class ValueSource { Static, Default, Remote };
std::string_view ToString(ValueSource source);

// Thrown by a typed reading of a value whose text is not of that type.
class RemoteValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One value as the client holds it: text, read in the type the caller asks for.
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

    // Checked readings: nothing when the text is not of the type (or out of its range).
    // Switches: 1/true/t/yes/y/on and 0/false/f/no/n/off/"" in any case.
    std::optional<bool> AsBool() const;
    // A decimal whole number that fits 64 bits; no fraction, no exponent.
    std::optional<std::int64_t> AsLong() const;
    // A finite decimal number.
    std::optional<double> AsDouble() const;

    // The SDK's typed readings: they throw RemoteValueError when the text is not of the type.
    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;

  private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;
// A default as the client stores it: switches as "true"/"false", numbers in their shortest exact text.
std::string ToConfigText(const RemoteDefault& value);

enum class FetchOutcome { Success, Failure, Throttled, Pending, Cancelled };
std::string_view ToString(FetchOutcome outcome);

// How a fetch ended. Failure and Throttled are faults of the fetch task; Pending completes the task
// while the fetch information still reads pending.
struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Success;
    std::string error;       // the failure's text; empty otherwise
    UtcTime throttledUntil;  // when Throttled

    bool Cancelled() const { return outcome == FetchOutcome::Cancelled; }
    bool Faulted() const { return outcome == FetchOutcome::Failure || outcome == FetchOutcome::Throttled; }
    bool CompletedNormally() const { return !Cancelled() && !Faulted(); }
};

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    UtcTime throttledEndTime;  // the end of the last throttle, or the epoch
    UtcTime fetchTime;         // the last successful fetch, or the epoch
};

// The remote-config client as the game calls it. Every answer arrives on the main thread on a later
// frame. Fetched values become visible only once activated.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    // Replaces the in-app defaults; they apply when `done` runs.
    virtual void SetDefaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) = 0;
    // Fetches unless the last successful fetch is younger than `cacheExpiration`; `done` runs once,
    // whatever the outcome.
    virtual void Fetch(std::chrono::seconds cacheExpiration,
                       std::function<void(const FetchResult&)> done) = 0;
    // Makes the last fetched values the active ones; `done` receives whether anything new was
    // activated.
    virtual void Activate(std::function<void(bool activated)> done) = 0;

    virtual ConfigInfo Info() const = 0;
    // The active remote value, else the default, else an empty static value.
    virtual ConfigValue GetValue(std::string_view name) const = 0;
    virtual std::vector<std::string> Keys() const = 0;

    static std::shared_ptr<RemoteConfigService> Current();
    static void SetCurrent(std::shared_ptr<RemoteConfigService> service);
};

}  // namespace engine
