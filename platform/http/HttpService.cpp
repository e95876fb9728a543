#include "platform/http/HttpService.h"

#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

std::shared_ptr<HttpService> HttpService::Current() {
    return ServiceSlot<HttpService>::Get();
}

void HttpService::SetCurrent(std::shared_ptr<HttpService> service) {
    ServiceSlot<HttpService>::Set(std::move(service));
}

CurlHttpService::~CurlHttpService() {
    CancelAll();
}

void CurlHttpService::Send(HttpRequest request, Done done) {
    ReapWorkers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<const void> alive = alive_;
    // The worker touches nothing of the client: it gets the request and the cancel flag, and hands its
    // answer to the main thread, where it is dropped when the client has gone or was cancelled.
    std::thread thread(
        [request = std::move(request), cancel = cancel_, finished, alive, done = std::move(done)]() mutable {
            HttpResponse response = PerformHttp(request, *cancel);
            MainThread::Post([alive, cancel, done = std::move(done), response = std::move(response)] {
                if (!alive.expired() && !cancel->load() && done) done(response);
            });
            finished->store(true);
        });
    workers_.push_back(Worker{std::move(thread), std::move(finished)});
}

bool CurlHttpService::Probe(const std::string& url, long timeoutMs) {
    return ProbeHttp(url, timeoutMs, *cancel_);
}

void CurlHttpService::CancelAll() {
    cancel_->store(true);
    for (auto& worker : workers_) worker.thread.join();
    workers_.clear();
    // Later requests start afresh; answers of the cancelled ones still hold the old flag.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
}

void CurlHttpService::ReapWorkers() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    });
}

std::string TracedPath(const std::string& url) {
    const auto scheme = url.find("://");
    const auto start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    const auto end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace engine
