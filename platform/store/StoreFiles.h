#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteDatabase.h"

// Pieces the two stores share: how their database files are opened and how picture files are written.
namespace engine::store_detail {

// Both stores keep one table: key, type name, value.
inline constexpr int kSchemaVersion = 1;

// Opens a store's database read-write in WAL mode with full sync and creates its table. A file that is
// not a readable database is moved aside (kept for inspection) and an empty store started in its place.
// Logs under storeName and returns false when the store cannot be opened.
bool OpenStoreDatabase(sqlite::Database& db, const std::filesystem::path& file, std::string_view storeName);

// Opens a store's file for reading only (inspection); never creates or changes anything.
// False with a message when the file is missing, not a database or not a store.
bool OpenStoreReadOnly(sqlite::Database& db, const std::filesystem::path& file, std::string& error);

// Temporary files of interrupted writes start with this; picture names never do.
inline constexpr std::string_view kTemporaryPrefix = ".tmp-";

// Replaces target with bytes so that a crash at any moment leaves either the old or the new file:
// temporary file in the same folder, write, fsync, rename, fsync of the folder.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string& error);

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file, std::string& error);

// Deletes what interrupted atomic writes left in folder.
void RemoveTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine::store_detail
