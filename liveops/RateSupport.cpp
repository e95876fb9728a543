/*
 * Reads settings and the remote level afresh on each call. A missing setting comes back as empty
 * text with a warning, and a missing or unsuitable level as 0, so callers need no error path of
 * their own.
 */
#include "liveops/RateSupport.h"

#include <variant>

#include "foundation/GameUtility.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"

namespace RateSupport {

namespace {

std::string Setting(const char* key) {
    const auto settings = engine::Settings::Current();
    std::string value = settings ? settings->GetString(key) : std::string();
    if (value.empty()) engine::Log::Warning(std::string("RateSupport: no value is set for ") + key);
    return value;
}

}  // namespace

std::string WebStorePage() {
    std::string host = Setting("store.web_host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    // A path without a host is no address.
    if (host.empty()) return {};
    // The loop above has removed the host's trailing slashes, so the path's own slash is the only
    // one at the joint.
    return host + "/store/apps/details?id=" + Ozmira::GameUtility::MyEscapeURL(Setting("app.id"));
}

std::string MarketPage() {
    return "market://details?id=" + Ozmira::GameUtility::MyEscapeURL(Setting("app.id"));
}

std::int64_t LevelShowRate() {
    const auto remote = RemoteConfigControl::Instance;
    // Before RemoteConfigControl has woken there is no instance, and 0 is returned without an
    // error.
    if (!remote) return 0;
    const RemoteValue value = remote->GetValue(EnumRemoteVarible::level_show_rate);
    if (const auto* level = std::get_if<std::int64_t>(&value)) return *level;
    engine::Log::Error("RateSupport: level_show_rate is not a whole number");
    return 0;
}

}  // namespace RateSupport
