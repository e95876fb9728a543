#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteDatabase.h"

// Pieces the two stores share: their table, the statements over it, and how their database files are
// opened.
namespace engine::store_detail {

// Both stores keep one table: key, type name, value.
inline constexpr int kSchemaVersion = 1;

inline constexpr const char* kSelectEntry = "SELECT type, value FROM entries WHERE key = ?1";
inline constexpr const char* kEntryExists = "SELECT 1 FROM entries WHERE key = ?1";
inline constexpr const char* kUpsertEntry =
    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kDeleteEntry = "DELETE FROM entries WHERE key = ?1";
inline constexpr const char* kRenameEntry = "UPDATE entries SET key = ?2 WHERE key = ?1";

// Keys in log lines: quoted, and cut short so a pathological key cannot flood the log.
inline std::string Quoted(std::string_view key) {
    constexpr std::size_t kShown = 80;
    return "\"" + std::string(key.substr(0, kShown)) + (key.size() > kShown ? "...\"" : "\"");
}

// Opens a store's database read-write in WAL mode with full sync, checks its integrity (quickly) and
// creates its table. A file that is not a readable database, or fails the check, is moved aside (kept for
// inspection, numbered) and an empty store started in its place; an empty file is taken as a new store,
// with a warning. A store file that is not a regular file (a symbolic link, a folder, a FIFO) is not
// damage but an error, and it is left alone. Logs under storeName and returns false when the store
// cannot be opened.
bool OpenStoreDatabase(sqlite::Database& db, const std::filesystem::path& file, std::string_view storeName);

// Called when an operation failed with rc (its message in problem): when rc says the file is damaged,
// closes db, keeps the file aside as OpenStoreDatabase does and opens an empty store in its place, so a
// store found damaged while in use does not stay broken for good. True when db is open on a fresh store
// (the caller may try its operation again); false, with db as it was, for any other failure, and with db
// closed when the damaged file could not be replaced.
bool ReplaceDamagedStore(sqlite::Database& db, const std::filesystem::path& file, std::string_view storeName,
                         int rc, std::string_view problem);

// Opens a store's file for reading only (inspection); never creates or changes anything.
// False with a message when the file is missing, not a database or not a store.
bool OpenStoreReadOnly(sqlite::Database& db, const std::filesystem::path& file, std::string& error);

}  // namespace engine::store_detail
