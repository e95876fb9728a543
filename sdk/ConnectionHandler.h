#pragma once

#include <optional>
#include <string>

namespace Vostrel {

// The connectivity probe the SDK and the game share: one HTTP request that blocks its caller until an
// answer's headers arrive or the time-out ends.
class ConnectionHandler {
  public:
    // Settings holding the three probe addresses (plain HTTP): the default, and the regional ones for an
    // installed UI culture beginning with "fa" or "zh".
    static constexpr const char* kDefaultUrlSetting = "connectivity.probe_url";
    static constexpr const char* kPersianUrlSetting = "connectivity.probe_url_fa";
    static constexpr const char* kChineseUrlSetting = "connectivity.probe_url_zh";
    // The certificate authorities the SDK's requests trust (PEM); empty: the system's.
    static constexpr const char* kCaFileSetting = "vostrel.ca_file";

    // True when any answer arrives, whatever its status; otherwise a warning says why. Without `url`, the
    // address follows the operating system's installed UI culture.
    static bool CheckForInternetConnection(int timeoutMs,
                                           const std::optional<std::string>& url = std::nullopt);
    // The address a probe without an explicit one goes to.
    static std::string ProbeAddress();
};

}  // namespace Vostrel
