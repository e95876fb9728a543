#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "liveops/EnumRemoteVarible.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace engine {
struct RemoteDefaults;
}

// A remote variable's value boxed by its record's kind; empty for a record of no known kind (or no
// record). Callers unbox to the variable's type: std::get<bool>, std::get<double>, std::get<std::int64_t>
// or std::get<std::string>.
using RemoteValue = std::variant<std::monostate, bool, double, std::int64_t, std::string>;

// One remote variable: its authored default, its current value and its stored copy. Only the pair of
// `TypeVariable` is used.
struct RemoteVariableInfo {
    enum class EnumVariable { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

    // Stored copies live in the key-value save store under this prefix and the variable's name.
    static constexpr const char* kStorePrefix = "RemoteVariable_";

    std::string Name;
    EnumRemoteVarible Type = EnumRemoteVarible::open_ad_on_off;
    EnumVariable TypeVariable = EnumVariable::BooleanValue;
    bool DefaultValueBoolean = false;
    double DefaultValueDouble = 0;
    std::int64_t DefaultValueLong = 0;
    std::string DefaultValueString;
    bool ValueBoolean = false;
    double ValueDouble = 0;
    std::int64_t ValueLong = 0;
    std::string ValueString;

    // The current value from the stored copy, or from the default when no copy is stored.
    void LoadData();
    // Stores the current value as the stored copy.
    void SaveData() const;
    // Takes a fetched value by the client's checked reading. A value the service does not have, one
    // that is not of the record's kind, or a negative number (every numeric variable is seconds or a
    // level) leaves the authored default in force, with a warning; returns whether the value was taken.
    bool SetValue(const engine::ConfigValue& value);
    RemoteValue GetValue() const;

    // The authored default as the remote-config client takes it; nothing for a record of no known kind.
    std::optional<engine::RemoteDefault> BoxedDefault() const;
    std::string StoreKey() const;

  private:
    void UseDefault();
};

// The authored records, at most one per variable.
class RemoteVariableInfoSO {
  public:
    RemoteVariableInfoSO() = default;
    explicit RemoteVariableInfoSO(std::vector<RemoteVariableInfo> records)
        : _remoteVariableInfos(std::move(records)) {}

    const std::vector<RemoteVariableInfo>& RemoteVariableInfos() const { return _remoteVariableInfos; }

    // Records from the authored defaults; every entry that names no variable, or whose kind is not the
    // kind the game reads the variable as, is an authoring fault: logged and left out.
    static std::shared_ptr<const RemoteVariableInfoSO> FromDefaults(const engine::RemoteDefaults& defaults);
    // The game's authored file, "remote_defaults.json" in the content folder, with its configuration
    // values from the current settings.
    static std::shared_ptr<const RemoteVariableInfoSO> LoadAuthored();

  private:
    std::vector<RemoteVariableInfo> _remoteVariableInfos;
};

// The kind the game reads each variable as.
RemoteVariableInfo::EnumVariable KindOf(EnumRemoteVarible variable);
