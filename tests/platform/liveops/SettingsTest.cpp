/*
 * Feeds JSON texts and files to engine::Settings and checks what its typed getters, Problems() and
 * the captured log say afterwards. Values come in through LoadText, LoadFile or LoadStandard,
 * which lays a data folder's file over a content folder's. Several tests load kAuthored first, so
 * that a refused later document shows up as an earlier value left unchanged. A LogCapture has to
 * exist before the load whose warnings it is asked about.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using engine::Settings;

namespace {

// The type tests need values of several kinds from here: a text, a whole number (30), a fraction
// (0.5), a flag and a list. Turning 30 into a fraction or 0.5 into a whole number would change
// what they prove.
constexpr const char* kAuthored = R"({
  "app": {"id": "com.example.app"},
  "attribution": {"dev_key": "authored-key"},
  "remote_config": {"source": "", "fetch_timeout_seconds": 30, "ratio": 0.5, "verbose": true},
  "consent": {"test_devices": ["a", "b"]}
})";

TEST(Settings, NestedObjectsGiveDottedKeysWithTheirTypes) {
    Settings settings;
    // Asserted, because after a failed load the getters below would give only fallbacks and bury
    // the cause.
    ASSERT_TRUE(settings.LoadText(kAuthored, "authored"));
    EXPECT_EQ(settings.GetString("app.id"), "com.example.app");
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key");
    EXPECT_EQ(settings.GetLong("remote_config.fetch_timeout_seconds", 0), 30);
    // A whole number can be read as a double too. The fallback 0 differs from 30, so a missing key
    // cannot pass for a good one.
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
    // 0.5 is not cut to 0: a fraction read as a whole number counts as another type and gives -1.
    EXPECT_EQ(settings.GetLong("remote_config.ratio", -1), -1);
    EXPECT_FALSE(settings.GetBool("remote_config.fetch_timeout_seconds", false));
    // A single text is not wrapped into a list of one.
    EXPECT_TRUE(settings.GetStringList("app.id").empty());
    EXPECT_EQ(settings.GetString("no.such.key", "fallback"), "fallback");
}

TEST(Settings, TheDataFolderFileWinsKeyByKey) {
    TempFolder content, data;
    content.Write("settings.json", kAuthored);
    // One case each of replacing, clearing and adding a key. The timeout is not named here, so it
    // must keep its authored 30 even though the file is laid over the whole document.
    data.Write("settings.json",
               R"({"attribution": {"dev_key": "device-key"}, "app": {"id": null}, "extra": 1})");
    const Settings settings = Settings::LoadStandard(content.path(), data.path());
    EXPECT_TRUE(settings.Problems().empty());
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "device-key");
    EXPECT_FALSE(settings.Has("app.id"));  // null clears the authored value
    EXPECT_EQ(settings.GetLong("remote_config.fetch_timeout_seconds", 0), 30);
    EXPECT_EQ(settings.GetLong("extra", 0), 1);
}

TEST(Settings, ALaterValueOfAnotherKindIsRefusedAndTheAuthoredOneStays) {
    TempFolder content, data;
    content.Write("settings.json", kAuthored);
    // Four of these five values are of the wrong kind: a number and a list for texts, a fraction
    // for a whole number, a text for a flag. The fifth, 2 over 0.5, is accepted, which is why four
    // problems are expected below.
    data.Write("settings.json", R"({"attribution": {"dev_key": 12}, "app": {"id": ["x"]},
        "remote_config": {"fetch_timeout_seconds": 45.5, "ratio": 2, "verbose": "yes"}})");
    engine::LogCapture log;
    const Settings settings = Settings::LoadStandard(content.path(), data.path());
    EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key");
    EXPECT_EQ(settings.GetString("app.id"), "com.example.app");
    EXPECT_TRUE(settings.GetBool("remote_config.verbose", false));
    // A whole number may stand for a number, not the other way round.
    EXPECT_DOUBLE_EQ(settings.GetDouble("remote_config.ratio", 0), 2.0);
    EXPECT_EQ(settings.GetLong("remote_config.fetch_timeout_seconds", 0), 30);
    EXPECT_EQ(settings.Problems().size(), 4u);
    // Each refused key has to be named in a warning of its own, in quotes, so that whoever edits
    // the file can find it.
    for (const char* key :
         {"attribution.dev_key", "app.id", "remote_config.verbose", "remote_config.fetch_timeout_seconds"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + key + "\" is")) << key;
}

TEST(Settings, ANumberOutOfItsRangeFallsBackToTheEarlierValue) {
    TempFolder content, data;
    // The second file's numbers have the right kind, so loading accepts them; the range comes only
    // with the getter call. Both earlier values must therefore still be there at that point.
    content.Write("settings.json", R"({"timeout": 30, "count": 5, "fresh": 0})");
    data.Write("settings.json", R"({"timeout": -1, "count": 3000000000, "fresh": 9})");
    engine::LogCapture log;
    const Settings settings = Settings::LoadStandard(content.path(), data.path());
    EXPECT_DOUBLE_EQ(settings.GetDouble("timeout", 1, 0.001, 3600), 30.0);
    EXPECT_EQ(settings.GetLong("count", 1, 0, std::numeric_limits<int>::max()), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"timeout\" is not a number in"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"count\" is not a number in"));
    // Nothing earlier in range: the fallback.
    EXPECT_EQ(settings.GetLong("fresh", 4, 1, 5), 4);
    // The same key with a wider range gives 9, so the refusal just before did not remove the
    // stored value.
    EXPECT_EQ(settings.GetLong("fresh", 4, 0, 10), 9);
    EXPECT_EQ(settings.GetLong("absent", 4, 0, 10), 4);
}

TEST(Settings, DeepOrHugeDocumentsAreRefusedWhole) {
    // Twenty thousand open brackets would take a parser that recurses once per level very deep
    // into the stack, so the depth has to be limited before such a parser sees the text.
    const std::string deep = "{\"app\": " + std::string(20000, '[') + std::string(20000, ']') + "}";
    // The same depth built from objects, since a check that counts only square brackets would let
    // it through.
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 20000; ++i) text += "{\"a\": ";
        return text + "1" + std::string(20000, '}');
    }();
    for (const std::string& text : {deep, deepObjects}) {
        Settings settings;
        settings.LoadText(kAuthored, "authored");
        EXPECT_FALSE(settings.LoadText(text, "deep"));
        EXPECT_EQ(settings.GetString("app.id"), "com.example.app");
        // Asserted, because back() on an empty vector is undefined.
        ASSERT_FALSE(settings.Problems().empty());
        EXPECT_NE(settings.Problems().back().find("nested deeper than"), std::string::npos);
    }
    // Brackets inside texts are no nesting.
    Settings settings;
    // The text holds 1000 brackets, far over the limit of 64, then an escaped quote and a brace. A
    // depth count that took the escaped quote for the end of the text would count that brace as
    // nesting.
    EXPECT_TRUE(settings.LoadText("{\"a\": \"" + std::string(1000, '[') + "\\\"{\"}", "texts"));
}

TEST(Settings, ADocumentRefusedWholeIsToldInASentenceThatNamesIt) {
    // The positions follow from the texts. The cut document has 8 bytes, so the parser fails at
    // byte 9, just past the end. With 80 brackets the 65th is one too many, and it stands at
    // offset 64 counted from zero.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"app": {"version_code": 1e999}})", "data/settings.json holds a number out of range"},
        {R"({"app": )", "data/settings.json is not valid JSON at byte 9"},
        {"[1]", "data/settings.json is not a JSON object"},
        {std::string(80, '[') + std::string(80, ']'),
         "data/settings.json is nested deeper than 64 levels at byte 64"},
    };
    for (const auto& [text, problem] : cases) {
        Settings settings;
        EXPECT_FALSE(settings.LoadText(text, "data/settings.json"));
        // Comparing the whole list also proves that a refused document leaves exactly one problem,
        // with no follow-up messages.
        EXPECT_EQ(settings.Problems(), std::vector<std::string>{problem}) << text;
    }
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
    // A marker that should turn up in no message. It is put where a parser's own error text would
    // be likely to quote it.
    const std::string secret = "s3cr3t-value-123";
    struct Case {
        const char* what;
        std::string text;
    };
    // The first two texts break the JSON itself, the third is valid but no object, and the last is
    // a valid object with one member of an unsupported form.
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
        // The last case is a sound object apart from its list, so the authored key is not expected
        // to survive there. The string_view makes this a comparison of text and not of pointers.
        if (std::string_view(c.what) != "list of numbers") {
            EXPECT_EQ(settings.GetString("attribution.dev_key"), "authored-key") << c.what;
        }
    }
}

TEST(Settings, UnreadableAndOversizedFilesAreProblems) {
    TempFolder dir;
    Settings missing;
    // Asked for by name, an absent file is a problem, whereas LoadStandard accepts a data folder
    // without one.
    EXPECT_FALSE(missing.LoadFile(dir.File("absent.json")));
    EXPECT_EQ(missing.Problems().size(), 1u);

    // Valid JSON of 1048576 letters plus 9 bytes around them, so only its size can be the reason
    // for refusing it.
    const std::string big = "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}";
    Settings oversized;
    EXPECT_FALSE(oversized.LoadFile(dir.Write("big.json", big)));
    EXPECT_FALSE(oversized.Has("a"));
}

TEST(Settings, TheAuthoredFileLoadsCleanly) {
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(SourceDir() + "/content/settings.json"));
    EXPECT_TRUE(settings.Problems().empty());
    // Checks that each key is present and is a text, not what it says, so the content can be
    // edited freely.
    for (const char* key : {"app.id", "attribution.dev_key", "social.app_id", "remote_config.source"}) {
        EXPECT_TRUE(settings.FindString(key).has_value()) << key;
    }
}

TEST(Settings, CurrentIsReplacedWhole) {
    Settings settings;
    settings.Set("app.id", std::string("x"));
    Settings::SetCurrent(settings);
    const auto held = Settings::Current();
    // Besides testing the swap, this leaves empty settings as the current ones for tests that run
    // later in the same process.
    Settings::SetCurrent(Settings());
    EXPECT_EQ(held->GetString("app.id"), "x");  // a reader's copy outlives the swap
    EXPECT_FALSE(Settings::Current()->Has("app.id"));
}

}  // namespace
