/*
 * Moves typed values between the authored file, the local store and the remote service.
 * FromDefaults builds a record only when the entry's kind agrees with KindOf, and the record's
 * methods then switch on TypeVariable to pick the one field that matters. Call LoadData before
 * relying on GetValue for a stored value; SetValue changes memory only, and SaveData makes the
 * change last.
 */
#include "liveops/RemoteVariableInfo.h"

#include "content/ContentFolder.h"
#include "platform/engine/Log.h"
#include "platform/remoteconfig/RemoteDefaultsFile.h"
#include "platform/settings/Settings.h"
#include "platform/store/SaveStore.h"

using Kind = RemoteVariableInfo::EnumVariable;

namespace {

// The phrases complete the "must be" and "is not" warnings below, and the numeric ones state the
// range that SetValue enforces, so the two have to change together.
std::string_view Describe(Kind kind) {
    switch (kind) {
        case Kind::BooleanValue:
            return "a switch";
        case Kind::DoubleValue:
            return "a number of 0 or more";
        case Kind::LongValue:
            return "a whole number of 0 or more";
        case Kind::StringValue:
            return "a text";
    }
    return "of a known kind";
}

// A kind outside the four gives nullopt, which makes FromDefaults refuse the entry.
std::optional<Kind> KindFrom(engine::RemoteValueKind kind) {
    switch (kind) {
        case engine::RemoteValueKind::Boolean:
            return Kind::BooleanValue;
        case engine::RemoteValueKind::Double:
            return Kind::DoubleValue;
        case engine::RemoteValueKind::Long:
            return Kind::LongValue;
        case engine::RemoteValueKind::String:
            return Kind::StringValue;
    }
    return std::nullopt;
}

}  // namespace

// The table that authored entries are checked against. A new variable needs its own case: without
// one it falls through to the text kind, and FromDefaults would refuse a numeric or boolean
// default for it.
RemoteVariableInfo::EnumVariable KindOf(EnumRemoteVarible variable) {
    switch (variable) {
        case EnumRemoteVarible::open_ad_on_off:
        case EnumRemoteVarible::inter_ad_on_off:
        case EnumRemoteVarible::mrec_ad_on_off:
        case EnumRemoteVarible::banner_ad_on_off:
        case EnumRemoteVarible::offline_play_on_off:
        case EnumRemoteVarible::native_ad_on_off:
        case EnumRemoteVarible::collap_ad_on_off:
            return Kind::BooleanValue;
        case EnumRemoteVarible::inter_ad_capping_time:
        case EnumRemoteVarible::open_ad_capping_time:
        case EnumRemoteVarible::time_pause_to_show_AOA:
        case EnumRemoteVarible::level_show_rate:
            return Kind::LongValue;
        case EnumRemoteVarible::collapsible_banner_capping_time:
        case EnumRemoteVarible::collapsible_banner_life_time:
            return Kind::DoubleValue;
        case EnumRemoteVarible::OPEN_AD_UNIT_ID:
        case EnumRemoteVarible::OPEN_AD_UNIT_ID_IOS:
        case EnumRemoteVarible::NATIVE_AD_UNIT_ID:
        case EnumRemoteVarible::NATIVE_AD_UNIT_ID_IOS:
        case EnumRemoteVarible::MREC_AD_UNIT_ID:
        case EnumRemoteVarible::MREC_AD_UNIT_ID_IOS:
        case EnumRemoteVarible::ADMOD_INTER_AD_UNIT_ID:
        case EnumRemoteVarible::BANNER_AD_UNIT_ID:
        case EnumRemoteVarible::collap_ad_id:
            return Kind::StringValue;
    }
    return Kind::StringValue;
}

// The key is built from the variable's name text, so changing that text cuts the variable off from
// the value stored under the old key.
std::string RemoteVariableInfo::StoreKey() const {
    return std::string(kStorePrefix) + std::string(ToString(Type));
}

void RemoteVariableInfo::LoadData() {
    const auto& store = engine::SaveStore::Shared();
    const std::string key = StoreKey();
    // The authored default is passed as the fallback, so a first run with nothing stored starts
    // from it.
    switch (TypeVariable) {
        case Kind::BooleanValue:
            ValueBoolean = store.Load<bool>(key, DefaultValueBoolean);
            break;
        case Kind::DoubleValue:
            ValueDouble = store.Load<double>(key, DefaultValueDouble);
            break;
        case Kind::LongValue:
            ValueLong = store.Load<std::int64_t>(key, DefaultValueLong);
            break;
        case Kind::StringValue:
            ValueString = store.Load<std::string>(key, DefaultValueString);
            break;
    }
}

void RemoteVariableInfo::SaveData() const {
    auto& store = engine::SaveStore::Shared();
    const std::string key = StoreKey();
    // Each kind is saved with the type that LoadData asks for; a change of type in one switch has
    // to be made in the other.
    switch (TypeVariable) {
        case Kind::BooleanValue:
            store.Save(key, ValueBoolean);
            break;
        case Kind::DoubleValue:
            store.Save(key, ValueDouble);
            break;
        case Kind::LongValue:
            store.Save(key, ValueLong);
            break;
        case Kind::StringValue:
            store.Save(key, ValueString);
            break;
    }
}

// Resets all four values without looking at the kind; the three that TypeVariable does not select
// are ignored by GetValue and SaveData.
void RemoteVariableInfo::UseDefault() {
    ValueBoolean = DefaultValueBoolean;
    ValueDouble = DefaultValueDouble;
    ValueLong = DefaultValueLong;
    ValueString = DefaultValueString;
}

