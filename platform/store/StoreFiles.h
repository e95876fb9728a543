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

}  // namespace engine::store_detail
