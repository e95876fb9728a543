/*
 * Exercises a store that commits each Save at once, with typed values in an SQLite file and
 * pictures as separate files beside it. Values are checked by reading them with a default known to
 * be different, so falling back can never look like success. Some tests reach around the store and
 * edit or read rows through SQLite directly, to plant damage and to see what was kept of it. The
 * picture tests compare directory listings as well as contents, since stray files matter as much
 * as wrong bytes.
 */
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "HostileKeys.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/image/PngCodec.h"
#include "platform/ui/Screen.h"
#include "tests/support/TempFolder.h"

using engine::LocalDateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A value of the same type that is certainly different, so a Load that falls back to its default
// can never pass for one that found the value.
bool Another(bool v) {
    return !v;
}
// Flipping the lowest bit cannot overflow, as adding one would at the maximum: 0 becomes 1, and
// 2147483647 becomes 2147483646.
std::int32_t Another(std::int32_t v) {
    return v ^ 1;
}
std::int64_t Another(std::int64_t v) {
    return v ^ 1;
}
// NaN compares unequal to 1.0 and so gives 1.0, which is a different value as intended.
double Another(double v) {
    return v == 1.0 ? 2.0 : 1.0;
}
LocalDateTime Another(LocalDateTime v) {
    return v + engine::DateTimeTicks(1);
}
std::string Another(const std::string& v) {
    return v + "x";
}
std::vector<std::string> Another(const std::vector<std::string>& v) {
    auto other = v;
    other.push_back("x");
    return other;
}

// Doubles compare by their bits, so -0 and 0 differ; all NaNs count as one.
bool Same(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::signbit(a) == std::signbit(b) && a == b;
}
// For two doubles the plain overload above is preferred to this template, so NaN and signed zero
// never reach the == here.
template <typename T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Gives midnight of the day plus a number of ticks, so a test can name any moment within a day to
// the tick.
LocalDateTime Date(int y, unsigned m, unsigned d, std::int64_t ticksIntoDay = 0) {
    using namespace std::chrono;
    return LocalDateTime(local_days(year(y) / m / d)) + engine::DateTimeTicks(ticksIntoDay);
}

// Saves values of every type and checks them back, in the same store and after reopening it.
class RoundTrips {
  public:
    // Saves now and records a check for later. The closure holds its own copies of key and value,
    // so it can run long after the arguments are gone, and T fixes the type that is loaded back. A
    // failed save leaves only this method and records no check; the test itself goes on.
    template <typename T>
    void Add(SaveStore& store, std::string key, const T& value) {
        ASSERT_TRUE(store.Save(key, value)) << key;
        checks_.push_back([key, value](const SaveStore& s) {
            EXPECT_TRUE(s.HasKey(key)) << key;
            EXPECT_TRUE(Same(s.Load<T>(key, Another(value)), value)) << key;
        });
    }
    void CheckAll(const SaveStore& store) const {
        for (const auto& check : checks_) check(store);
    }

  private:
    // The type of each value is hidden inside its closure, which lets one list hold checks for
    // every type.
    std::vector<std::function<void(const SaveStore&)>> checks_;
};

