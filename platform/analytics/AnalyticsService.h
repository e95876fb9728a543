#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What the analytics SDK's start-up check reports about the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

// One event parameter; events keep their parameters in the order given.
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value)
        : name(std::move(name)), value(std::string(value)) {}
    AnalyticsParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, int value) : name(std::move(name)), value(std::int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}
};

// Thrown by an SDK call that fails; what() is the SDK's message.
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The analytics SDK as the game calls it. Every call may throw AnalyticsError; callers guard them.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    // Begins the dependency check; `done` receives the status on the main thread on a later frame.
    // Checks may overlap and answer in any order.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Gets the default app instance, creating it on first use.
    virtual void EnsureDefaultApp() = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    // The installed service the game talks to (none until the host or a test installs one).
    static std::shared_ptr<AnalyticsService> Current();
    static void SetCurrent(std::shared_ptr<AnalyticsService> service);
};

}  // namespace engine
