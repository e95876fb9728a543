#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpTransfer.h"

namespace engine {

// The app's one HTTP client, as the game and the SDK call it.
class HttpService {
  public:
    using Done = std::function<void(const HttpResponse&)>;

    virtual ~HttpService() = default;

    // Sends in the background; `done` runs on the main thread on a later frame, and never once
    // CancelAll has run.
    virtual void Send(HttpRequest request, Done done) = 0;
    // Blocks the caller until an answer's headers arrive (true) or the time-out or an error (false).
    virtual bool Probe(const std::string& url, long timeoutMs) = 0;
    // Stops every transfer in flight and drops its answer: the app is quitting.
    virtual void CancelAll() = 0;

    // The installed client; none: requests fail on the next frame and probes answer false.
    static std::shared_ptr<HttpService> Current();
    static void SetCurrent(std::shared_ptr<HttpService> service);
};

// The client on libcurl: each request on a worker thread, its answer handed to the main thread.
class CurlHttpService final : public HttpService {
  public:
    CurlHttpService() = default;
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    void Send(HttpRequest request, Done done) override;
    bool Probe(const std::string& url, long timeoutMs) override;
    void CancelAll() override;

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void ReapWorkers();

    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<Worker> workers_;
};

// The trace's view of an address: its path only, since the rest (host, query) may carry keys.
std::string TracedPath(const std::string& url);

}  // namespace engine
