#pragma once

#include <array>
#include <optional>
#include <string_view>

// The remote variables. A value's name is the variable's name everywhere: in the remote-config service,
// in RemoteConfigControl's dictionary and in the stored copy's key.
enum class EnumRemoteVarible {
    open_ad_on_off = 0,
    inter_ad_on_off = 1,
    mrec_ad_on_off = 2,
    banner_ad_on_off = 3,
    offline_play_on_off = 4,
    inter_ad_capping_time = 5,
    open_ad_capping_time = 6,
    time_pause_to_show_AOA = 7,
    level_show_rate = 8,
    OPEN_AD_UNIT_ID = 9,
    OPEN_AD_UNIT_ID_IOS = 10,
    NATIVE_AD_UNIT_ID = 11,
    NATIVE_AD_UNIT_ID_IOS = 12,
    MREC_AD_UNIT_ID = 13,
    MREC_AD_UNIT_ID_IOS = 14,
    native_ad_on_off = 15,
    ADMOD_INTER_AD_UNIT_ID = 16,
    BANNER_AD_UNIT_ID = 17,
    collap_ad_id = 18,
    collap_ad_on_off = 19,
    collapsible_banner_capping_time = 20,
    collapsible_banner_life_time = 21,
};

inline constexpr int kRemoteVariableCount = 22;

// Every variable, in the order of its value.
std::array<EnumRemoteVarible, kRemoteVariableCount> AllRemoteVariables();
std::string_view ToString(EnumRemoteVarible variable);
std::optional<EnumRemoteVarible> RemoteVariableFromName(std::string_view name);
