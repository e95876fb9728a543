/*
 * Fills real save and preference stores in a temporary folder, runs the two inspect functions on
 * that folder and compares the JSON they give back. An inspection carries either the JSON or an
 * error text, so the tests assert on the JSON, printing the error if it is absent, before they
 * dereference it. Beyond plain values the cases cover long texts, bytes that are not UTF-8, and
 * folders that hold no usable store. In those last cases the inspection must fail and must add or
 * remove no file.
 */
#include "platform/store/StoreInspector.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempFolder.h"

using engine::InspectPreferenceStore;
using engine::InspectSaveStore;
using engine::PreferenceStore;
using engine::SaveStore;
using nlohmann::json;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Collects paths, not contents, from every level below the folder. Directory iteration has no set
// order, so the list is sorted to make two listings comparable.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder.
class StoreInspectorTest : public ::testing::Test {
  protected:
    TempFolder temp;
    // Initialised from `temp`, so it has to stay declared after it.
    fs::path folder = temp.Path();
};

}  // namespace

// The keys are saved out of order on purpose: the expected arrays are sorted by key, byte by byte,
// so capitals come before small letters and "../b.png" before "a.png".
TEST_F(StoreInspectorTest, SaveStoreDumpShowsEveryTypeAndPicture) {
    SaveStore store(folder);  // stays open: the dump must see commits still in the WAL
    using namespace std::chrono;
    ASSERT_TRUE(store.Save("IsRated", true));
    // The integer's width picks the type label: 32 bits dump as "int", 64 bits as "long". The
    // 5,000,000,000 below would not fit in an int.
    ASSERT_TRUE(store.Save("CountOpenGame", std::int32_t{3}));
    ASSERT_TRUE(store.Save("RemoteVariable_level_show_rate", std::int64_t{5'000'000'000}));
    ASSERT_TRUE(store.Save("RemoteVariable_capping", 30.5));
    // JSON has no number for NaN or the infinities, so the dump gives them as strings. A NaN kept
    // as a number would also never equal itself in the comparison.
    ASSERT_TRUE(store.Save("nan", std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(store.Save("infinity", -std::numeric_limits<double>::infinity()));
    // A tick is 100 ns: 36,000,000,000 of them are one hour and the last one is the final digit of
    // 01:00:00.0000001.
    ASSERT_TRUE(store.Save("firstTimePlay", engine::LocalDateTime(local_days(year(2001) / 1 / 2)) +
                                                engine::DateTimeTicks(36'000'000'001)));
    ASSERT_TRUE(store.Save("Current_Skin_Key_NamePistol", "Pistol"));
    ASSERT_TRUE(store.Save("Gun_Capture_Key_NamePistol", std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_TRUE(store.SaveImage("a.png", std::vector<std::uint8_t>(10, 1)));
    // A key that would climb out of the pictures folder if used as a path: the dump shows its
    // first dot and its slash escaped, giving "%2E.%2Fb.png".
    ASSERT_TRUE(store.SaveImage("../b.png", std::vector<std::uint8_t>(3, 1)));

    const auto inspection = InspectSaveStore(folder);
    ASSERT_TRUE(inspection.json) << inspection.error;
    // In nlohmann's brace lists, a list made up only of pairs that start with a string becomes an
    // object; any other list, such as the two picture names, becomes an array.
    const json expected = {
        {"file", (folder / "save_store.db").string()},
        {"entries",
         {{{"key", "CountOpenGame"}, {"type", "int"}, {"value", 3}},
          {{"key", "Current_Skin_Key_NamePistol"}, {"type", "string"}, {"value", "Pistol"}},
          {{"key", "Gun_Capture_Key_NamePistol"}, {"type", "stringlist"}, {"value", {"a.png", "b.png"}}},
          {{"key", "IsRated"}, {"type", "bool"}, {"value", true}},
          {{"key", "RemoteVariable_capping"}, {"type", "double"}, {"value", 30.5}},
          {{"key", "RemoteVariable_level_show_rate"}, {"type", "long"}, {"value", 5'000'000'000}},
          {{"key", "firstTimePlay"}, {"type", "datetime"}, {"value", "2001-01-02T01:00:00.0000001"}},
          {{"key", "infinity"}, {"type", "double"}, {"value", "-Infinity"}},
          {{"key", "nan"}, {"type", "double"}, {"value", "NaN"}}}},
        {"pictures",
         {{{"key", "../b.png"}, {"file", "pictures/%2E.%2Fb.png"}, {"bytes", 3}},
          {{"key", "a.png"}, {"file", "pictures/a.png"}, {"bytes", 10}}}},
    };
    EXPECT_EQ(*inspection.json, expected) << inspection.json->dump(2);
}

// Texts of up to 200 characters appear whole; from 201 on, a note with the length replaces them.
TEST_F(StoreInspectorTest, PreferenceDumpShortensLongTexts) {
    {
        PreferenceStore store(folder);
        store.SetString("at.limit", std::string(200, 'a'));
        store.SetString("over.limit", std::string(201, 'a'));
        store.SetString("skin", std::string(4 * 1024 * 1024, 'Q'));
        std::string accents;
        for (int i = 0; i < 200; ++i) accents += "\xc3\xa9";  // 200 characters, 400 bytes
        store.SetString("accents.at.limit", accents);
        // One more two-byte character makes 201 characters in 402 bytes; the note must say 201, so
        // characters are counted, not bytes.
        store.SetString("accents.over.limit", accents + "\xc3\xa9");
        store.SetInt("int", -3);
        store.SetFloat("float", 0.1f);
        ASSERT_TRUE(store.Save());
    }
    const auto inspection = InspectPreferenceStore(folder);
    ASSERT_TRUE(inspection.json) << inspection.error;
    std::map<std::string, json> values;
    // Indexed by key, so the checks below don't depend on the order of the entries.
    for (const auto& entry : inspection.json->at("entries")) values[entry.at("key")] = entry.at("value");
    EXPECT_EQ(values["at.limit"], std::string(200, 'a'));
    EXPECT_EQ(values["over.limit"], "<text of 201 characters>");
    EXPECT_EQ(values["skin"], "<text of 4194304 characters>");
    EXPECT_EQ(values["accents.at.limit"].get<std::string>().size(), 400u);
    EXPECT_EQ(values["accents.over.limit"], "<text of 201 characters>");
    EXPECT_EQ(values["int"], -3);
    // 0.1f widened to a double would print as 0.10000000149011612, so the dump has to go by the
    // float's own shortest form.
    EXPECT_EQ(values["float"].dump(), "0.1");
}

TEST_F(StoreInspectorTest, TextsThatAreNotUtf8StillDump) {
    {
        SaveStore store(folder);
        // \xff never occurs in UTF-8, and \xc3 opens a two-byte character that the text ends
        // without finishing.
        ASSERT_TRUE(store.Save("bad\xff key", "value \xc3"));
        ASSERT_TRUE(store.Save("list", std::vector<std::string>{"\xed\xa0\x80", "ok"}));  // a surrogate
        PreferenceStore prefs(folder);
        prefs.SetString("\xc0\xaf", "\xf8");  // an overlong '/', a byte no UTF-8 has
        ASSERT_TRUE(prefs.Save());
    }
    for (const auto& inspection : {InspectSaveStore(folder), InspectPreferenceStore(folder)}) {
        ASSERT_TRUE(inspection.json) << inspection.error;
        std::string text;
        // By default dump() throws on a string that is not valid UTF-8, so the bad bytes must be
        // replaced before they go into the JSON.
        EXPECT_NO_THROW(text = inspection.json->dump());
        // These three bytes are U+FFFD, the replacement character.
        EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos);
    }
    EXPECT_EQ(InspectSaveStore(folder).json->at("entries")[0].at("key"), "bad\xef\xbf\xbd key");
}

TEST_F(StoreInspectorTest, MissingOrUnreadableStoresAreErrors) {
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "garbage");
    { std::ofstream(folder / "garbage" / "save_store.db") << std::string(5000, 'x'); }
    { std::ofstream(folder / "garbage" / "preferences.db") << "not a database"; }
    fs::create_directories(folder / "foreign");
    for (const char* name : {"save_store.db", "preferences.db"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "foreign" / name).c_str(), &db), SQLITE_OK);
        // A sound SQLite database with a table that belongs to neither store, so opening it
        // succeeds and its contents have to be judged. Creating the table also makes SQLite write
        // the file.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Taken after all the setup, so any difference at the end comes from the inspections.
    const std::vector<std::string> before = Listing(folder);
    // "missing" is never created, which tells an absent folder from one without a store file.
    const std::vector<std::pair<std::string, std::string>> cases{{"missing", "no such folder"},
                                                                 {"empty", "no such file"},
                                                                 {"garbage", "not a database"},
                                                                 {"foreign", "not a store"}};
    for (const auto& [sub, message] : cases) {
        for (const auto& inspection :
             {InspectSaveStore(folder / sub), InspectPreferenceStore(folder / sub)}) {
            EXPECT_FALSE(inspection.json) << sub;
            EXPECT_NE(inspection.error.find(message), std::string::npos) << sub << ": " << inspection.error;
            // The error must also name the path, so a reader knows which folder was meant.
            EXPECT_NE(inspection.error.find((folder / sub).string()), std::string::npos) << inspection.error;
        }
    }
    EXPECT_EQ(Listing(folder), before);  // inspecting created, moved or repaired nothing
}