// Sets a row by hand, as a damaged or foreign file might hold it.
void WriteRow(const fs::path& file, const std::string& key, const std::string& type,
              const std::function<void(sqlite3_stmt*)>& bindValue) {
    // The file and its entries table must already exist, so callers first open and close a
    // SaveStore. The callback has to bind parameter 3, the value, which makes it possible to store
    // a value that does not fit its type name.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    // The length is passed explicitly so that a key with a zero byte is not cut short.
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    bindValue(statement);
    // Callers that bind with SQLITE_STATIC must keep their bytes alive up to this point, since
    // SQLite reads them in place.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A row as the file holds it: its type name and its value's bytes; none when the key is absent.
std::optional<std::pair<std::string, std::string>> ReadRow(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only, so looking at a missing file does not create it. SQLite usually hands out a
    // handle even when opening fails, which is why the failure path closes it too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    // The cast gives every kind of value as bytes: an integer 7 comes back as the text "7", so one
    // comparison serves numbers and blobs alike.
    sqlite3_prepare_v2(db, "SELECT type, CAST(value AS BLOB) FROM entries WHERE key = ?1", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::pair<std::string, std::string>> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        // SQLite returns a null pointer for an empty blob, hence the fallback to "". The bytes are
        // copied into the row because the pointers end with the statement.
        row.emplace(type ? type : "", std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

// Binary and unfiltered, so damaged contents can be compared byte for byte. A file that cannot be
// opened reads as empty.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store works in a "data" folder inside temp, which leaves the level above it free for
// checking that nothing was written outside. temp must be declared first because folder is
// computed from it.
class SaveStoreTest : public ::testing::Test {
  protected:
    TempFolder temp;
    fs::path folder = temp.Path() / "data";
};

}  // namespace

TEST_F(SaveStoreTest, EveryTypeRoundTripsAndSurvivesReopening) {
    SaveStore store(folder);
    ASSERT_TRUE(store.IsOpen());
    RoundTrips trips;
    // Values go in as exact types, such as std::int32_t{0} or ""s, because Add deduces from them
    // the type it loads back.
    trips.Add(store, "bool.true", true);
    trips.Add(store, "bool.false", false);
    trips.Add(store, "int.zero", std::int32_t{0});
    trips.Add(store, "int.min", std::numeric_limits<std::int32_t>::min());
    trips.Add(store, "int.max", std::numeric_limits<std::int32_t>::max());
    trips.Add(store, "long.min", std::numeric_limits<std::int64_t>::min());
    trips.Add(store, "long.max", std::numeric_limits<std::int64_t>::max());
    trips.Add(store, "double.pi", 3.141592653589793);
    trips.Add(store, "double.negative.zero", -0.0);
    trips.Add(store, "double.nan", std::numeric_limits<double>::quiet_NaN());
    trips.Add(store, "double.infinity", std::numeric_limits<double>::infinity());
    trips.Add(store, "double.minus.infinity", -std::numeric_limits<double>::infinity());
    trips.Add(store, "double.denormal", std::numeric_limits<double>::denorm_min());
    trips.Add(store, "double.max", std::numeric_limits<double>::max());
    trips.Add(store, "double.integral", 1e15);
    trips.Add(store, "date.year.one", Date(1, 1, 1));
    trips.Add(store, "date.2001", Date(2001, 1, 1));
    // The last tick of a leap day: a day has 864,000,000,000 ticks of 100 nanoseconds, and this is
    // one less.
    trips.Add(store, "date.ticks", Date(2024, 2, 29, 863'999'999'999));
    // One tick after midnight on the day before 1970 begins, so the count from the epoch is
    // negative and not a whole number of days.
    trips.Add(store, "date.before.epoch", Date(1969, 12, 31, 1));
    trips.Add(store, "string.empty", ""s);
    trips.Add(store, "string.text", "Hello, \"world\" 'quoted'"s);
    trips.Add(store, "string.unicode", "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x94\xab"s);
    // The s suffix keeps the zero bytes: this string is four bytes long, and the last one is a
    // zero as well.
    trips.Add(store, "string.nul", "a\0b\0"s);
    trips.Add(store, "string.not.utf8", "\xff\xfe\x80"s);
    trips.Add(store, "list.empty", std::vector<std::string>{});
    // A list holding one empty string must not come back as an empty list.
    trips.Add(store, "list.one.empty", std::vector<std::string>{""});
    trips.Add(store, "list.mixed", std::vector<std::string>{"a", "", "a\0b"s, "\xe6\x97\xa5"});
    trips.Add(store, "list.long", std::vector<std::string>(1000, "Pistol_capture_638400000000000000_12.png"));
    // A character pointer converts to bool more readily than to std::string, so this makes sure
    // that a literal is stored as text. It stays out of trips because Add would deduce an array
    // type.
    ASSERT_TRUE(store.Save("string.literal", "plain C text"));
    trips.CheckAll(store);
    EXPECT_EQ(store.Load<std::string>("string.literal"), "plain C text");

    store.Close();
    EXPECT_FALSE(store.IsOpen());
    SaveStore reopened(folder);
    trips.CheckAll(reopened);
    // The 28 values added through trips and the literal.
    EXPECT_EQ(reopened.Keys().size(), 29u);
}

TEST_F(SaveStoreTest, AnotherTypeReadsAsTheDefaultWithAWarning) {
    SaveStore store(folder);
    // Nearly every key holds some form of 5, so a read that converted between types would give a
    // believable 5 instead of the default and be caught.
    ASSERT_TRUE(store.Save("k.bool", true));
    ASSERT_TRUE(store.Save("k.int", std::int32_t{5}));
    ASSERT_TRUE(store.Save("k.long", std::int64_t{5}));
    ASSERT_TRUE(store.Save("k.double", 5.0));
    ASSERT_TRUE(store.Save("k.date", Date(2020, 5, 5)));
    ASSERT_TRUE(store.Save("k.string", "5"));
    ASSERT_TRUE(store.Save("k.list", std::vector<std::string>{"5"}));

    // Each row reads one key as one type; only the key of that type may give its value.
    const std::vector<std::pair<std::string, std::function<bool(const SaveStore&, const std::string&)>>>
        readers = {
            {"k.bool",
             [](const SaveStore& s, const std::string& k) { return s.Load<bool>(k, false) == false; }},
            {"k.int",
             [](const SaveStore& s, const std::string& k) { return s.Load<std::int32_t>(k, -7) == -7; }},
            {"k.long",
             [](const SaveStore& s, const std::string& k) { return s.Load<std::int64_t>(k, -7) == -7; }},
            {"k.double",
             [](const SaveStore& s, const std::string& k) { return s.Load<double>(k, -7.0) == -7.0; }},
            {"k.date",
             [](const SaveStore& s, const std::string& k) {
                 return s.Load<LocalDateTime>(k, Date(1, 1, 1)) == Date(1, 1, 1);
             }},
            {"k.string",
             [](const SaveStore& s, const std::string& k) { return s.Load<std::string>(k, "d") == "d"; }},
            {"k.list",
             [](const SaveStore& s, const std::string& k) {
                 return s.Load<std::vector<std::string>>(k, {"d"}) == std::vector<std::string>{"d"};
             }},
        };
    // Runs all 49 pairs of reader and key: 7 match and must give the value without a warning, and
    // the other 42 must give the default with a warning that names the key. A reader returns true
    // when it got its default, and each default differs from what is stored under its own key.
    for (const auto& [ownKey, readsDefault] : readers) {
        for (const auto& [key, unused] : readers) {
            // A new capture for each pair, so a warning from one read cannot count for the next.
            LogCapture log;
            const bool gotDefault = readsDefault(store, key);
            if (key == ownKey) {
                EXPECT_FALSE(gotDefault) << ownKey << "'s type reading its own key";
                EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
            } else {
                EXPECT_TRUE(gotDefault) << ownKey << "'s type reading " << key;
                EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + key + "\""))
                    << ownKey << " reading " << key;
            }
        }
    }
    // A mismatched read leaves the value alone.
    EXPECT_EQ(store.Load<std::int32_t>("k.int", 0), 5);
}

TEST_F(SaveStoreTest, AbsentKeysReadAsTheDefaultSilently) {
    SaveStore store(folder);
    LogCapture log;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.Load<bool>("missing", true));
    EXPECT_EQ(store.Load<std::int32_t>("missing", 42), 42);
    // Without a default argument, an absent number reads as zero and an absent list, further down,
    // as empty.
    EXPECT_EQ(store.Load<std::int64_t>("missing"), 0);
    EXPECT_EQ(store.Load<double>("missing", 1.5), 1.5);
    EXPECT_EQ(store.Load<LocalDateTime>("missing", Date(2001, 1, 1)), Date(2001, 1, 1));
    EXPECT_EQ(store.Load<std::string>("missing", "Pistol"), "Pistol");
    EXPECT_TRUE(store.Load<std::vector<std::string>>("missing").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, DeleteAndRetypeLastAcrossReopening) {
    {
        SaveStore store(folder);
        ASSERT_TRUE(store.Save("gone", true));
        ASSERT_TRUE(store.Save("kept", std::int32_t{1}));
        ASSERT_TRUE(store.Save("retyped", std::int32_t{1}));
        EXPECT_TRUE(store.DeleteKey("gone"));
        // Deleting a key that does not exist counts as success, since the wanted state already
        // holds.
        EXPECT_TRUE(store.DeleteKey("never there"));
        // Saving under another type replaces the type together with the value; were the old type
        // kept, the text could not be read back below.
        ASSERT_TRUE(store.Save("retyped", "now text"));
        EXPECT_FALSE(store.HasKey("gone"));
    }
    SaveStore store(folder);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.Load<bool>("gone", false));
    EXPECT_EQ(store.Load<std::int32_t>("kept"), 1);
    EXPECT_EQ(store.Load<std::string>("retyped"), "now text");
    // Compared as a vector, so the order of the keys counts too.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"kept", "retyped"}));
}

TEST_F(SaveStoreTest, ASecondInstanceSeesEachSaveAtOnce) {
    SaveStore writer(folder);
    SaveStore reader(folder);
    ASSERT_TRUE(writer.Save("IsRated", true));
    // Each read passes the opposite of what was just saved as its default, so a reader that missed
    // the save fails.
    EXPECT_TRUE(reader.Load<bool>("IsRated", false));
    ASSERT_TRUE(writer.Save("IsRated", false));
    EXPECT_FALSE(reader.Load<bool>("IsRated", true));
}

TEST_F(SaveStoreTest, HostileKeysAreJustKeys) {
    const auto keys = HostileKeys();
    {
        SaveStore store(folder);
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(store.Save(keys[i], "value " + std::to_string(i))) << i;
    }
    SaveStore store(folder);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.Load<std::string>(keys[i]), "value " + std::to_string(i)) << "key " << i;
    const auto stored = store.Keys();
    // Compared as sets because the order of such keys is not the point; the set also shows that
    // zero bytes and non-text bytes come back unchanged.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()),
              std::set<std::string>(keys.begin(), keys.end()));
    EXPECT_TRUE(store.DeleteKey("'; DROP TABLE entries; --"));
    // Only the one row whose key reads like SQL may be gone.
    EXPECT_EQ(store.Keys().size(), keys.size() - 1);
}

