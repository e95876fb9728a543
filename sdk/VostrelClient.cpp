#include "sdk/VostrelClient.h"

#include <limits>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/http/HttpService.h"
#include "platform/http/Url.h"
#include "platform/settings/Settings.h"
#include "sdk/ConnectionHandler.h"
#include "sdk/GameUtils.h"
#include "sdk/NotificationHandler.h"
#include "sdk/PrefsConfig.h"
#include "sdk/VostrelManager.h"
#include "sdk/VostrelServerConfig.h"

namespace Vostrel {

namespace {

constexpr int kProbeTimeoutMs = 10000;
// A time-out of 0 or less would fail every post at once; one past a day is no time-out at all.
constexpr double kShortestTimeout = 0.001;
constexpr double kLongestTimeout = 24 * 3600;

// An HTTPS address, or plain HTTP to this machine's loopback (the stand-in). The host is the parsed
// one the request goes to: in "http://localhost:x@host/" "localhost" is a user name.
bool MayBeAsked(const std::string& base) {
    const auto url = engine::ParseUrl(base);
    return url && (url->scheme == "https" || (url->scheme == "http" && engine::IsLoopbackHost(url->host)));
}

}  // namespace

std::string VostrelServerConfig::BASE_PATH() {
    return engine::Settings::Current()->GetString("vostrel.base_path");
}

std::string VostrelClient::platform() {
    return platform_.empty() ? PrefsConfig::PLATFORM_ANDROID : platform_;
}

std::int32_t VostrelClient::versionCode() {
    if (versionCode_) return *versionCode_;
    return static_cast<std::int32_t>(engine::Settings::Current()->GetLong(
        "app.version_code", 0, 0, std::numeric_limits<std::int32_t>::max()));
}

void VostrelClient::LogMessage(const std::string&, const std::string& message) {
    engine::Log::Info(message);
}

void VostrelClient::Initialize() {
    const auto settings = GameUtils::LoadSDKSettings();
    if (ConnectionHandler::CheckForInternetConnection(kProbeTimeoutMs)) {
        GetAppConfig();
    } else if (settings && settings->isInternetConnectionRequired) {
        GameUtils::ShowDialog(PopupType::CONNECTION_REQUIRED);
    }
    NotificationHandler::NotificationInitialize();
}

void VostrelClient::GetAppConfig() {
    const std::string base = VostrelServerConfig::BASE_PATH();
    // Only a configured HTTPS address is asked (plain HTTP on this machine's loopback for the stand-in);
    // otherwise the request fails as an unreachable service would, on a later frame.
    std::string refusal;
    if (base.empty())
        refusal = "no back-end address is configured (vostrel.base_path)";
    else if (!MayBeAsked(base))
        refusal = "the back-end address is not an https:// address";
    const auto http = engine::HttpService::Current();
    if (refusal.empty() && !http) refusal = "no HTTP client";

    BasePost body{engine::Settings::Current()->GetString("app.id"), platform()};
    engine::HttpRequest request;
    request.method = "POST";
    request.url = base + VostrelServerConfig::GAME_ADS_CONFIG_PATH;
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // The identity comes from the settings: any invalid UTF-8 in it goes out replaced, never as a throw.
    request.body = body.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.timeoutSeconds = engine::Settings::Current()->GetDouble("vostrel.timeout_seconds", 60,
                                                                    kShortestTimeout, kLongestTimeout);
    request.maxBytes = GameAdResponse::kMaxBytes;
    request.caFile = engine::Settings::Current()->GetString(ConnectionHandler::kCaFileSetting);
    request.followRedirects = false;
    currentRequest = request;

    if (!refusal.empty()) {
        engine::Log::Warning("VostrelClient: " + refusal);
        engine::MainThread::Post([refusal] { OnFailure(refusal); });
        return;
    }
    http->Send(std::move(request), [](const engine::HttpResponse& response) {
        if (!response.answered) return OnFailure(response.error);
        if (!response.Success()) return OnFailure("HTTP status " + std::to_string(response.status));
        auto decoded = GameAdResponse::Decode(response.body);
        if (auto* problem = std::get_if<std::string>(&decoded)) return OnFailure(*problem);
        // An error inside the success continuation (an answer with code 200 and no "data") goes down the
        // failure continuation too, so every answer raises OnAdLoaded once.
        try {
            OnAnswer(std::get<GameAdResponse>(decoded));
        } catch (const std::exception& error) {
            OnFailure(error.what());
        }
    });
}

void VostrelClient::OnAnswer(const GameAdResponse& response) {
    if (currentRequest)
        engine::Log::Info("Body: " + nlohmann::ordered_json::parse(currentRequest->body).dump(4));
    LogMessage("GetAppConfig", response.ToString());
    if (response.code == VostrelServerConfig::SUCCESS_CODE) {
        if (!response.data) throw std::runtime_error("the answer has no \"data\"");
        const std::int32_t announced = response.data->version_code;
        if (announced != 0 && announced != versionCode() && VostrelManager::Instance)
            VostrelManager::Instance->ShowUpdatePopup();
    }
    OnAdLoaded.Raise();
}

void VostrelClient::OnFailure(const std::string& message) {
    OnAdLoaded.Raise();
    LogMessage("Error", message);
}

}  // namespace Vostrel
