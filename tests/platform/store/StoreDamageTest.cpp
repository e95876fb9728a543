// Stores whose file is damaged inside a page: found when the store opens, or on the first read that
// meets the damage; either way the file is kept aside, a fresh store starts, and nothing else in the
// data folder is touched.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::SaveStore;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPage = 4096;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Either store, behind one face, so every case runs on both.
struct StoreKind {
    const char* name;
    std::string_view fileName;
    std::function<void(const fs::path&)> fill;  // 300 keys of 100 bytes each
    // Opens the folder's store and returns a way to read and write one text.
    struct Open {
        std::function<bool()> isOpen;
        std::function<std::string(const std::string&)> get;
        std::function<bool(const std::string&, const std::string&)> set;
    };
    std::function<Open(const fs::path&, std::shared_ptr<void>&)> open;
};

std::vector<StoreKind> Kinds() {
    return {
        {"save store", SaveStore::kFileName,
         [](const fs::path& folder) {
             SaveStore store(folder);
             for (int i = 0; i < 300; ++i) store.Save("key" + std::to_string(i), std::string(100, 'v'));
         },
         [](const fs::path& folder, std::shared_ptr<void>& keep) {
             auto store = std::make_shared<SaveStore>(folder);
             keep = store;
             return StoreKind::Open{
                 [store] { return store->IsOpen(); },
                 [store](const std::string& key) { return store->Load<std::string>(key, "?"); },
                 [store](const std::string& key, const std::string& value) {
                     return store->Save(key, value);
                 }};
         }},
        {"preference store", PreferenceStore::kFileName,
         [](const fs::path& folder) {
             PreferenceStore store(folder);
             for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             store.Save();
         },
         [](const fs::path& folder, std::shared_ptr<void>& keep) {
             auto store = std::make_shared<PreferenceStore>(folder);
             keep = store;
             return StoreKind::Open{[store] { return store->IsOpen(); },
                                    [store](const std::string& key) { return store->GetString(key, "?"); },
                                    [store](const std::string& key, const std::string& value) {
                                        store->SetString(key, value);
                                        return store->Save();
                                    }};
         }},
    };
}

struct Damage {
    const char* name;
    std::size_t offset;
    std::string bytes;
};

// Damage the quick check finds when the store opens.
std::vector<Damage> Damages() {
    return {
        {"inside a data page", 2 * kPage + 100, std::string(16, '\xff')},
        {"in the header's page layout", 20, std::string(1, '\x20')},
    };
}

class StoreDamageTest : public ::testing::Test {
  protected:
    TempFolder temp;
    fs::path folder = temp.Path() / "data";

    // The other files of the data folder, as they were: none of them may change.
    std::map<std::string, std::string> Others(std::string_view damaged) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() &&
                !entry.path().filename().string().starts_with(std::string(damaged)))
                files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
};

}  // namespace

TEST_F(StoreDamageTest, DamageFoundOnOpeningKeepsTheFileAsideAndStartsAFreshStore) {
    for (const StoreKind& kind : Kinds()) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + damage.name);
            fs::remove_all(folder);
            fs::create_directories(folder);
            // Both stores and a player file live in the folder; only the damaged one may change.
            for (const StoreKind& other : Kinds()) other.fill(folder);
            std::ofstream(folder / "player.vostrel", std::ios::binary) << "player";
            const fs::path file = folder / kind.fileName;
            Overwrite(file, damage.offset, damage.bytes);
            const std::string damagedBytes = ReadFile(file);
            const auto others = Others(kind.fileName);

            LogCapture log;
            std::shared_ptr<void> keep;
            const auto store = kind.open(folder, keep);
            ASSERT_TRUE(store.isOpen());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "integrity check failed")) << damage.name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(kind.fileName) + ".damaged-1"));
            EXPECT_EQ(ReadFile(folder / (std::string(kind.fileName) + ".damaged-1")), damagedBytes);
            EXPECT_EQ(store.get("key1"), "?") << "a fresh store holds nothing";
            EXPECT_TRUE(store.set("after", "fine"));
            EXPECT_EQ(store.get("after"), "fine");
            keep.reset();
            EXPECT_EQ(Others(kind.fileName), others);
        }
    }
}

// Damage the quick check cannot see (it does not compare the key index with the table) is found by the
// first read that meets it, and the store is replaced then.
TEST_F(StoreDamageTest, DamageFoundByAReadReplacesTheStoreThen) {
    for (const StoreKind& kind : Kinds()) {
        for (const bool writeFirst : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (writeFirst ? ", a write first" : ", a read first"));
            fs::remove_all(folder);
            {
                std::shared_ptr<void> keep;
                const auto store = kind.open(folder, keep);
                // The first row, so its row number is 1.
                ASSERT_TRUE(store.set("a.damaged", "lost"));
                for (int i = 0; i < 24; ++i) ASSERT_TRUE(store.set("z" + std::to_string(i), "kept"));
            }
            // The key index's entry for the first row: the key as a 9-byte text (type 0x1f) and the row
            // number 1 as the constant type 9. Type 8 makes it row 0, which does not exist.
            const fs::path file = folder / kind.fileName;
            const std::string entry =
                "\x1f\x09"
                "a.damaged";
            const std::size_t at = ReadFile(file).find(entry);
            ASSERT_NE(at, std::string::npos);
            Overwrite(file, at + 1, "\x08");

            LogCapture log;
            std::shared_ptr<void> keep;
            const auto store = kind.open(folder, keep);
            ASSERT_TRUE(store.isOpen());
            EXPECT_FALSE(log.Contains(LogLevel::Warning, "damaged-1")) << "the check at opening passes";
            EXPECT_EQ(store.get("z1"), "kept");
            // A write that meets the damage goes into the fresh store.
            if (writeFirst) EXPECT_TRUE(store.set("a.damaged", "new"));
            EXPECT_EQ(store.get("a.damaged"), writeFirst ? "new" : "?");
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(kind.fileName) + ".damaged-1"));
            EXPECT_TRUE(fs::exists(folder / (std::string(kind.fileName) + ".damaged-1")));
            EXPECT_EQ(store.get("z1"), "?") << "a fresh store holds nothing";
            EXPECT_TRUE(store.set("after", "fine"));
            EXPECT_EQ(store.get("after"), "fine");
            keep.reset();
            // And the next run opens the fresh store without a word.
            LogCapture next;
            const auto again = kind.open(folder, keep);
            EXPECT_EQ(again.get("after"), "fine");
            EXPECT_FALSE(next.Contains(LogLevel::Warning, "damaged"));
        }
    }
}

