/*
 * Exercises a preference store whose changes are visible at once in the instance that made them
 * but reach the file only on Save or on closing. Most tests therefore look through two instances
 * on one folder: the one that changed something, and a second one that shows what is committed.
 * Log captures check that a read of the wrong type warns while a read of an absent key stays
 * silent. The last test goes through the shared instance, which depends on the process-wide data
 * path and so has to put that path back.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HostileKeys.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/store/StoreInspector.h"
#include "tests/support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Plain == is not enough here: NaN never equals itself, and -0 equals 0 although the sign has to
// survive storage.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::signbit(a) == std::signbit(b) && a == b;
}

// Builds a repeatable text that ends in two '=' signs. The multiplier is odd, so it shares no
// factor with 64 and the whole alphabet is used before the pattern repeats: i = 0 gives 'A', i = 1
// gives index 47, 'v'.
std::string Base64Like(std::size_t size) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size, '=');
    // Written as i + 2 < size because size - 2 would wrap around for sizes below 2.
    for (std::size_t i = 0; i + 2 < size; ++i) text[i] = kAlphabet[(i * 7919) % 64];
    return text;
}

// One set of edge-case values, written by SetAll and verified by CheckAll. Both must build the
// keys in the same way; the "int." and "float." prefixes keep the two entries named "max" apart.
struct Values {
    std::vector<std::pair<std::string, std::string>> texts{
        {"empty", ""},
        {"notifications", "False"},
        {"unicode", "\xe6\x97\xa5\xe6\x9c\xac"},
        {"nul", "a\0b"s},
        {"Body_painting_key", Base64Like(4 * 1024 * 1024)}};
    std::vector<std::pair<std::string, std::int32_t>> ints{{"zero", 0},
                                                           {"min", std::numeric_limits<std::int32_t>::min()},
                                                           {"max", std::numeric_limits<std::int32_t>::max()}};
    std::vector<std::pair<std::string, float>> floats{{"tenth", 0.1f},
                                                      {"negative.zero", -0.0f},
                                                      {"nan", std::numeric_limits<float>::quiet_NaN()},
                                                      {"infinity", std::numeric_limits<float>::infinity()},
                                                      {"denormal", std::numeric_limits<float>::denorm_min()},
                                                      {"max", std::numeric_limits<float>::max()}};

    void SetAll(PreferenceStore& store) const {
        for (const auto& [key, value] : texts) store.SetString(key, value);
        for (const auto& [key, value] : ints) store.SetInt("int." + key, value);
        for (const auto& [key, value] : floats) store.SetFloat("float." + key, value);
    }
    void CheckAll(const PreferenceStore& store) const {
        for (const auto& [key, value] : texts) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetString(key, "default"), value) << key;
        }
        // The default differs from the expected value in its lowest bit, so a read that falls back
        // to it fails the check.
        for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt("int." + key, value ^ 1), value) << key;
        for (const auto& [key, value] : floats)
            EXPECT_TRUE(SameFloat(store.GetFloat("float." + key, 12.5f), value)) << key;
    }
};

// The folder is computed from temp, so temp has to be declared first. Each test gets its own path,
// and the store is given a "data" folder that nothing here has created.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    TempFolder temp;
    fs::path folder = temp.Path() / "data";
};

}  // namespace

TEST_F(PreferenceStoreTest, ValuesAreVisibleAtOnceAndDurableAfterSave) {
    const Values values;
    PreferenceStore store(folder);
    ASSERT_TRUE(store.IsOpen());
    values.SetAll(store);
    values.CheckAll(store);  // before any Save
    EXPECT_TRUE(store.HasUnsavedChanges());

    PreferenceStore other(folder);  // another connection sees only what is committed
    EXPECT_FALSE(other.HasKey("notifications"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    values.CheckAll(store);
    // The second connection was opened before the save and still has to see it without being
    // reopened.
    values.CheckAll(other);
    other.Close();
    store.Close();
    // The temporary store lives until CheckAll returns, so this reads purely from the file.
    values.CheckAll(PreferenceStore(folder));
}

TEST_F(PreferenceStoreTest, ClosingSavesWhatIsPending) {
    {
        // No Save is called: leaving the block destroys the store, and that alone has to write
        // both values.
        PreferenceStore store(folder);
        store.SetString("notifications", "false");
        store.SetInt("count", 3);
    }
    PreferenceStore store(folder);
    EXPECT_EQ(store.GetString("notifications"), "false");
    EXPECT_EQ(store.GetInt("count"), 3);
}

TEST_F(PreferenceStoreTest, AnotherTypeReadsAsTheDefaultWithAWarning) {
    PreferenceStore store(folder);
    store.SetString("text", "1");
    store.SetInt("int", 1);
    store.SetFloat("float", 1.0f);
    // Once while pending, once from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "pending" : "saved");
        LogCapture log;
        EXPECT_EQ(store.GetInt("text", -1), -1);
        EXPECT_EQ(store.GetFloat("text", -1), -1);
        EXPECT_EQ(store.GetString("int", "d"), "d");
        EXPECT_EQ(store.GetFloat("int", -1), -1);
        EXPECT_EQ(store.GetString("float", "d"), "d");
        EXPECT_EQ(store.GetInt("float", -1), -1);
        // One warning for each of the six mismatched reads above; the matching reads come after
        // this count.
        EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"text\" holds a string value, not a int"));
        EXPECT_EQ(store.GetString("text"), "1");
        EXPECT_EQ(store.GetInt("int"), 1);
        EXPECT_EQ(store.GetFloat("float"), 1.0f);
        // Saving at the end of the first pass is what makes the second pass read from the file.
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    EXPECT_EQ(store.GetString("absent", "d"), "d");
    EXPECT_EQ(store.GetInt("absent", 4), 4);
    EXPECT_EQ(store.GetFloat("absent", 0.5f), 0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, DeletionsHideAtOnceAndLastAfterSave) {
    PreferenceStore store(folder);
    store.SetString("gone", "x");
    store.SetString("kept", "y");
    ASSERT_TRUE(store.Save());
    store.DeleteKey("gone");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("gone", "d"), "d");
    EXPECT_TRUE(PreferenceStore(folder).HasKey("gone"));  // not on disk until Save
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferenceStore(folder).HasKey("gone"));
    EXPECT_EQ(PreferenceStore(folder).GetString("kept"), "y");
    // Setting a deleted key again must cancel the deletion, even though that deletion has already
    // been saved.
    store.SetString("gone", "back");
    EXPECT_EQ(store.GetString("gone"), "back");
}

TEST_F(PreferenceStoreTest, DeleteAllKeepsOnlyWhatIsSetAfterIt) {
    PreferenceStore store(folder);
    store.SetString("old1", "x");
    store.SetInt("old2", 2);
    ASSERT_TRUE(store.Save());
    // Three states meet here: saved keys, a key still pending when DeleteAll runs, and one set
    // after it. Only the last may survive, so the order of the calls matters.
    store.SetString("pending", "lost too");
    store.DeleteAll();
    store.SetInt("new", 5);
    EXPECT_FALSE(store.HasKey("old1"));
    EXPECT_EQ(store.GetInt("old2", -1), -1);
    EXPECT_FALSE(store.HasKey("pending"));
    EXPECT_EQ(store.GetInt("new"), 5);
    // Like a single deletion, DeleteAll leaves the file untouched until Save.
    EXPECT_TRUE(PreferenceStore(folder).HasKey("old1"));
    ASSERT_TRUE(store.Save());
    store.Close();
    PreferenceStore reopened(folder);
    EXPECT_FALSE(reopened.HasKey("old1"));
    EXPECT_FALSE(reopened.HasKey("old2"));
    EXPECT_EQ(reopened.GetInt("new"), 5);
}

TEST_F(PreferenceStoreTest, HostileKeysAreJustKeys) {
    const auto keys = HostileKeys();
    {
        PreferenceStore store(folder);
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], "value " + std::to_string(i));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.GetString(keys[i]), "value " + std::to_string(i)) << i;
    store.DeleteKey("'; DROP TABLE entries; --");
    ASSERT_TRUE(store.Save());
    // Counting the rows in the file shows that exactly one entry went and that the text of the key
    // did not act on the table.
    EXPECT_EQ(engine::InspectPreferenceStore(folder).json->at("entries").size(), keys.size() - 1);
}

TEST_F(PreferenceStoreTest, ThousandsOfKeysInOneSave) {
    constexpr int kKeys = 5000;
    {
        PreferenceStore store(folder);
        for (int i = 0; i < kKeys; ++i)
            store.SetString("part" + std::to_string(i) + "skin", Base64Like(100 + i % 50));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder);
    // Samples every 101st key, 50 in all; the entry count below covers the rest.
    for (int i = 0; i < kKeys; i += 101)
        EXPECT_EQ(store.GetString("part" + std::to_string(i) + "skin"), Base64Like(100 + i % 50));
    EXPECT_EQ(engine::InspectPreferenceStore(folder).json->at("entries").size(),
              static_cast<std::size_t>(kKeys));
}

TEST_F(PreferenceStoreTest, ChangesMadeBeforeOpeningGoToTheOpenedFile) {
    PreferenceStore store;
    store.SetInt("early", 1);
    EXPECT_EQ(store.GetInt("early"), 1);
    {
        LogCapture log;
        // The failed save must keep the pending change, because the Save after Open still has to
        // write it.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not open"));
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Open(folder));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder).GetInt("early"), 1);
}

TEST_F(PreferenceStoreTest, SharedFollowsTheDataPathAndSavesOnTheWayOut) {
    // The data path is global to the process, so it is remembered here and restored at the end for
    // the tests that follow.
    const std::string previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath((temp.Path() / "one").string());
    PreferenceStore& shared = PreferenceStore::Shared();
    shared.SetString("notifications", "false");  // not saved by the caller
    engine::Application::SetPersistentDataPath((temp.Path() / "two").string());
    // The object stays the same while its contents follow the path, so references held by callers
    // remain usable across a change of folder.
    EXPECT_EQ(&PreferenceStore::Shared(), &shared);
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("notifications"));
    // The value set under the first path must have been written there, and not carried over to the
    // second.
    EXPECT_EQ(PreferenceStore(temp.Path() / "one").GetString("notifications"), "false");
    PreferenceStore::Shared().Close();
    engine::Application::SetPersistentDataPath(previous);
}
