/*
 * Checks how the remote defaults document turns into a list of typed entries plus a list of
 * problems. Two tests give LoadRemoteDefaults a path, one to the authored content and one to a
 * FIFO, while the others hand JSON text straight to ParseRemoteDefaults. Both functions take a
 * Settings object, because a text entry may name a setting to draw from instead of carrying its
 * own value. Problem messages are mostly compared word for word, so rewording one means changing
 * the expectation here too.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/remoteconfig/RemoteDefaultsFile.h"
#include "platform/settings/Settings.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

using engine::RemoteDefault;
using engine::RemoteValueKind;
using engine::Settings;

namespace {

// The authored defaults: every variable the game has, with the kind its readers unbox, in the order of
// the game's enumeration.
TEST(RemoteDefaults, TheAuthoredFileHasEveryVariableWithItsKind) {
    // Row i is compared with entry i of the file, so a variable added, moved or retyped in the
    // JSON needs the same change in this table.
    const std::pair<const char*, RemoteValueKind> expected[] = {
        {"open_ad_on_off", RemoteValueKind::Boolean},
        {"inter_ad_on_off", RemoteValueKind::Boolean},
        {"mrec_ad_on_off", RemoteValueKind::Boolean},
        {"banner_ad_on_off", RemoteValueKind::Boolean},
        {"offline_play_on_off", RemoteValueKind::Boolean},
        {"inter_ad_capping_time", RemoteValueKind::Long},
        {"open_ad_capping_time", RemoteValueKind::Long},
        {"time_pause_to_show_AOA", RemoteValueKind::Long},
        {"level_show_rate", RemoteValueKind::Long},
        {"OPEN_AD_UNIT_ID", RemoteValueKind::String},
        {"OPEN_AD_UNIT_ID_IOS", RemoteValueKind::String},
        {"NATIVE_AD_UNIT_ID", RemoteValueKind::String},
        {"NATIVE_AD_UNIT_ID_IOS", RemoteValueKind::String},
        {"MREC_AD_UNIT_ID", RemoteValueKind::String},
        {"MREC_AD_UNIT_ID_IOS", RemoteValueKind::String},
        {"native_ad_on_off", RemoteValueKind::Boolean},
        {"ADMOD_INTER_AD_UNIT_ID", RemoteValueKind::String},
        {"BANNER_AD_UNIT_ID", RemoteValueKind::String},
        {"collap_ad_id", RemoteValueKind::String},
        {"collap_ad_on_off", RemoteValueKind::Boolean},
        {"collapsible_banner_capping_time", RemoteValueKind::Double},
        {"collapsible_banner_life_time", RemoteValueKind::Double},
    };
    // The settings have to load first: entries that name a setting are filled from them during the
    // read, and a failed load would show up below as a string of misleading problems.
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(SourceDir() + "/content/settings.json"));
    const auto defaults = engine::LoadRemoteDefaults(SourceDir() + "/content/remote_defaults.json", settings);
    // Each problem becomes its own failure without stopping the test, so one run shows them all
    // before the size check ends it.
    for (const auto& problem : defaults.problems) ADD_FAILURE() << problem;
    // This has to be an ASSERT, since the loop indexes entries by the table's length and would
    // read past the end of a shorter list.
    ASSERT_EQ(defaults.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& entry = defaults.entries[i];
        EXPECT_EQ(entry.name, expected[i].first);
        EXPECT_EQ(entry.kind, expected[i].second) << entry.name;
        // The kind and the alternative held by the variant must agree: bool is 0, 64-bit integer
        // 1, double 2 and string 3. A Long entry stored as a double, for example, would have index
        // 2 where 1 is expected. Reordering the variant's alternatives breaks this mapping.
        EXPECT_EQ(entry.value.index(), static_cast<std::size_t>(entry.kind == RemoteValueKind::Boolean  ? 0
                                                                : entry.kind == RemoteValueKind::Long   ? 1
                                                                : entry.kind == RemoteValueKind::Double ? 2
                                                                                                        : 3))
            << entry.name;
        // The authored switches all default to on; shipping one as false fails here.
        if (entry.kind == RemoteValueKind::Boolean) EXPECT_TRUE(std::get<bool>(entry.value)) << entry.name;
        if (entry.kind == RemoteValueKind::Long || entry.kind == RemoteValueKind::Double) {
            // The cast lets one comparison cover both numeric kinds; zero fails as well as a
            // negative number.
            const double seconds = entry.kind == RemoteValueKind::Long
                                       ? static_cast<double>(std::get<std::int64_t>(entry.value))
                                       : std::get<double>(entry.value);
            EXPECT_GT(seconds, 0) << entry.name;
        }
        // Unit identifiers are configuration values: none is empty once the settings are read.
        if (entry.kind == RemoteValueKind::String)
            EXPECT_FALSE(std::get<std::string>(entry.value).empty()) << entry.name;
    }
}

// The authored file is read through the one helper: a FIFO in its place is a problem, not a wait.
TEST(RemoteDefaults, ADefaultsFileThatIsAFifoIsAProblemWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.File("remote_defaults.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. The
    // time limit turns such a hang into a failure.
    FinishesWithin(std::chrono::seconds(10), "reading the defaults from a FIFO", [&] {
        const auto defaults = engine::LoadRemoteDefaults(fifo, Settings());
        EXPECT_TRUE(defaults.entries.empty());
        // Inside a lambda ASSERT returns from the lambda only, which is enough to protect the
        // index on the next line.
        ASSERT_EQ(defaults.problems.size(), 1u);
        EXPECT_EQ(defaults.problems[0], fifo + " cannot be read");
    });
}

// The first variable names a setting that exists and takes its text. The second names one that was
// not set: it still yields an entry, together with a problem, unlike the faults in the next test,
// which drop the entry.
TEST(RemoteDefaults, UnitIdentifiersFollowTheSettings) {
    Settings settings;
    settings.Set("ads.unit", std::string("from-settings"));
    const auto defaults = engine::ParseRemoteDefaults(
        R"({"variables": [{"name": "collap_ad_id", "type": "string", "setting": "ads.unit"},
                          {"name": "OPEN_AD_UNIT_ID", "type": "string", "setting": "ads.absent"}]})",
        settings);
    ASSERT_EQ(defaults.entries.size(), 2u);
    EXPECT_EQ(std::get<std::string>(defaults.Find("collap_ad_id")->value), "from-settings");
    EXPECT_EQ(std::get<std::string>(defaults.Find("OPEN_AD_UNIT_ID")->value), "");
    ASSERT_EQ(defaults.problems.size(), 1u);
    EXPECT_EQ(defaults.problems[0], "\"OPEN_AD_UNIT_ID\" needs the setting \"ads.absent\"");
}

TEST(RemoteDefaults, AuthoringFaultsAreProblemsAndLeaveTheEntryOut) {
    // Each case holds a label for failure output, one JSON variable object, and the exact problem
    // expected from it.
    struct Case {
        const char* what;
        const char* variable;
        const char* problem;
    };
    // Types are matched strictly, with no conversion from text or rounding. 9223372036854775808 is
    // one more than the largest signed 64-bit value, so it must be refused, not wrapped or
    // clamped. A variable without a name is reported by its position, counted from zero.
    const Case cases[] = {
        {"no name", R"({"type": "bool", "value": true})", "variable 0 has no name"},
        {"unknown type", R"({"name": "a", "type": "int", "value": 1})", "\"a\" has no known type"},
        {"switch as text", R"({"name": "a", "type": "bool", "value": "true"})",
         "\"a\" has a value that is not a bool"},
        {"fraction as long", R"({"name": "a", "type": "long", "value": 1.5})",
         "\"a\" has a value that is not a long"},
        {"too big for long", R"({"name": "a", "type": "long", "value": 9223372036854775808})",
         "\"a\" has a value that is not a long"},
        {"number as text", R"({"name": "a", "type": "string", "value": 5})",
         "\"a\" has a value that is not a string"},
        {"no value", R"({"name": "a", "type": "double"})", "\"a\" has no value"},
        {"setting for a number", R"({"name": "a", "type": "long", "setting": "x"})",
         "\"a\" takes a setting but is not a text"},
    };
    for (const auto& c : cases) {
        // The fragment is wrapped into a complete document with a single variable, so exactly one
        // problem and no entries can be expected.
        const auto defaults =
            engine::ParseRemoteDefaults(std::string(R"({"variables": [)") + c.variable + "]}", Settings());
        EXPECT_TRUE(defaults.entries.empty()) << c.what;
        ASSERT_EQ(defaults.problems.size(), 1u) << c.what;
        EXPECT_EQ(defaults.problems[0], c.problem) << c.what;
    }
    // A whole number is a fine double; a repeated name keeps the first.
    const auto defaults = engine::ParseRemoteDefaults(
        R"({"variables": [{"name": "a", "type": "double", "value": 30}, {"name": "a", "type": "double", "value": 1.5}]})",
        Settings());
    // 30 is written without a fraction yet is stored as the double 30.0. The later 1.5 under the
    // same name is dropped with a problem and does not overwrite it.
    ASSERT_EQ(defaults.entries.size(), 1u);
    EXPECT_EQ(std::get<double>(defaults.entries[0].value), 30.0);
    EXPECT_EQ(defaults.problems, std::vector<std::string>{"\"a\" is given twice; the first stays"});

    // A document refused whole is told in a sentence.
    for (const auto& [text, problem] :
         {std::pair{"{\"variables\": 1e999}", "the document holds a number out of range"},
          std::pair{"{\"variables\": ", "the document is not valid JSON at byte 15"},
          std::pair{"[]", "the document has no \"variables\" list"}})
        EXPECT_EQ(engine::ParseRemoteDefaults(text, Settings()).problems, std::vector<std::string>{problem})
            << text;
    // Here it matters only that something is reported, whatever the wording. The truncated text
    // above is 14 bytes long, so its error at byte 15 points just past the end. An object under
    // "variables" is refused as well, since a list is needed.
    for (const char* text : {"", "[]", "{\"variables\": {}}", "{\"variables\": "}) {
        EXPECT_FALSE(engine::ParseRemoteDefaults(text, Settings()).problems.empty()) << text;
    }
}

}  // namespace
