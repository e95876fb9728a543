/*
 * Looks the host name up in the current settings on every call.
 */
#include "sdk/UniversalEnum.h"

#include "platform/settings/Settings.h"

namespace Vostrel {

std::string UniversalEnum::WebHtml_isOnline() {
    return engine::Settings::Current()->GetString("connectivity.online_host");
}

}  // namespace Vostrel
