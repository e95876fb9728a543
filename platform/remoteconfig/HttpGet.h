#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

struct HttpGetRequest {
    std::string url;             // http:// or https:// only
    double timeoutSeconds = 60;  // the remote-config service's documented fetch time-out
    std::string caFile;          // extra certificate authorities (PEM); empty: the system's
    std::size_t maxBytes = 1 << 20;
};

struct HttpGetResult {
    bool ok = false;  // a 2xx answer within the limits
    long status = 0;
    std::string body;
    // Why it failed, in words that never quote the address (it may carry a key).
    std::string error;
};

// One blocking GET through libcurl, for a worker thread: peer and host verification on, only HTTP and
// HTTPS, bounded in time and size. Redirects are followed only within the address's own scheme: an
// HTTPS address never goes on over plain HTTP. Setting `cancel` aborts the transfer.
HttpGetResult HttpGet(const HttpGetRequest& request, const std::atomic<bool>& cancel);

}  // namespace engine
