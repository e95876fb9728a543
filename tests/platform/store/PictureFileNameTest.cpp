/*
 * Checks the mapping between picture keys and file names in both directions. A table fixes exact
 * names and the length limit, a random sweep turns each name back into its key, and a last list
 * holds names that must be refused although they look close to real ones.
 */
#include "platform/store/PictureFileName.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using engine::PictureFileName;
using engine::PictureKeyFromFileName;
using namespace std::string_literals;

TEST(PictureFileName, MapsKeysToPlainNames) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"Pistol_capture_638400000000000000_17.png", "Pistol_capture_638400000000000000_17.png"},
        {"a-b.c", "a-b.c"},
        {"a/b", "a%2Fb"},
        {"../x", "%2E.%2Fx"},
        {".", "%2E"},
        {"..", "%2E."},
        {".hidden", "%2Ehidden"},
        {"a b", "a%20b"},
        {"100%", "100%25"},
        {"a\\b", "a%5Cb"},
        {"a\0b"s, "a%00b"},
        {"\xff", "%FF"},
        {"", std::nullopt},
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::nullopt},
        {std::string(85, '/'),
         [] {
             // Each slash takes three characters, so 85 of them fill the limit of 255 exactly; 86
             // would need 258 and get no name.
             std::string s;
             for (int i = 0; i < 85; ++i) s += "%2F";
             return s;
         }()},
        {std::string(86, '/'), std::nullopt},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(PictureFileName(key), name) << key;
}

TEST(PictureFileName, IsSafeAndReversibleForAnyBytes) {
    std::mt19937 random(12345);
    std::set<std::string> keys, names;
    for (int i = 0; i < 5000; ++i) {
        std::string key(1 + random() % 40, '\0');
        // About a quarter of the bytes are drawn from the characters that matter most. Even 40
        // escaped bytes make only 120 characters, so every key here must get a name.
        for (auto& c : key) c = static_cast<char>(random() % 4 == 0 ? "./\\%"[random() % 4] : random() % 256);
        const auto name = PictureFileName(key);
        ASSERT_TRUE(name) << i;
        EXPECT_EQ(name->find('/'), std::string::npos);
        EXPECT_EQ(name->find('\0'), std::string::npos);
        EXPECT_NE(name->front(), '.');
        EXPECT_EQ(PictureKeyFromFileName(*name), key);
        keys.insert(key);
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), keys.size());  // one to one
}

TEST(PictureFileName, ReadsBackOnlyNamesItMakes) {
    // "%2f" has a lower-case digit and "%41" escapes a letter that is written plain; accepting
    // either would give one key two names.
    for (const std::string name : {"", ".tmp-12-0", ".hidden", "a/b", "%2f", "%41", "%4", "%", "a%zz", "a b"})
        EXPECT_FALSE(PictureKeyFromFileName(name)) << name;
    EXPECT_EQ(PictureKeyFromFileName("%2E.%2Fx"), "../x");
}
