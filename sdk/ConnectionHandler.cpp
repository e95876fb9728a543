#include "sdk/ConnectionHandler.h"

#include "platform/device/Culture.h"
#include "platform/engine/Log.h"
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
    // The TLS settings of the SDK's requests: a probe of the back end checks its certificate as the post
    // to it will.
    const engine::HttpResponse answer =
        http->Probe(address, timeoutMs, engine::Settings::Current()->GetString(kCaFileSetting));
    // The address is configuration and stays out of the log; what went wrong goes in.
    if (!answer.answered)
        engine::Log::Warning("ConnectionHandler: the connectivity probe got no answer (" + answer.error +
                             ")");
    return answer.answered;
}

}  // namespace Vostrel
