#include "platform/http/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::IsLoopbackHost;
using engine::ParseUrl;
using namespace std::string_literals;

// Addresses alone, no connection: where a request to each would go, and whether that is this machine.
TEST(Url, TheHostIsWhereTheRequestGoesNotWhatTheTextBeginsWith) {
    struct Case {
        const char* address;
        const char* host;  // nullptr: not an address libcurl would fetch
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api", "127.0.0.1", true},
        {"http://localhost/api", "localhost", true},
        {"http://LocalHost:9/api", "LocalHost", true},
        {"http://[::1]:8080/api", "[::1]", true},
        {"http://[0:0:0:0:0:0:0:1]/api", "[::1]", true},
        {"http://0x7f000001/api", "127.0.0.1", true},
        {"http://127.1/api", "127.0.0.1", true},
        {"http://%6cocalhost/api", "localhost", true},
        // User information: the host is what follows the "@".
        {"http://localhost:x@game-ads.example.invalid/api", "game-ads.example.invalid", false},
        {"http://127.0.0.1@game-ads.example.invalid/api", "game-ads.example.invalid", false},
        {"http://[::1]@game-ads.example.invalid/api", "game-ads.example.invalid", false},
        {"http://user:secret@127.0.0.1:8080/api", "127.0.0.1", true},
        // What ends the host: a query or a fragment before an "@" leaves the host before them.
        {"http://game-ads.example.invalid#@127.0.0.1/api", "game-ads.example.invalid", false},
        {"http://127.0.0.1?@game-ads.example.invalid/", "127.0.0.1", true},
        // Look-alike names.
        {"http://localhost.evil.com/api", "localhost.evil.com", false},
        {"http://127.0.0.1.nip.io/api", "127.0.0.1.nip.io", false},
        {"http://localhostevil.com/api", "localhostevil.com", false},
        {"http://localhost./api", "localhost.", false},
        {"http://127.0.0.2/api", "127.0.0.2", false},
        // Not addresses at all.
        {"http://127.0.0.1:99999/api", nullptr, false},
        {"http://127.0.0.1:80x/api", nullptr, false},
        {"http://[::1].evil.com/api", nullptr, false},
        {"http://127.0.0.1 .evil.com/api", nullptr, false},
        {"127.0.0.1:8080/api", nullptr, false},
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        const auto url = ParseUrl(c.address);
        if (!c.host) {
            EXPECT_FALSE(url) << c.address;
            continue;
        }
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->host, c.host) << c.address;
        EXPECT_EQ(IsLoopbackHost(url->host), c.loopback) << c.address;
    }
}

TEST(Url, GivesEachPartOfAnAddress) {
    const auto url = ParseUrl("HTTPS://user:secret@game-ads.example.invalid:8443/api/game-ads?id=7#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "user");
    EXPECT_EQ(url->host, "game-ads.example.invalid");
    EXPECT_EQ(url->port, "8443");
    EXPECT_EQ(url->path, "/api/game-ads");
    EXPECT_EQ(url->query, "id=7");
    EXPECT_EQ(url->origin, "https://user:secret@game-ads.example.invalid:8443");

    const auto bare = ParseUrl("http://127.0.0.1");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->user, "");
    EXPECT_EQ(bare->port, "");
    EXPECT_EQ(bare->path, "/");
    EXPECT_EQ(bare->query, "");
    EXPECT_EQ(bare->origin, "http://127.0.0.1");
    // A slash in the query is not where the path begins.
    const auto queried = ParseUrl("http://127.0.0.1:8080?via=/api");
    ASSERT_TRUE(queried);
    EXPECT_EQ(queried->path, "/");
    EXPECT_EQ(queried->origin, "http://127.0.0.1:8080");
    EXPECT_FALSE(ParseUrl("http://127.0.0.1\0.evil.com/"s)) << "a NUL inside would cut the text short";
}

}  // namespace
