#pragma once

#include <string>

namespace Vostrel {

// Two constant texts of the SDK; nothing reads them.
struct UniversalEnum {
    static inline const std::string String_Empty;
    // The host name of a well-known public site: the setting "connectivity.online_host".
    static std::string WebHtml_isOnline();
};

}  // namespace Vostrel
