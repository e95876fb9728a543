#include "platform/http/HttpSimulator.h"

#include <algorithm>
#include <utility>

#include "platform/device/NetworkReachability.h"
#include "platform/engine/Trace.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "http";

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

}  // namespace

HttpSimulator::HttpSimulator(Handler handler) : handler_(std::move(handler)) {}

void HttpSimulator::Send(HttpRequest request, Done done) {
    Trace::Record(
        kSource, "request",
        {{"method", request.method}, {"path", TracedPath(request.url)}, {"bytes", request.body.size()}});
    sent_.push_back(request);
    const double timeout = std::max(0.0, request.timeoutSeconds);
    if (mode_ == Mode::Offline || !Network::IsReachable()) {
        Answer(request, 0, Failure("Couldn't connect to server"), std::move(done));
        return;
    }
    if (mode_ == Mode::Silent || delaySeconds_ >= timeout) {
        Answer(request, timeout, Failure("Timeout was reached"), std::move(done));
        return;
    }
    HttpResponse response;
    if (handler_) {
        response = handler_(request);
    } else {
        response.answered = true;
        response.status = 404;
    }
    if (response.answered && response.body.size() > request.maxBytes)
        response = Failure("answer larger than " + std::to_string(request.maxBytes) + " bytes");
    Answer(request, delaySeconds_, std::move(response), std::move(done));
}

void HttpSimulator::Answer(const HttpRequest& request, double delaySeconds, HttpResponse response,
                           Done done) {
    DeliverLater(alive_, delaySeconds,
                 [path = TracedPath(request.url), response = std::move(response), done = std::move(done)] {
                     if (response.answered)
                         Trace::Record(
                             kSource, "answer",
                             {{"path", path}, {"status", response.status}, {"bytes", response.body.size()}});
                     else
                         Trace::Record(kSource, "failed", {{"path", path}, {"error", response.error}});
                     if (done) done(response);
                 });
}

bool HttpSimulator::Probe(const std::string& url, long timeoutMs) {
    probes_.push_back(url);
    const bool answered = mode_ == Mode::Online && Network::IsReachable();
    Trace::Record(kSource, "probe", {{"url", url}, {"timeout_ms", timeoutMs}, {"answered", answered}});
    return answered;
}

void HttpSimulator::CancelAll() {
    Trace::Record(kSource, "cancel-all");
    // Answers on their way hold the old token and are dropped.
    alive_ = std::make_shared<int>(0);
}

}  // namespace engine
