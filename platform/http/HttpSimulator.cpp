/*
 * Answers HTTP requests without a network. The outcome is settled inside Send, the handler's call
 * included, and only the delivery waits, for the scripted delay or the time-out. An unreachable
 * network is tested before silence, and neither case calls the handler. Pending answers are tied
 * to the alive_ token, which CancelAll replaces.
 */
#include "platform/http/HttpSimulator.h"

#include <algorithm>
#include <utility>

#include "platform/device/NetworkReachability.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

}  // namespace

HttpSimulator::HttpSimulator(Handler handler) : handler_(std::move(handler)) {}

void HttpSimulator::Send(HttpRequest request, Done done) {
    http_trace::Request(request);
    sent_.push_back(request);
    const double timeout = std::max(0.0, request.timeoutSeconds);
    if (mode_ == Mode::Offline || !Network::IsReachable()) {
        Answer(request, 0, Failure("Couldn't connect to server"), std::move(done));
        return;
    }
    // A delay equal to the time-out already fails: with 10 seconds allowed, a delay of 10 times
    // out at 10, while 9.5 is answered at 9.5. A time-out of zero or less fails even with a delay
    // of 0.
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
    // A body of exactly maxBytes passes; one byte more replaces the whole answer, its status
    // included, with a failure.
    if (response.answered && response.body.size() > request.maxBytes)
        response = Failure("answer larger than " + std::to_string(request.maxBytes) + " bytes");
    Answer(request, delaySeconds_, std::move(response), std::move(done));
}

void HttpSimulator::Answer(const HttpRequest& request, double delaySeconds, HttpResponse response,
                           Done done) {
    DeliverLater(alive_, delaySeconds,
                 [path = TracedPath(request.url), response = std::move(response), done = std::move(done)] {
                     http_trace::Answer(path, response);
                     if (done) done(response);
                 });
}

HttpResponse HttpSimulator::Probe(const std::string& url, long timeoutMs, const std::string&) {
    probes_.push_back(url);
    HttpResponse response;
    if (mode_ == Mode::Offline || !Network::IsReachable()) {
        response.error = "Couldn't connect to server";
    } else if (mode_ == Mode::Silent) {
        response.error = "Timeout was reached";
    } else {
        // A probe returns at once and uses neither the handler nor the scripted delay.
        response.answered = true;
        response.status = 204;
    }
    http_trace::Probe(url, timeoutMs, response);
    return response;
}

void HttpSimulator::CancelAll() {
    http_trace::CancelAll();
    // Answers on their way hold the old token and are dropped.
    alive_ = std::make_shared<int>(0);
}

}  // namespace engine
