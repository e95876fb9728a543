#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An address taken apart by libcurl's URL parser, the one the HTTP client fetches with, so that a check
// made on these parts holds for the request that goes out.
struct UrlParts {
    std::string scheme;  // lower case: "http", "https"
    std::string user;    // what stands before "@" and any ":password"; empty when there is none
    std::string host;    // decoded; an IPv6 address in brackets ("[::1]"), IPv4 in its dotted form
    std::string port;    // the digits given; empty when none is
    std::string path;    // "/" when none is given
    std::string query;   // without its "?"; empty when there is none
    // The address up to its path: scheme, any user and password, host and port, as libcurl writes them
    // ("https://user@host:8443"); a path appended to it goes to the same place.
    std::string origin;
};

// None for a text that is not an absolute address of a scheme libcurl knows (no scheme, a port that is
// not a number up to 65535, a space or another character no host name holds).
std::optional<UrlParts> ParseUrl(std::string_view text);

// The host names this machine itself: "localhost" (in any case), 127.0.0.1 (in any spelling libcurl
// reads as it) or [::1].
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
