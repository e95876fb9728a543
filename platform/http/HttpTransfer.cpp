#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/http/Url.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    bool headersDone = false;
    bool stopAfterHeaders = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.stopAfterHeaders) return 0;  // the probe has what it came for
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// The blank line that ends an answer's headers (also of an interim answer, which is enough for a probe).
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes == 2 && data[0] == '\r' && data[1] == '\n') transfer.headersDone = true;
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// What every transfer shares: the address, the two schemes, the bounds, TLS checks, the callbacks.
void Prepare(CURL* h, const std::string& url, long timeoutMs, Transfer& transfer) {
    timeoutMs = timeoutMs < 1 ? 1L : timeoutMs;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads must not get signals for DNS time-outs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "gunsim/1");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, const std::atomic<bool>& cancel) {
    GlobalInit();
    HttpResponse result;
    const Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start an HTTP transfer";
        return result;
    }
    // The scheme redirects must keep; anything but an HTTP or HTTPS address is refused before it is tried.
    const auto url = ParseUrl(request.url);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        result.error = "only http and https addresses are fetched";
        return result;
    }
    const std::string& scheme = url->scheme;
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.cancel = &cancel;
    CURL* h = curl.get();
    Prepare(h, request.url, static_cast<long>(request.timeoutSeconds * 1000.0), transfer);
    if (request.followRedirects) {
        // A redirect keeps the scheme the caller chose: an HTTPS request never falls back to HTTP.
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    }
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    if (!request.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> ownedHeaders(list,
                                                                                   &curl_slist_free_all);
    if (list) curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    if (request.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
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
        result.error = curl_easy_strerror(code);
        return result;
    }
    result.answered = true;
    result.body = std::move(transfer.body);
    return result;
}

HttpResponse ProbeHttp(const std::string& url, long timeoutMs, const std::string& caFile,
                       const std::atomic<bool>& cancel) {
    GlobalInit();
    HttpResponse result;
    const Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start an HTTP transfer";
        return result;
    }
    Transfer transfer;
    transfer.stopAfterHeaders = true;
    transfer.cancel = &cancel;
    CURL* h = curl.get();
    Prepare(h, url, timeoutMs, transfer);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    // Keep-alive off: a fresh connection, closed after the answer.
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_slist* list = curl_slist_append(nullptr, "Connection: close");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(list, &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    const CURLcode code = curl_easy_perform(h);
    // Stopped at the first byte of a body: the answer's headers were in.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.headersDone)) {
        result.answered = true;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
        return result;
    }
    result.error = code == CURLE_ABORTED_BY_CALLBACK ? "cancelled" : curl_easy_strerror(code);
    return result;
}

}  // namespace engine
