/*
 * Answers game-ads requests from a script, either by a direct call to AnswerGameAds or through a
 * small HTTP or HTTPS server that passes each GET and POST to it. The server's constructor picks
 * the scheme, registers the handlers, binds the port and starts the listening thread; it returns
 * once the server runs, or earlier with problem_ set. Stop, which the destructor also calls, ends
 * that thread.
 */
#include "platform/backend/GameAdsStandIn.h"

#include <httplib.h>

#include "platform/json/BoundedJson.h"

namespace engine {

namespace {

HttpResponse Json(long status, const nlohmann::ordered_json& json) {
    HttpResponse response;
    response.answered = true;
    response.status = status;
    // By default dump throws on text that is not valid UTF-8; here the bad bytes are replaced, so
    // odd script values still give an answer.
    response.body = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

}  // namespace

HttpResponse AnswerGameAds(const GameAdsScript& script, const std::string& method, const std::string& path,
                           const std::string& body) {
    if (method == "GET" && path == "/generate_204") {
        HttpResponse empty;
        empty.answered = true;
        empty.status = 204;
        return empty;
    }
    // The path is matched by its ending, so "/api/game-ads" and "/game-ads" both pass, while a GET
    // of either gets 404.
    if (method != "POST" || !path.ends_with("/game-ads")) return Json(404, {{"code", 404}});
    auto parsed = ParseBoundedJson(body, {16 << 10, 4});
    const nlohmann::json* request = parsed ? &*parsed : nullptr;
    // Each contains() must come before its [] because looking up a missing key on a const object
    // is undefined behaviour.
    if (!request || !request->is_object() || !request->contains("package_name") ||
        !(*request)["package_name"].is_string() || !request->contains("platform_name") ||
        !(*request)["platform_name"].is_string())
        return Json(400, {{"code", 400}});
    if (script.malformed) {
        HttpResponse broken;
        broken.answered = true;
        broken.status = script.httpStatus;
        // Cut off after a key, so it fails to parse as JSON even when the scripted HTTP status
        // reports success.
        broken.body = R"({"code": 200, "data": {"version_code": )";
        return broken;
    }
    // The code in the body and the HTTP status are scripted apart, so a 200 response can carry a
    // failing code.
    nlohmann::ordered_json answer = {{"code", script.code}};
    // Leaves the "data" key out altogether rather than sending null.
    if (!script.withoutData)
        answer["data"] = {{"ad_type", script.adType},
                          {"ad_game_id", script.adGameId},
                          {"ad_fullscreen_id", script.adFullscreenId},
                          {"ad_reward_id", script.adRewardId},
                          {"version_code", script.versionCode}};
    return Json(script.httpStatus, answer);
}

struct GameAdsServer::Impl {
    std::unique_ptr<httplib::Server> server;
};

GameAdsServer::GameAdsServer(Options options)
    : impl_(std::make_unique<Impl>()), options_(std::move(options)) {
    // HTTPS needs both files; with only one of them the server speaks plain HTTP, and BaseAddress
    // repeats this test to give the matching scheme.
    if (!options_.certFile.empty() && !options_.keyFile.empty())
        impl_->server =
            std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    else
        impl_->server = std::make_unique<httplib::Server>();
    auto& server = *impl_->server;
    // Leaves before binding, so no thread exists and Stop has nothing to join.
    if (!server.is_valid()) {
        problem_ = "cannot use the certificate " + options_.certFile + " with the key " + options_.keyFile;
        return;
    }
    // Runs on the server's threads and reads options_ through this, so the object must outlive
    // them; the destructor's Stop sees to that.
    const auto handle = [this](const httplib::Request& request, httplib::Response& res) {
        const HttpResponse answer =
            AnswerGameAds(options_.script, request.method, request.path, request.body);
        res.status = static_cast<int>(answer.status);
        if (!answer.body.empty()) res.set_content(answer.body, "application/json");
    };
    if (options_.onRequest)
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            // Called on a server thread, so onRequest must cope with running alongside the thread
            // that made the server.
            options_.onRequest(request.method + " " + request.path + " " + std::to_string(response.status));
        });
    // The library's default also sets SO_REUSEPORT, which lets a second stand-in listen on a port
    // already served and share its requests; only the rebinding of a port just left is wanted.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // 16 << 10 is 16384 bytes; the library refuses a longer body itself, before the handler sees
    // it.
    server.set_payload_max_length(16 << 10);
    server.Get(".*", handle);
    server.Post(".*", handle);
    // Port 0 lets the system choose and port_ takes its choice; a fixed port that cannot be bound
    // gives -1, caught below.
    port_ = options_.port == 0 ? server.bind_to_any_port(options_.host)
                               : (server.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        problem_ = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                   " (the port is taken, or not this user's to open)";
        return;
    }
    // The port is bound by now, so a failure was reported in the constructor rather than lost in
    // this thread. The wait that follows matters because the library's stop() does nothing before
    // the server runs, and a quick Stop would then join forever.
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

GameAdsServer::~GameAdsServer() {
    Stop();
}

std::string GameAdsServer::BaseAddress() const {
    const bool https = !options_.certFile.empty() && !options_.keyFile.empty();
    return std::string(https ? "https" : "http") + "://" + options_.host + ":" + std::to_string(port_) +
           "/api";
}

void GameAdsServer::Wait() {
    if (thread_.joinable()) thread_.join();
}

void GameAdsServer::Stop() {
    // Must precede the join: stopping is what makes the listening call return. A second Stop finds
    // nothing to join.
    if (impl_->server) impl_->server->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
