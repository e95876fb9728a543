#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 60;
    std::size_t maxBytes = 1 << 20;
    std::string caFile;  // extra certificate authorities (PEM); empty: the system's
    // Redirects are followed (at most three) only within the request's own scheme: HTTPS stays HTTPS.
    bool followRedirects = true;
};

struct HttpResponse {
    bool answered = false;  // a whole HTTP answer arrived within the limits
    long status = 0;
    std::string body;
    // Why no answer arrived, in words that never quote the address (it may carry a key).
    std::string error;

    bool Success() const { return answered && status >= 200 && status <= 299; }
};

// One blocking transfer through libcurl, for a worker thread: peer and host verification on, only HTTP
// and HTTPS, bounded in time and size. Setting `cancel` aborts it.
HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel);

// The connectivity probe: one GET with keep-alive off and no redirects that stops as soon as the answer's
// headers are in, with the same checks as PerformHttp (and `caFile` as a request's). Answered, with its
// status, when any answer arrived within `timeoutMs`; otherwise the error says why. Never a body.
HttpResponse ProbeHttp(const std::string& url, long timeoutMs, const std::string& caFile,
                       const std::atomic<bool>& cancel);

}  // namespace engine
