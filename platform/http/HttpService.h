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
    // Blocks the caller until an answer's headers arrive (answered, with its status) or the time-out or
    // an error (the error says why). `caFile` as a request's: the probe checks the peer as a request
    // to the same address would.
    virtual HttpResponse Probe(const std::string& url, long timeoutMs, const std::string& caFile) = 0;
    // Stops every transfer in flight and drops its answer: the app is quitting.
    virtual void CancelAll() = 0;

    // The installed client; none: requests fail on the next frame and probes answer false.
    static std::shared_ptr<HttpService> Current();
    static void SetCurrent(std::shared_ptr<HttpService> service);
};

// The client on libcurl: each request on a worker thread, its answer handed to the main thread. Records
// in the trace what the simulator records.
class CurlHttpService final : public HttpService {
  public:
    CurlHttpService() = default;
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    void Send(HttpRequest request, Done done) override;
    HttpResponse Probe(const std::string& url, long timeoutMs, const std::string& caFile) override;
    void CancelAll() override;

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void ReapWorkers();
    // Stops every transfer in flight; their answers are dropped.
    void StopWorkers();

    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<Worker> workers_;
};

// The trace's view of an address: its path only, since the rest (host, query) may carry keys.
std::string TracedPath(const std::string& url);

// The records every client makes in the trace (source "http"): a request's method, path and size, its
// answer's status and size or why none came, a probe with its address (configuration, never a secret),
// and the cancel at quit. Never a body.
namespace http_trace {
void Request(const HttpRequest& request);
void Answer(const std::string& path, const HttpResponse& response);
void Probe(const std::string& url, long timeoutMs, const HttpResponse& response);
void CancelAll();
}  // namespace http_trace

}  // namespace engine
