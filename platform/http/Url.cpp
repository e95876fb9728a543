#include "platform/http/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The part, or empty when the address has none.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view text) {
    const UrlHandle url(curl_url(), &curl_url_cleanup);
    if (!url) return std::nullopt;
    // The parser takes a C string: a NUL inside the text would cut it short.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    parts.scheme = Part(url.get(), CURLUPART_SCHEME);
    parts.user = Part(url.get(), CURLUPART_USER);
    parts.host = Part(url.get(), CURLUPART_HOST, CURLU_URLDECODE);
    parts.port = Part(url.get(), CURLUPART_PORT);
    parts.path = Part(url.get(), CURLUPART_PATH);
    parts.query = Part(url.get(), CURLUPART_QUERY);
    if (parts.scheme.empty() || parts.host.empty()) return std::nullopt;
    // Without its path, query and fragment, libcurl writes the address with the path "/".
    for (const CURLUPart part : {CURLUPART_PATH, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        if (curl_url_set(url.get(), part, nullptr, 0) != CURLUE_OK) return std::nullopt;
    parts.origin = Part(url.get(), CURLUPART_URL);
    if (parts.origin.ends_with('/')) parts.origin.pop_back();
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "localhost" || lower == "127.0.0.1" || lower == "[::1]";
}

}  // namespace engine
