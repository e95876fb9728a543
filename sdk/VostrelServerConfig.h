#pragma once

#include <cstdint>
#include <string>

namespace Vostrel {

// The back end's web API.
struct VostrelServerConfig {
    // The base address, ending in "/api": the setting "vostrel.base_path" (empty: no request is sent).
    static std::string BASE_PATH();
    static inline const std::string GAME_ADS_CONFIG_PATH = "/game-ads";
    static constexpr std::int32_t SUCCESS_CODE = 200;
    static constexpr std::int32_t ERROR_CODE = 500;
};

}  // namespace Vostrel