// False means that the authored default has been put in place, not that the record is unchanged:
// an earlier good value does not survive a bad fetch.
bool RemoteVariableInfo::SetValue(const engine::ConfigValue& value) {
    // The value's text is never logged: for the unit identifiers it is configuration.
    const std::string name(ToString(Type));
    // Tested before the conversions because the text kind accepts whatever it is given, so a value
    // the service does not have would otherwise pass as a fetched one.
    if (value.Source() == engine::ValueSource::Static) {
        engine::Log::Warning("Remote variable " + name +
                             ": the service has no value; the authored default is used.");
        UseDefault();
        return false;
    }
    switch (TypeVariable) {
        case Kind::BooleanValue:
            // The test is on the optional, not on the switch inside it, so a fetched false is
            // taken as a valid value.
            if (const auto v = value.AsBool()) {
                ValueBoolean = *v;
                return true;
            }
            break;
        case Kind::DoubleValue:
            // A failed conversion and a negative number are refused alike: 0 and 2.5 pass, while
            // -1 leaves the switch and ends in the default. NaN fails the comparison and goes the
            // same way.
            if (const auto v = value.AsDouble(); v && *v >= 0) {
                ValueDouble = *v;
                return true;
            }
            break;
        case Kind::LongValue:
            // The same lower bound keeps a fetched level_show_rate at 0 or more for
            // RateSupport::LevelShowRate.
            if (const auto v = value.AsLong(); v && *v >= 0) {
                ValueLong = *v;
                return true;
            }
            break;
        case Kind::StringValue:
            // Text has no range to check, so an empty one is accepted as well.
            ValueString = value.StringValue();
            return true;
    }
    engine::Log::Warning("Remote variable " + name + ": the fetched value is not " +
                         std::string(Describe(TypeVariable)) + "; the authored default is used.");
    UseDefault();
    return false;
}

// The alternative held by the result follows TypeVariable, and callers depend on that:
// RateSupport::LevelShowRate accepts only the std::int64_t that a LongValue record gives.
RemoteValue RemoteVariableInfo::GetValue() const {
    switch (TypeVariable) {
        case Kind::BooleanValue:
            return ValueBoolean;
        case Kind::DoubleValue:
            return ValueDouble;
        case Kind::LongValue:
            return ValueLong;
        case Kind::StringValue:
            return ValueString;
    }
    return std::monostate{};
}

// Reads the Default fields, which SetValue leaves alone, so the answer is the same before and
// after a fetch. On nullopt, Init_IE leaves the variable out.
std::optional<engine::RemoteDefault> RemoteVariableInfo::BoxedDefault() const {
    switch (TypeVariable) {
        case Kind::BooleanValue:
            return engine::RemoteDefault(DefaultValueBoolean);
        case Kind::DoubleValue:
            return engine::RemoteDefault(DefaultValueDouble);
        case Kind::LongValue:
            return engine::RemoteDefault(DefaultValueLong);
        case Kind::StringValue:
            return engine::RemoteDefault(DefaultValueString);
    }
    return std::nullopt;
}

std::shared_ptr<const RemoteVariableInfoSO> RemoteVariableInfoSO::FromDefaults(
    const engine::RemoteDefaults& defaults) {
    // Problems met while reading are only reported; the entries that were read are still
    // processed.
    for (const auto& problem : defaults.problems) engine::Log::Warning("Remote defaults: " + problem);
    std::vector<RemoteVariableInfo> records;
    for (const auto& entry : defaults.entries) {
        const auto variable = RemoteVariableFromName(entry.name);
        // A refused entry is skipped alone and the rest still load. Its variable then has no
        // record unless another entry supplies one, and RemoteConfigControl::GetValue logs an
        // error when asked for it.
        if (!variable) {
            engine::Log::Warning("Remote defaults: \"" + entry.name + "\" is no remote variable of the game");
            continue;
        }
        const auto kind = KindFrom(entry.kind);
        // The empty case is tested first because the comparison dereferences kind. An entry that
        // gives level_show_rate as a boolean, for example, is refused here, since KindOf expects
        // LongValue.
        if (!kind || *kind != KindOf(*variable)) {
            engine::Log::Warning("Remote defaults: \"" + entry.name + "\" must be " +
                                 std::string(Describe(KindOf(*variable))));
            continue;
        }
        RemoteVariableInfo record;
        record.Name = entry.name;
        record.Type = *variable;
        record.TypeVariable = *kind;
        // A variant holds one alternative at a time, so at most one of these four tests succeeds
        // and the other defaults keep their initial values.
        if (const auto* v = std::get_if<bool>(&entry.value)) record.DefaultValueBoolean = *v;
        if (const auto* v = std::get_if<double>(&entry.value)) record.DefaultValueDouble = *v;
        if (const auto* v = std::get_if<std::int64_t>(&entry.value)) record.DefaultValueLong = *v;
        if (const auto* v = std::get_if<std::string>(&entry.value)) record.DefaultValueString = *v;
        records.push_back(std::move(record));
    }
    // The records are shared as const; a user that needs to change one, as
    // RemoteConfigControl::Awake does, works on its own copy.
    return std::make_shared<const RemoteVariableInfoSO>(std::move(records));
}

std::shared_ptr<const RemoteVariableInfoSO> RemoteVariableInfoSO::LoadAuthored() {
    // Settings have to be in place before this call, as the current ones are dereferenced
    // directly.
    return FromDefaults(engine::LoadRemoteDefaults(
        (content::ContentFolder() / "remote_defaults.json").string(), *engine::Settings::Current()));
}