TEST_F(SaveStoreTest, BigValuesAndManyKeys) {
    const std::string big(4 * 1024 * 1024, 'B');
    // An empty item between two long ones shows whether the item boundaries hold at large sizes.
    const std::vector<std::string> bigList{std::string(1024 * 1024, 'x'), "", std::string(300000, 'y')};
    constexpr int kKeys = 2000;
    {
        SaveStore store(folder);
        ASSERT_TRUE(store.Save("big", big));
        ASSERT_TRUE(store.Save("big.list", bigList));
        for (int i = 0; i < kKeys; ++i)
            ASSERT_TRUE(store.Save("Gun_IsUnlock" + std::to_string(i), i % 3 == 0));
    }
    SaveStore store(folder);
    EXPECT_EQ(store.Load<std::string>("big"), big);
    EXPECT_EQ(store.Load<std::vector<std::string>>("big.list"), bigList);
    EXPECT_EQ(store.Keys().size(), kKeys + 2u);
    // Samples every 97th key. The default is the negation of the stored value, so both true and
    // false entries prove that they were found.
    for (int i = 0; i < kKeys; i += 97)
        EXPECT_EQ(store.Load<bool>("Gun_IsUnlock" + std::to_string(i), i % 3 != 0), i % 3 == 0);
}

TEST_F(SaveStoreTest, UnreadableStoredValuesReadAsTheDefaultWithAWarning) {
    { SaveStore store(folder); }
    // The store opened and closed just above has created the file and its table, which WriteRow
    // relies on.
    const fs::path file = folder / SaveStore::kFileName;
    // The row claims to be an int but holds 2 to the power 40, which does not fit in 32 bits; it
    // must be refused rather than cut down to its low bits.
    WriteRow(file, "int.too.big", "int",
             [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, std::int64_t{1} << 40); });
    // The type name is right here and only the storage class is wrong: the text "12" must not be
    // converted to the number 12.
    WriteRow(file, "int.as.text", "int",
             [](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, "12", 2, SQLITE_STATIC); });
    WriteRow(file, "list.truncated", "stringlist", [](sqlite3_stmt* s) {
        // Static storage keeps the array valid after the callback returns, which SQLITE_STATIC
        // requires because the statement runs later.
        static const unsigned char bytes[] = {2, 0, 0, 0, 5, 0, 0, 0, 'a'};
        sqlite3_bind_blob(s, 3, bytes, sizeof bytes, SQLITE_STATIC);
    });
    WriteRow(file, "list.huge.count", "stringlist", [](sqlite3_stmt* s) {
        static const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xFF};
        sqlite3_bind_blob(s, 3, bytes, sizeof bytes, SQLITE_STATIC);
    });
    WriteRow(file, "list.trailing", "stringlist", [](sqlite3_stmt* s) {
        static const unsigned char bytes[] = {0, 0, 0, 0, 1};
        sqlite3_bind_blob(s, 3, bytes, sizeof bytes, SQLITE_STATIC);
    });
    WriteRow(file, "unknown.type", "quaternion", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, 1); });
    SaveStore store(folder);
    LogCapture log;
    EXPECT_EQ(store.Load<std::int32_t>("int.too.big", -1), -1);
    EXPECT_EQ(store.Load<std::int32_t>("int.as.text", -1), -1);
    EXPECT_EQ(store.Load<std::vector<std::string>>("list.truncated", {"d"}), std::vector<std::string>{"d"});
    EXPECT_EQ(store.Load<std::vector<std::string>>("list.huge.count", {"d"}), std::vector<std::string>{"d"});
    EXPECT_EQ(store.Load<std::vector<std::string>>("list.trailing", {"d"}), std::vector<std::string>{"d"});
    EXPECT_EQ(store.Load<std::int32_t>("unknown.type", -1), -1);
    // Each of the six reads warns exactly once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

