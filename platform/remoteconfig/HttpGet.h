#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

struct HttpGetRequest {
    std::string url;  // http:// or https:// only
    double timeoutSeconds = 30;
    std::string caFile;  // extra certificate authorities (PEM); empty: the system's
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
// HTTPS (redirects included), bounded in time and size. Setting `cancel` aborts the transfer.
HttpGetResult HttpGet(const HttpGetRequest& request, const std::atomic<bool>& cancel);

}  // namespace engine
