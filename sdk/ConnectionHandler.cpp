#include "sdk/ConnectionHandler.h"

#include "platform/device/Culture.h"
#include "platform/http/HttpService.h"
#include "platform/settings/Settings.h"

namespace Vostrel {

std::string ConnectionHandler::ProbeAddress() {
    const auto settings = engine::Settings::Current();
    const std::string culture = engine::Culture::InstalledUiCulture();
    if (culture.starts_with("fa")) return settings->GetString(kPersianUrlSetting);
    if (culture.starts_with("zh")) return settings->GetString(kChineseUrlSetting);
    return settings->GetString(kDefaultUrlSetting);
}

bool ConnectionHandler::CheckForInternetConnection(int timeoutMs, const std::optional<std::string>& url) {
    const std::string address = url ? *url : ProbeAddress();
    const auto http = engine::HttpService::Current();
    if (!http || address.empty()) return false;
    return http->Probe(address, timeoutMs);
}

}  // namespace Vostrel
