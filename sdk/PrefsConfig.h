/*
 * Holds the SDK's shared file names, platform names and rating threshold.
 */
#pragma once

#include <string>

namespace Vostrel {

// The SDK's constant names.
struct PrefsConfig {
    static inline const std::string PLAYER_DATA = "/player.vostrel";
    static inline const std::string VOSTREL_SETTINGS = "/settings.vostrel";
    static inline const std::string PLATFORM_ANDROID = "Android";
    static inline const std::string PLATFORM_IOS = "iOS";
    static inline const std::string PLATFORM_WEB = "Web";
    // Counted in lit stars; RateController::Rate compares against it.
    static constexpr int MINIMUM_RATE_SUBMIT = 4;
};

}  // namespace Vostrel
