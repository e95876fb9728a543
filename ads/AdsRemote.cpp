/*
 * Each read gets the variable as a variant and takes only the kinds it can return, so a missing
 * service, turned into an empty variant, ends the same way as a wrong kind.
 */
#include "ads/AdsRemote.h"

#include <cstdint>
#include <variant>

#include "liveops/RemoteConfigControl.h"

namespace AdsRemote {

namespace {

RemoteValue Read(EnumRemoteVarible variable) {
    const auto remote = RemoteConfigControl::Instance;
    if (!remote) return std::monostate{};
    return remote->GetValue(variable);
}

}  // namespace

bool Bool(EnumRemoteVarible variable, bool fallback) {
    const RemoteValue value = Read(variable);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    return fallback;
}

double Number(EnumRemoteVarible variable, double fallback) {
    const RemoteValue value = Read(variable);
    // A whole 30 comes back as 30.0; without this branch it would give the fallback.
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const double* number = std::get_if<double>(&value)) return *number;
    return fallback;
}

std::string Text(EnumRemoteVarible variable) {
    const RemoteValue value = Read(variable);
    // There is no fallback parameter here, so callers get an empty string instead.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace AdsRemote
