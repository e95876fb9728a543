#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpService.h"

namespace engine {

// The HTTP client on the desktop without a network: requests are answered by a handler (a stand-in of
// the service), on a later frame, after a scripted delay counted in engine time and bounded by the
// request's time-out. Records every request, answer and probe in the trace (source "http"), with the
// address's path only; probes also with their address, which is configuration and never a secret.
class HttpSimulator final : public HttpService {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Online: requests reach the handler and probes answer. Silent: the network is up but nothing
    // answers, so probes and requests end at their time-outs. Offline: no connection can be made.
    enum class Mode { Online, Silent, Offline };

    explicit HttpSimulator(Handler handler = {});

    void Send(HttpRequest request, Done done) override;
    HttpResponse Probe(const std::string& url, long timeoutMs, const std::string& caFile) override;
    void CancelAll() override;

    // ---- scripting ----
    void SetMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    void SetDelay(double seconds) { delaySeconds_ = seconds; }
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // ---- inspection ----
    const std::vector<HttpRequest>& Sent() const { return sent_; }
    const std::vector<std::string>& Probes() const { return probes_; }

  private:
    void Answer(const HttpRequest& request, double delaySeconds, HttpResponse response, Done done);

    Handler handler_;
    Mode mode_ = Mode::Online;
    double delaySeconds_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<HttpRequest> sent_;
    std::vector<std::string> probes_;
};

}  // namespace engine
