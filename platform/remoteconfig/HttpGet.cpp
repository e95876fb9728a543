/*
 * Performs one blocking GET with libcurl and reports the outcome in a result. The request is
 * checked, a fresh handle is set up, and curl then calls back into OnData and OnProgress while the
 * transfer runs. Both share one Transfer, which gathers the body and carries the size limit and
 * the cancel flag. Afterwards the causes of failure are told apart in a fixed order, and the body
 * is handed over only for a 2xx status.
 */
#include "platform/remoteconfig/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // curl hands over decoded bytes, so the limit holds for the unpacked body. With a limit of 100
    // and 90 held, a chunk of 10 is taken and one of 11 ends the transfer.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel->load() ? 1 : 0;
}

// curl's global set-up has to come before the first handle; call_once makes concurrent first calls
// wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpGetResult HttpGet(const HttpGetRequest& request, const std::atomic<bool>& cancel) {
    GlobalInit();
    HttpGetResult result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start an HTTP transfer";
        return result;
    }
    // The scheme redirects must keep; anything but HTTP and HTTPS is refused before it is tried.
    std::string scheme = request.url.substr(0, request.url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Text such as "https" with no "://" would pass the scheme comparison, so the separator is
    // checked as well.
    if (request.url.find("://") == std::string::npos || (scheme != "http" && scheme != "https")) {
        result.error = "only http and https addresses are fetched";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.cancel = &cancel;
    const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    // To curl, 0 would mean no limit here and its own default for connecting, so anything below a
    // millisecond becomes 1.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs < 1 ? 1L : timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs < 1 ? 1L : timeoutMs);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
    // Worker threads must not get signals for DNS time-outs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "gunsim-remote-config/1");
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when this is 0; otherwise `cancel` would go unnoticed.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    // An oversized body also shows up as a curl write error, so this test comes before the general
    // one.
    if (transfer.tooLarge) {
        result.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
        return result;
    }
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The address's own scheme is allowed, so only a redirect can lead to another one.
        result.error = "redirected away from " + scheme + "; not followed";
        return result;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled";
        return result;
    }
    if (code != CURLE_OK) {
        // A fixed text for the code, which does not contain the address.
        result.error = curl_easy_strerror(code);
        return result;
    }
    if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    result.body = std::move(transfer.body);
    return result;
}

}  // namespace engine