// Each round plants a damaged value under the same key, reads it with LoadOrKeepAside and then
// saves a good value in its place. Between those steps the damaged row must have moved to a
// numbered key with its type and bytes intact. Two rounds are needed to show that the second copy
// takes the next number instead of overwriting the first.
TEST_F(SaveStoreTest, AValueThatCannotBeReadIsKeptAsideUnderTheFirstFreeNumberBeforeItIsReplaced) {
    const fs::path file = folder / SaveStore::kFileName;
    const std::string key = "Gun_Skin_Key_Namep9";
    // The length is given because the text contains zero bytes. The literal is split before the
    // "a" since a hex escape takes every hex digit that follows, and "a" is one.
    const std::string truncated(
        "\x02\x00\x00\x00\x05\x00\x00\x00"
        "a",
        9);
    // One kind of damage: how to plant it, the row expected in the kept copy, and the middle part
    // of the warning it must cause.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::pair<std::string, std::string> row;  // what the kept copy must hold
        const char* says;
    };
    const Case cases[] = {
        {"another kind",
         [&] { WriteRow(file, key, "int", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, 7); }); },
         {"int", "7"},
         "holds a int value, not a stringlist"},
        {"bytes that are no list",
         [&] {
             WriteRow(file, key, "stringlist", [&](sqlite3_stmt* s) {
                 // The bytes are bound without a copy; truncated outlives the statement, so that
                 // holds.
                 sqlite3_bind_blob(s, 3, truncated.data(), static_cast<int>(truncated.size()), SQLITE_STATIC);
             });
         },
         {"stringlist", truncated},
         "holds an unreadable stringlist value"},
    };
    { SaveStore created(folder); }
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs while no store is open on the file. In the second round it replaces the readable
        // list that the first round saved.
        c.spoil();
        SaveStore store(folder);
        LogCapture log;
        EXPECT_EQ(store.LoadOrKeepAside<std::vector<std::string>>(key, {"default"}),
                  std::vector<std::string>{"default"});
        // The counter rises with each round, so the copies are expected under ".damaged-1" and
        // then ".damaged-2".
        const std::string kept = key + ".damaged-" + std::to_string(++n);
        EXPECT_TRUE(log.Contains(
            LogLevel::Warning,
            "SaveStore: \"" + key + "\" " + c.says + "; kept it as \"" + kept + "\" and using the default"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // The value was moved and not copied, so the key reads as absent until the next Save.
        EXPECT_FALSE(store.HasKey(key));
        ASSERT_TRUE(store.Save(key, std::vector<std::string>{"new"}));
        // Closed before the row is read directly and before the next round writes to the file.
        store.Close();
        EXPECT_EQ(ReadRow(file, kept), c.row) << "the first damage is kept whole, and the second beside it";
    }
    // Checked again after the second round, when a reused number would have overwritten it.
    EXPECT_EQ(ReadRow(file, key + ".damaged-1"), cases[0].row);
    // A readable value and an absent key are read as Load reads them, and nothing is kept aside.
    SaveStore store(folder);
    LogCapture log;
    EXPECT_EQ(store.LoadOrKeepAside<std::vector<std::string>>(key), std::vector<std::string>{"new"});
    EXPECT_EQ(store.LoadOrKeepAside<std::vector<std::string>>("absent", {"d"}),
              std::vector<std::string>{"d"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // The key itself and its two kept copies; reading the absent key has added nothing.
    EXPECT_EQ(store.Keys().size(), 3u);
}

TEST_F(SaveStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    // The folder has to be made by hand, because the bad file must be there before the first store
    // opens.
    fs::create_directories(folder);
    const std::string garbage(10000, '\x5a');
    { std::ofstream(folder / SaveStore::kFileName, std::ios::binary) << garbage; }
    LogCapture log;
    SaveStore store(folder);
    // Damage must not stop the store from working: the old file is moved to a numbered name and a
    // new, empty one takes its place.
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "save_store.db.damaged-1"));
    // The moved file must hold the original contents in full, so nothing of it is lost for a later
    // rescue.
    EXPECT_EQ(ReadFile(folder / "save_store.db.damaged-1"), garbage);
    EXPECT_TRUE(store.Save("after", true));
    EXPECT_TRUE(store.Load<bool>("after", false));
}

