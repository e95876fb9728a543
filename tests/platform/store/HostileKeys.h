#pragma once

#include <string>
#include <vector>

// Keys that must stay plain data: SQL, quotes, path separators and climbs, bytes that are not text.
inline std::vector<std::string> HostileKeys() {
    using namespace std::string_literals;
    return {
        ""s,
        "a"s,
        "a\0b"s,
        "'"s,
        "\""s,
        "it's"s,
        "'; DROP TABLE entries; --"s,
        "x') ON CONFLICT DO NOTHING; DELETE FROM entries; --"s,
        "?1"s,
        "../escape.png"s,
        "../../etc/passwd"s,
        "/absolute/path.png"s,
        "a/b.png"s,
        "a\\b.png"s,
        "."s,
        ".."s,
        "save_store.db"s,
        "preferences.db"s,
        "%2E%2E%2Fx"s,
        "\xff\xfe not text"s,
        "Gun_Skin_Key_Name\xe6\x97\xa5\xe6\x9c\xac"s,
        std::string(2000, 'k'),
    };
}