// A store's file that is not a regular file is not damage to keep aside but an error: the store does not
// open, says why, and leaves it as it is. Through a link in the file's place SQLite would create the file
// the link names, outside the data folder, and on a FIFO it would wait for ever.
TEST_F(StoreDamageTest, AStoreFileThatIsNotARegularFileIsAnErrorAndIsLeftAlone) {
    const fs::path outside = temp.Path() / "outside";
    struct Case {
        const char* what;
        std::string suffix;  // of the store's file name: the database itself or its journal
        std::function<void(const StoreKind&, const fs::path&)> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"a dangling link", "",
         [&](const StoreKind&, const fs::path& at) { fs::create_symlink(outside / "target.db", at); },
         fs::file_type::symlink},
        {"a link to a store elsewhere", "",
         [&](const StoreKind& kind, const fs::path& at) {
             kind.fill(outside);
             fs::create_symlink(outside / kind.fileName, at);
         },
         fs::file_type::symlink},
        {"a FIFO", "", [](const StoreKind&, const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a folder", "", [](const StoreKind&, const fs::path& at) { fs::create_directory(at); },
         fs::file_type::directory},
        {"a dangling link for its journal", "-wal",
         [&](const StoreKind&, const fs::path& at) { fs::create_symlink(outside / "target.db-wal", at); },
         fs::file_type::symlink},
    };
    for (const StoreKind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            fs::remove_all(folder);
            fs::remove_all(outside);
            fs::create_directories(folder);
            fs::create_directories(outside);
            const fs::path at = folder / (std::string(kind.fileName) + c.suffix);
            c.make(kind, at);
            std::set<std::string> outsideBefore;
            for (const auto& entry : fs::directory_iterator(outside))
                outsideBefore.insert(entry.path().string());

            LogCapture log;
            FinishesWithin(std::chrono::seconds(10), std::string("opening a store over ") + c.what, [&] {
                std::shared_ptr<void> keep;
                EXPECT_FALSE(kind.open(folder, keep).isOpen());
            });
            EXPECT_TRUE(log.Contains(LogLevel::Error, "could not open " + (folder / kind.fileName).string()));
            EXPECT_TRUE(log.Contains(LogLevel::Error, at.string() + " is "));
            EXPECT_EQ(fs::symlink_status(at).type(), c.type) << "left as it was";
            EXPECT_FALSE(fs::exists(folder / (std::string(kind.fileName) + ".damaged-1"))) << "not damage";
            std::set<std::string> outsideAfter;
            for (const auto& entry : fs::directory_iterator(outside))
                outsideAfter.insert(entry.path().string());
            EXPECT_EQ(outsideAfter, outsideBefore) << "nothing was created outside the data folder";
        }
    }
}

// Links above the store's file are the user's to make: a data folder reached through one works as any.
TEST_F(StoreDamageTest, AStoreInAFolderReachedThroughALinkOpens) {
    fs::create_directories(folder);
    const fs::path linked = temp.Path() / "linked";
    fs::create_directory_symlink(folder, linked);
    for (const StoreKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        std::shared_ptr<void> keep;
        {
            const auto store = kind.open(linked, keep);
            ASSERT_TRUE(store.isOpen());
            EXPECT_TRUE(store.set("k", "kept"));
        }
        keep.reset();
        EXPECT_TRUE(fs::is_regular_file(folder / kind.fileName));
        EXPECT_EQ(kind.open(linked, keep).get("k"), "kept");
    }
}

// A store file of no bytes (a kill right after it was created) holds nothing to keep: it is taken as a
// new store, and the log says so.
TEST_F(StoreDamageTest, AnEmptyStoreFileIsTakenAsANewStoreWithAWarning) {
    for (const StoreKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / kind.fileName, std::ios::binary).flush();
        ASSERT_EQ(fs::file_size(folder / kind.fileName), 0u);
        LogCapture log;
        std::shared_ptr<void> keep;
        const auto store = kind.open(folder, keep);
        ASSERT_TRUE(store.isOpen());
        EXPECT_TRUE(log.Contains(
            LogLevel::Warning, (folder / kind.fileName).string() + " is empty; it is taken as a new store"));
        EXPECT_TRUE(store.set("k", "v"));
        EXPECT_EQ(store.get("k"), "v");
        keep.reset();
        LogCapture next;
        EXPECT_EQ(kind.open(folder, keep).get("k"), "v");
        EXPECT_FALSE(next.Contains(LogLevel::Warning, "is empty")) << "said once, for the empty file only";
    }
}
