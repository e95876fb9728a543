/*
 * Runs each HTTP request on its own thread and posts the answer to the main thread, where the
 * callback runs. One cancel flag, shared by the workers and their posted answers, both aborts
 * transfers and marks answers to be dropped. Threads that have finished are joined at the next
 * send, the rest at a cancel or on destruction. Probes run on the calling thread instead.
 */
#include "platform/http/HttpService.h"

#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/http/Url.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

std::shared_ptr<HttpService> HttpService::Current() {
    return ServiceSlot<HttpService>::Get();
}

void HttpService::SetCurrent(std::shared_ptr<HttpService> service) {
    ServiceSlot<HttpService>::Set(std::move(service));
}

CurlHttpService::~CurlHttpService() {
    StopWorkers();
}

void CurlHttpService::Send(HttpRequest request, Done done) {
    ReapWorkers();
    http_trace::Request(request);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<const void> alive = alive_;
    // The worker touches nothing of the client: it gets the request and the cancel flag, and hands its
    // answer to the main thread, where it is dropped when the client has gone or was cancelled.
    std::thread thread(
        [request = std::move(request), cancel = cancel_, finished, alive, done = std::move(done)]() mutable {
            HttpResponse response = PerformHttp(request, *cancel);
            MainThread::Post([alive, cancel, path = TracedPath(request.url), done = std::move(done),
                              response = std::move(response)] {
                // alive covers a client that was destroyed, cancel one that lives on after
                // CancelAll. Both are tested here, not on the worker, because either can happen
                // while the answer waits its turn.
                if (alive.expired() || cancel->load()) return;
                http_trace::Answer(path, response);
                if (done) done(response);
            });
            // Set last, after the post, so that the join in ReapWorkers has next to nothing left
            // to wait for.
            finished->store(true);
        });
    workers_.push_back(Worker{std::move(thread), std::move(finished)});
}

HttpResponse CurlHttpService::Probe(const std::string& url, long timeoutMs, const std::string& caFile) {
    HttpResponse response = ProbeHttp(url, timeoutMs, caFile, *cancel_);
    http_trace::Probe(url, timeoutMs, response);
    return response;
}

void CurlHttpService::CancelAll() {
    http_trace::CancelAll();
    StopWorkers();
}

void CurlHttpService::StopWorkers() {
    // Must come before the joins: the flag makes running transfers abort, and without it each join
    // would last until its transfer answered or timed out.
    cancel_->store(true);
    for (auto& worker : workers_) worker.thread.join();
    workers_.clear();
    // Later requests start afresh; answers of the cancelled ones still hold the old flag.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
}

void CurlHttpService::ReapWorkers() {
    std::erase_if(workers_, [](Worker& worker) {
        // A worker still running is left for a later call, so sending does not block on an earlier
        // transfer.
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    });
}

std::string TracedPath(const std::string& url) {
    const auto parts = ParseUrl(url);
    // An address that does not parse is traced as "/", never as its raw text.
    return parts ? parts->path : "/";
}

namespace http_trace {

namespace {
constexpr std::string_view kSource = "http";
}  // namespace

void Request(const HttpRequest& request) {
    Trace::Record(
        kSource, "request",
        {{"method", request.method}, {"path", TracedPath(request.url)}, {"bytes", request.body.size()}});
}

void Answer(const std::string& path, const HttpResponse& response) {
    if (response.answered)
        Trace::Record(kSource, "answer",
                      {{"path", path}, {"status", response.status}, {"bytes", response.body.size()}});
    else
        Trace::Record(kSource, "failed", {{"path", path}, {"error", response.error}});
}

void Probe(const std::string& url, long timeoutMs, const HttpResponse& response) {
    Trace::Record(kSource, "probe",
                  {{"url", url}, {"timeout_ms", timeoutMs}, {"answered", response.answered}});
}

void CancelAll() {
    Trace::Record(kSource, "cancel-all");
}

}  // namespace http_trace

}  // namespace engine