TEST_F(SaveStoreTest, AFileOfANewerVersionIsLeftAlone) {
    {
        SaveStore store(folder);
        ASSERT_TRUE(store.Save("k", true));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / SaveStore::kFileName).c_str(), &db), SQLITE_OK);
    // Raises the version recorded in the file to 2 without touching its data, so the number alone
    // has to make the store refuse it.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SaveStore store(folder);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "newer version"));
    // A newer file is not a damaged one: it must stay under its own name, where a program that
    // understands it can still open it.
    EXPECT_FALSE(fs::exists(folder / "save_store.db.damaged-1"));
}

TEST_F(SaveStoreTest, AClosedStoreFailsLoudlyAndReadsDefaults) {
    // Built without a folder, so it is never opened.
    SaveStore store;
    LogCapture log;
    EXPECT_FALSE(store.Save("k", true));
    EXPECT_FALSE(store.DeleteKey("k"));
    EXPECT_FALSE(store.SaveImage("k.png", std::vector<std::uint8_t>{1}));
    // One error for each of the three refused changes. The reads come after this count, so it says
    // nothing about what they log.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(store.Load<bool>("k", true));
    EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(SaveStoreTest, SharedFollowsTheDataPath) {
    // The path is shared by the whole process, so it is restored at the end.
    const std::string previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath((temp.Path() / "one").string());
    SaveStore& shared = SaveStore::Shared();
    ASSERT_TRUE(shared.Save("where", "one"));
    engine::Application::SetPersistentDataPath((temp.Path() / "two").string());
    // The same object must serve the new folder, and the key saved under the first path must not
    // show through.
    EXPECT_EQ(&SaveStore::Shared(), &shared);
    EXPECT_FALSE(SaveStore::Shared().HasKey("where"));
    ASSERT_TRUE(SaveStore::Shared().Save("where", "two"));
    engine::Application::SetPersistentDataPath((temp.Path() / "one").string());
    // Going back to the first folder finds its own value, untouched by the save made under the
    // second.
    EXPECT_EQ(SaveStore::Shared().Load<std::string>("where"), "one");
    // Closed before the old path returns, so the shared store does not keep a file of this test's
    // folder open.
    SaveStore::Shared().Close();
    engine::Application::SetPersistentDataPath(previous);
}

// Pictures.

TEST_F(SaveStoreTest, PicturesRoundTripAsTheirBytes) {
    SaveStore store(folder);
    std::vector<std::uint8_t> png(1024 * 1024);
    // The factor 31 is odd, so all 256 byte values occur, zero included: i = 0 gives 7, i = 8
    // gives 255, and i = 9 wraps to 30.
    for (std::size_t i = 0; i < png.size(); ++i) png[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::string key = "Pistol_capture_638400000000000000_17.png";
    EXPECT_FALSE(store.HasImage(key));
    EXPECT_FALSE(store.LoadImage(key));
    ASSERT_TRUE(store.SaveImage(key, png));
    // This key has only plain characters, so its file name is the key itself.
    EXPECT_EQ(store.ImagePath(key), folder / "pictures" / key);
    EXPECT_EQ(store.LoadImage(key), png);
    const std::vector<std::uint8_t> smaller{0x89, 'P', 'N', 'G'};
    // Replaces a megabyte with four bytes; had the old file been overwritten in place, its tail
    // would show in the next read.
    ASSERT_TRUE(store.SaveImage(key, smaller));
    EXPECT_EQ(store.LoadImage(key), smaller);
    ASSERT_TRUE(store.SaveImage("empty.png", {}));
    // A picture of zero bytes is present and empty, which must stay distinct from the empty
    // optional of a missing one.
    EXPECT_EQ(store.LoadImage("empty.png"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(store.DeleteImage(key));
    EXPECT_FALSE(store.HasImage(key));
    // Nothing is left of the temporary files.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "pictures"))
        names.push_back(entry.path().filename());
    // The deleted picture is gone and the empty one is left, with nothing else from the four
    // writes and deletions.
    EXPECT_EQ(names, std::vector<std::string>{"empty.png"});
}

TEST_F(SaveStoreTest, APictureLargerThanAnyTheGameKeepsIsNeitherReadNorWritten) {
    // The largest picture the game keeps is half the largest screen; its file is bounded by what the
    // encoder writes for it, far below what the decoder would take.
    const std::size_t bound = SaveStore::MaxPictureBytes();
    EXPECT_EQ(bound, engine::MaxPngBytes(engine::Screen::kMaxSide / 2, engine::Screen::kMaxSide / 2));
    SaveStore store(folder);
    const std::string key = "Pistol_capture_638400000000000000_17.png";
    const fs::path path = store.ImagePath(key);
    fs::create_directories(path.parent_path());
    // Sparse files: their size costs no disk.
    { std::ofstream(path, std::ios::binary); }
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(path, bound + 1);
    {
        LogCapture log;
        EXPECT_FALSE(store.LoadImage(key));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "SaveStore: the picture \"" + key + "\" is not loaded: " + path.string() +
                                     " is larger than the " + std::to_string(bound) + " bytes"));
    }
    // Exactly at the limit, so the bound itself is still allowed.
    fs::resize_file(path, bound);
    const auto largest = store.LoadImage(key);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), bound);

    fs::remove(path);
    LogCapture log;
    // The limit holds for writing as well, so the store never creates a picture that it would
    // later refuse to load.
    EXPECT_FALSE(store.SaveImage(key, std::vector<std::uint8_t>(bound + 1)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than the " + std::to_string(bound)));
    // The refusal must come without leaving a file under the picture's name.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveStoreTest, PictureKeysNeverLeaveThePictureFolder) {
    SaveStore store(folder);
    ASSERT_TRUE(store.Save("IsRated", true));
    std::vector<std::string> saved;
    for (const auto& key : HostileKeys()) {
        // Each picture holds the bytes of its own key, so two keys that landed in one file would
        // show up as wrong contents.
        const std::vector<std::uint8_t> bytes(key.begin(), key.end());
        // Among these keys only the empty one and the one of 2000 bytes get no file name; the
        // others stay under 255 characters even with every byte escaped.
        if (key.empty() || key.size() > 255) {
            LogCapture log;
            EXPECT_FALSE(store.SaveImage(key, bytes));
            // An empty path is the answer for a key that cannot name a file, so callers have to
            // check for it.
            EXPECT_TRUE(store.ImagePath(key).empty());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot name a file"));
            continue;
        }
        ASSERT_TRUE(store.SaveImage(key, bytes)) << key;
        // Compares the parent folder, which would differ if a separator or a climb in the key had
        // taken effect.
        EXPECT_EQ(store.ImagePath(key).parent_path(), folder / "pictures") << key;
        saved.push_back(key);
    }
    for (const auto& key : saved)
        EXPECT_EQ(store.LoadImage(key), std::vector<std::uint8_t>(key.begin(), key.end())) << key;
    // Nothing was written beside the data folder or beside the database, and the database is unharmed.
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(temp.Path())) top.push_back(entry.path().filename());
    // Anything a climbing key had written one or two levels above the pictures would appear beside
    // "data" or beside the database.
    EXPECT_EQ(top, std::vector<std::string>{"data"});
    std::size_t pictures = 0;
    // Sorts everything under the data folder into pictures and the rest. The rest may only be the
    // picture folder and names starting with that of the database, which leaves room for the side
    // files SQLite keeps next to it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (entry.path().parent_path() == folder / "pictures")
            ++pictures;
        else
            EXPECT_TRUE(name == "pictures" || name.starts_with("save_store.db")) << entry.path();
    }
    // One file for each saved key, so no two keys share a name, and the key "save_store.db" became
    // a picture rather than touching the database.
    EXPECT_EQ(pictures, saved.size());
    EXPECT_TRUE(store.Load<bool>("IsRated", false));
    store.Close();
    // Read again from a new instance, so the answer comes from the file and not from anything the
    // first store held.
    EXPECT_TRUE(SaveStore(folder).Load<bool>("IsRated", false));
}

TEST_F(SaveStoreTest, OpeningClearsWhatInterruptedPictureWritesLeft) {
    // Sets up the leftovers before the store opens, since opening is what clears them.
    fs::create_directories(folder / "pictures");
    { std::ofstream(folder / "pictures" / ".tmp-999-0") << "half a picture"; }
    { std::ofstream(folder / "pictures" / "kept.png") << "a picture"; }
    SaveStore store(folder);
    // PictureFileName escapes a leading dot, so no picture's own name can look like a temporary
    // one, and clearing them cannot take a real picture.
    EXPECT_FALSE(fs::exists(folder / "pictures" / ".tmp-999-0"));
    EXPECT_TRUE(store.HasImage("kept.png"));
}
