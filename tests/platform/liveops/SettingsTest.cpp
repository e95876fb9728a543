#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using engine::Settings;

namespace {

constexpr const char* kAuthored = R"({
  "app": {"id": "com.example.app"},
  "attribution": {"dev_key": "authored-key"},
  "remote_config": {"source": "", "fetch_timeout_seconds": 30, "ratio": 0.5, "verbose": true},
  "consent": {"test_devices": ["a", "b"]}
})";

TEST(Settings, NestedObjectsGiveDottedKeysWithTheirTypes) {
    Settings settings;
    ASSERT_TRUE(settings.LoadText(kAuthored, "authored"));
    EXPECT_EQ(settings.GetString("app.id"), "com.example.app");
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key");
    EXPECT_EQ(settings.GetLong("remote_config.fetch_timeout_seconds", 0), 30);
    EXPECT_DOUBLE_EQ(settings.GetDouble("remote_config.fetch_timeout_seconds", 0), 30.0);
    EXPECT_DOUBLE_EQ(settings.GetDouble("remote_config.ratio", 0), 0.5);
    EXPECT_TRUE(settings.GetBool("remote_config.verbose", false));
    EXPECT_EQ(settings.GetStringList("consent.test_devices"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(settings.Has("remote_config.source"));
    EXPECT_FALSE(settings.Has("remote_config"));  // an object is not a value
}

TEST(Settings, AValueOfAnotherTypeGivesTheFallback) {
    Settings settings;
    settings.LoadText(kAuthored, "authored");
    EXPECT_EQ(settings.GetString("remote_config.fetch_timeout_seconds", "fallback"), "fallback");
    EXPECT_FALSE(settings.FindString("remote_config.verbose").has_value());
    EXPECT_EQ(settings.GetLong("app.id", -1), -1);
    EXPECT_EQ(settings.GetLong("remote_config.ratio", -1), -1);
    EXPECT_FALSE(settings.GetBool("remote_config.fetch_timeout_seconds", false));
    EXPECT_TRUE(settings.GetStringList("app.id").empty());
    EXPECT_EQ(settings.GetString("no.such.key", "fallback"), "fallback");
}

TEST(Settings, TheDataFolderFileWinsKeyByKey) {
    TempFolder content, data;
    content.Write("settings.json", kAuthored);
    data.Write("settings.json",
               R"({"attribution": {"dev_key": "device-key"}, "app": {"id": null}, "extra": 1})");
    const Settings settings = Settings::LoadStandard(content.path(), data.path());
    EXPECT_TRUE(settings.Problems().empty());
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "device-key");
    EXPECT_FALSE(settings.Has("app.id"));  // null clears the authored value
    EXPECT_EQ(settings.GetLong("remote_config.fetch_timeout_seconds", 0), 30);
    EXPECT_EQ(settings.GetLong("extra", 0), 1);
}

TEST(Settings, AMissingDataFolderFileIsNoProblem) {
    TempFolder content, data;
    content.Write("settings.json", kAuthored);
    const Settings settings = Settings::LoadStandard(content.path(), data.path());
    EXPECT_TRUE(settings.Problems().empty());
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key");
}

// Whatever goes wrong, the report names files, keys and positions, never a value.
TEST(Settings, BrokenFilesChangeNothingAndNeverQuoteAValue) {
    const std::string secret = "s3cr3t-value-123";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut short", R"({"attribution": {"dev_key": ")" + secret},
        {"bad literal", R"({"attribution": {"dev_key": )" + secret + "}}"},
        {"not an object", "[\"" + secret + "\"]"},
        {"list of numbers", R"({"attribution": {"dev_key": "ok"}, "list": [1, ")" + secret + "\"]}"},
    };
    for (const auto& c : cases) {
        TempFolder content, data;
        content.Write("settings.json", kAuthored);
        data.Write("settings.json", c.text);
        engine::LogCapture log;
        const Settings settings = Settings::LoadStandard(content.path(), data.path());
        EXPECT_FALSE(settings.Problems().empty()) << c.what;
        for (const auto& problem : settings.Problems())
            EXPECT_EQ(problem.find(secret), std::string::npos) << problem;
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_FALSE(settings.Has("list")) << c.what;
        if (std::string_view(c.what) != "list of numbers") {
            EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key") << c.what;
        }
    }
}

TEST(Settings, UnreadableAndOversizedFilesAreProblems) {
    TempFolder dir;
    Settings missing;
    EXPECT_FALSE(missing.LoadFile(dir.File("absent.json")));
    EXPECT_EQ(missing.Problems().size(), 1u);

    const std::string big = "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}";
    Settings oversized;
    EXPECT_FALSE(oversized.LoadFile(dir.Write("big.json", big)));
    EXPECT_FALSE(oversized.Has("a"));
}

TEST(Settings, TheAuthoredFileLoadsCleanly) {
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(SourceDir() + "/content/settings.json"));
    EXPECT_TRUE(settings.Problems().empty());
    for (const char* key : {"app.id", "attribution.dev_key", "social.app_id", "remote_config.source"}) {
        EXPECT_TRUE(settings.FindString(key).has_value()) << key;
    }
}

TEST(Settings, CurrentIsReplacedWhole) {
    Settings settings;
    settings.Set("app.id", std::string("x"));
    Settings::SetCurrent(settings);
    const auto held = Settings::Current();
    Settings::SetCurrent(Settings());
    EXPECT_EQ(held->GetString("app.id"), "x");  // a reader's copy outlives the swap
    EXPECT_FALSE(Settings::Current()->Has("app.id"));
}

}  // namespace
