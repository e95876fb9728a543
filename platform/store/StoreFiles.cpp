#include "platform/store/StoreFiles.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"
#include "platform/files/Files.h"

namespace engine::store_detail {

namespace fs = std::filesystem;

namespace {

bool IsDamagedFile(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string WithSuffix(const fs::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

// The check's report names the pages and cells it could not read; its first finding is enough.
std::string FirstProblem(const std::string& verdict) {
    std::string_view text = verdict;
    if (text.starts_with("*** in database main ***\n")) text.remove_prefix(25);
    text = text.substr(0, text.find('\n'));
    return std::string(text.substr(0, 200));
}

// Returns the result code of the first failing step.
int Configure(sqlite::Database& db, std::string_view storeName, std::string& error) {
    const auto fail = [&](int rc) {
        error = db.ErrorMessage();
        return rc;
    };
    {
        auto query = db.Prepare("PRAGMA journal_mode = WAL");
        if (!query.Valid()) return fail(db.ExtendedErrorCode());
        const int rc = query.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        if (query.ColumnText(0) != "wal")
            Log::Warning(std::string(storeName) +
                         ": the file system refused WAL mode; using a rollback journal");
    }
    // FULL: a commit has reached the disk when it returns, not only the operating system.
    if (const int rc = db.Exec("PRAGMA synchronous = FULL"); rc != SQLITE_OK) return fail(rc);
    // A big value grows the WAL; give the space back after checkpoints.
    if (const int rc = db.Exec("PRAGMA journal_size_limit = 16777216"); rc != SQLITE_OK) return fail(rc);
    // Damage inside a page (or in the header's page layout) leaves the file opening as a database;
    // the quick check finds it before any value is read from it.
    {
        auto query = db.Prepare("PRAGMA quick_check(1)");
        if (!query.Valid()) return fail(db.ExtendedErrorCode());
        const int rc = query.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        if (const std::string verdict = query.ColumnText(0); verdict != "ok") {
            error = "the integrity check failed: " + FirstProblem(verdict);
            return SQLITE_CORRUPT;
        }
    }
    std::int64_t version = 0;
    {
        auto query = db.Prepare("PRAGMA user_version");
        const int rc = query.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        version = query.ColumnInt64(0);
    }
    if (version > kSchemaVersion) {
        error = "made by a newer version of the game (schema " + std::to_string(version) + ")";
        return SQLITE_ERROR;
    }
    if (version == kSchemaVersion) return SQLITE_OK;
    if (const int rc = db.Exec("BEGIN IMMEDIATE;"
                               "CREATE TABLE IF NOT EXISTS entries ("
                               "  key TEXT PRIMARY KEY NOT NULL,"
                               "  type TEXT NOT NULL,"
                               "  value);"
                               "PRAGMA user_version = 1;"
                               "COMMIT;");
        rc != SQLITE_OK) {
        const int failed = fail(rc);
        db.Exec("ROLLBACK");
        return failed;
    }
    return SQLITE_OK;
}

// Moves a damaged database (and its WAL) to the first free "<file>.damaged-N".
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
    const FileKeptAside kept = KeepDamagedFile(file.string());
    if (!kept) {
        error = kept.message;
        return std::nullopt;
    }
    std::error_code ec;
    if (fs::exists(WithSuffix(file, "-wal"), ec))
        fs::rename(WithSuffix(file, "-wal"), kept.keptAs + "-wal", ec);
    fs::remove(WithSuffix(file, "-shm"), ec);
    return fs::path(kept.keptAs);
}

// SQLite follows a symbolic link in place of a store and creates the file it names, wherever that is,
// and reading a FIFO or a device would wait for ever: every file of a store must be a regular file or
// absent. Such a thing is not damage to keep aside but an error to report, and it is left alone.
std::string RefusedStoreFiles(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"})
        if (std::string refused = RefusedTarget(WithSuffix(file, suffix)); !refused.empty()) return refused;
    return {};
}

}  // namespace

bool OpenStoreDatabase(sqlite::Database& db, const fs::path& file, std::string_view storeName) {
    const std::string name(storeName);
    if (const std::string refused = RefusedStoreFiles(file); !refused.empty()) {
        Log::Error(name + ": could not open " + file.string() + ": " + refused);
        return false;
    }
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
        Log::Warning(name + ": " + file.string() + " is empty; it is taken as a new store");
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        int rc = db.Open(file, sqlite::Database::Mode::ReadWrite, error);
        if (rc == SQLITE_OK) rc = Configure(db, storeName, error);
        if (rc == SQLITE_OK) return true;
        db.Close();
        if (attempt == 0 && IsDamagedFile(rc)) {
            std::string notKept;
            if (const auto kept = SetAside(file, notKept)) {
                Log::Warning(name + ": " + file.string() + " is not a readable database (" + error +
                             "); kept it as " + kept->string() + " and started an empty store");
                continue;
            }
            error += "; " + notKept;
        }
        Log::Error(name + ": could not open " + file.string() + ": " + error);
        return false;
    }
    return false;
}

bool ReplaceDamagedStore(sqlite::Database& db, const fs::path& file, std::string_view storeName, int rc,
                         std::string_view problem) {
    if (!IsDamagedFile(rc)) return false;
    const std::string name(storeName);
    db.Close();
    std::string notKept;
    const auto kept = SetAside(file, notKept);
    if (!kept) {
        Log::Error(name + ": " + file.string() + " is damaged (" + std::string(problem) +
                   ") and cannot be kept aside (" + notKept + "); the store is closed");
        return false;
    }
    Log::Warning(name + ": " + file.string() + " is damaged (" + std::string(problem) + "); kept it as " +
                 kept->string() + " and started an empty store");
    return OpenStoreDatabase(db, file, storeName);
}

bool OpenStoreReadOnly(sqlite::Database& db, const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no such file: " + file.string();
        return false;
    }
    if (db.Open(file, sqlite::Database::Mode::ReadOnly, error) != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + error;
        return false;
    }
    auto query = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
    const int rc = query.Step();
    if (rc != SQLITE_ROW) {
        error = file.string() + (rc == SQLITE_DONE ? std::string(": not a store (no entries table)")
                                                   : ": unreadable: " + db.ErrorMessage());
        return false;
    }
    return true;
}

}  // namespace engine::store_detail
