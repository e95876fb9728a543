#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/http/HttpTransfer.h"

namespace engine {

// What the stand-in of the game-ads service answers; set by tests, the host's scenario and its
// command line.
struct GameAdsScript {
    long httpStatus = 200;
    int code = 200;
    int versionCode = 0;       // 0: no version announced
    bool malformed = false;    // the answer is not JSON
    bool withoutData = false;  // the answer has no "data"
    std::string adType = "max";
    std::string adGameId = "stand-in-game";
    std::string adFullscreenId = "stand-in-fullscreen";
    std::string adRewardId = "stand-in-reward";
};

// The service's answer to one request: a POST to a path ending in "/game-ads" whose body is a JSON
// object with the texts "package_name" and "platform_name" gets the scripted record; a GET of
// "/generate_204" an empty 204 (the connectivity probe's answer); anything else 404, a bad body 400.
HttpResponse AnswerGameAds(const GameAdsScript& script, const std::string& method, const std::string& path,
                           const std::string& body);

// The stand-in on a real socket (cpp-httplib), on its own thread until destroyed: plain HTTP, or HTTPS
// with a certificate and key in PEM files.
class GameAdsServer {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;          // 0: any free port
        std::string certFile;  // both set: HTTPS
        std::string keyFile;
        GameAdsScript script;
        // Told of each request served, on the server's threads: "POST /api/game-ads 200".
        std::function<void(const std::string&)> onRequest;
    };

    explicit GameAdsServer(Options options);
    ~GameAdsServer();
    GameAdsServer(const GameAdsServer&) = delete;
    GameAdsServer& operator=(const GameAdsServer&) = delete;

    // False when it could not listen (the port is taken, the certificate cannot be read); Problem says
    // which.
    bool Running() const { return port_ > 0; }
    const std::string& Problem() const { return problem_; }
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/api" (or https), the base address a client is given.
    std::string BaseAddress() const;
    // Blocks until Stop is called from another thread or a signal; for the command line.
    void Wait();
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Options options_;
    int port_ = -1;
    std::string problem_;
    std::thread thread_;
};

}  // namespace engine
