/*
 * Maps the remote variables to their names and back through one table indexed by enum value. The
 * enum must run from 0 without gaps and the table must keep its order, so a new variable needs an
 * enum value, a name at the same position and a higher kRemoteVariableCount.
 */
#include "liveops/EnumRemoteVarible.h"

namespace {

// Too many names fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, kRemoteVariableCount> kNames = {
    "open_ad_on_off",
    "inter_ad_on_off",
    "mrec_ad_on_off",
    "banner_ad_on_off",
    "offline_play_on_off",
    "inter_ad_capping_time",
    "open_ad_capping_time",
    "time_pause_to_show_AOA",
    "level_show_rate",
    "OPEN_AD_UNIT_ID",
    "OPEN_AD_UNIT_ID_IOS",
    "NATIVE_AD_UNIT_ID",
    "NATIVE_AD_UNIT_ID_IOS",
    "MREC_AD_UNIT_ID",
    "MREC_AD_UNIT_ID_IOS",
    "native_ad_on_off",
    "ADMOD_INTER_AD_UNIT_ID",
    "BANNER_AD_UNIT_ID",
    "collap_ad_id",
    "collap_ad_on_off",
    "collapsible_banner_capping_time",
    "collapsible_banner_life_time",
};

}  // namespace

std::array<EnumRemoteVarible, kRemoteVariableCount> AllRemoteVariables() {
    std::array<EnumRemoteVarible, kRemoteVariableCount> all{};
    for (int i = 0; i < kRemoteVariableCount; ++i) all[i] = static_cast<EnumRemoteVarible>(i);
    return all;
}

std::string_view ToString(EnumRemoteVarible variable) {
    const auto index = static_cast<int>(variable);
    // A value cast from an integer outside the enum, such as 22 or -1, gives an empty view instead
    // of a read past the table.
    return index >= 0 && index < kRemoteVariableCount ? kNames[index] : std::string_view();
}

std::optional<EnumRemoteVarible> RemoteVariableFromName(std::string_view name) {
    for (int i = 0; i < kRemoteVariableCount; ++i) {
        // The match is exact and case-sensitive: "level_show_rate" gives value 8,
        // "Level_Show_Rate" gives nullopt.
        if (kNames[i] == name) return static_cast<EnumRemoteVarible>(i);
    }
    return std::nullopt;
}
