/*
 * Chooses what answers the program's HTTP requests, the real client or a simulated one, and
 * installs simulated notifications beside it. The simulators are held in function-local statics as
 * well as in the service slots, so scenario steps can reach their concrete types through the InUse
 * functions until removal resets both.
 */
#include "app/SdkSimulators.h"

#include "platform/http/HttpService.h"
#include "platform/http/Url.h"
#include "platform/settings/Settings.h"

namespace {

std::shared_ptr<engine::HttpSimulator>& Http() {
    static std::shared_ptr<engine::HttpSimulator> simulator;
    return simulator;
}

std::shared_ptr<engine::NotificationSimulator>& Notifications() {
    static std::shared_ptr<engine::NotificationSimulator> simulator;
    return simulator;
}

}  // namespace

engine::GameAdsScript& BackendScript() {
    static engine::GameAdsScript script;
    return script;
}

std::shared_ptr<engine::HttpSimulator> HttpSimulatorInUse() {
    return Http();
}

std::shared_ptr<engine::NotificationSimulator> NotificationSimulatorInUse() {
    return Notifications();
}

void InstallSdkSimulators(const HostOptions& options) {
    // Answers scripted before this install are dropped, so each install starts from a default
    // script.
    BackendScript() = {};
    if (!options.backend.empty()) {
        // The change is made on a copy, which replaces the current settings only once the base
        // path and all three probe addresses are set.
        engine::Settings settings = *engine::Settings::Current();
        settings.Set("vostrel.base_path", options.backend);
        // A text that is no address is probed as given: the probe fails as the post to it would.
        const auto url = engine::ParseUrl(options.backend);
        // Only the origin is kept, so a path in the back end's address does not end up in the
        // probe's.
        const std::string probe = (url ? url->origin : options.backend) + "/generate_204";
        for (const char* key :
             {"connectivity.probe_url", "connectivity.probe_url_fa", "connectivity.probe_url_zh"})
            settings.Set(key, probe);
        engine::Settings::SetCurrent(std::move(settings));
        engine::HttpService::SetCurrent(std::make_shared<engine::CurlHttpService>());
    } else {
        // The script is looked up at each request, so a step that changes it affects the requests
        // answered afterwards.
        Http() = std::make_shared<engine::HttpSimulator>([](const engine::HttpRequest& request) {
            return engine::AnswerGameAds(BackendScript(), request.method, engine::TracedPath(request.url),
                                         request.body);
        });
        engine::HttpService::SetCurrent(Http());
    }
    Notifications() = std::make_shared<engine::NotificationSimulator>(
        engine::NotificationSimulator::Options{options.dataDir});
    engine::NotificationService::SetCurrent(Notifications());
}

void RemoveSdkSimulators() {
    // The app is quitting: transfers in flight stop and their answers are dropped.
    if (const auto http = engine::HttpService::Current()) http->CancelAll();
    engine::HttpService::SetCurrent(nullptr);
    engine::NotificationService::SetCurrent(nullptr);
    Http().reset();
    Notifications().reset();
}
