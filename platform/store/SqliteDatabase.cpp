/*
 * Wraps an SQLite connection and its prepared statements. Database owns both and keeps each
 * statement by its SQL text; Prepare lends one out as a Query, which resets it when it ends. Two
 * live queries on the same SQL would therefore share one statement, and a Query must end before
 * its Database closes. Values are bound, then Step runs, then columns are read while a row is
 * current. The connection is opened without SQLite's own mutex, so callers must not use it from
 * two threads at once.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <limits>

namespace engine::sqlite {

Query::~Query() {
    Release();
}

// Resetting ends the statement's run, without which SQLite refuses new bindings; clearing them
// keeps this query's values out of the next one. May be called twice: with statement_ null, Step
// gives SQLITE_MISUSE.
void Query::Release() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    statement_ = nullptr;
}

Query& Query::Bind(int index, std::string_view text) {
    if (statement_ == nullptr) return *this;
    // The length is passed to SQLite as an int, so a longer text is refused before the cast could
    // change it.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        bindError_ = SQLITE_TOOBIG;
        return *this;
    }
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    const int rc = sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                                     static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary buffer may be passed.
// kEmpty lends a non-null address, because a null one would bind NULL instead of a blob of length
// zero.
Query& Query::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    if (statement_ == nullptr) return *this;
    static constexpr std::uint8_t kEmpty = 0;
    const int rc = sqlite3_bind_blob64(statement_, index, bytes.empty() ? &kEmpty : bytes.data(),
                                       bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
    return *this;
}

Query& Query::Bind(int index, std::int64_t value) {
    if (statement_ == nullptr) return *this;
    const int rc = sqlite3_bind_int64(statement_, index, value);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
    return *this;
}

Query& Query::Bind(int index, double value) {
    if (statement_ == nullptr) return *this;
    const int rc = sqlite3_bind_double(statement_, index, value);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
    return *this;
}

// Binding errors wait until here, so calls to Bind can be chained unchecked. A statement with a
// failed binding is not run, since it would store NULL in that place.
int Query::Step() {
    if (statement_ == nullptr) return SQLITE_MISUSE;
    if (bindError_ != 0) return bindError_;
    return sqlite3_step(statement_);
}

// Ask for the type before reading the value: a read that converts the column leaves its type
// undefined.
int Query::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t Query::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Query::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Query::ColumnText(int column) const {
    // Text first, then size: the call for the text may convert the value, and the byte count must
    // be that of the converted form. Using the count keeps zero bytes inside the text.
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// The span points into SQLite's own memory and ends with the next Step or Release, so the caller
// must decode or copy it before then.
std::span<const std::uint8_t> Query::ColumnBlob(int column) const {
    const void* blob = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (blob == nullptr || size <= 0) return {};
    return {static_cast<const std::uint8_t*>(blob), static_cast<std::size_t>(size)};
}

void Database::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::~Database() {
    Close();
}

int Database::Open(const std::filesystem::path& file, Mode mode, std::string& error) {
    Close();
    // Through a symbolic link in the file's place SQLite would create the file the link names, wherever
    // that is: a file opened for writing must not be a link. SQLite refuses a link anywhere in the name,
    // so the folder's own links (a data folder reached through one) are resolved first.
    std::filesystem::path name = file;
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (mode == Mode::ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        std::error_code ec;
        // Made absolute first, so that a bare file name has a parent folder to resolve. The last
        // part is added back unresolved, which leaves a link in the file's place for
        // SQLITE_OPEN_NOFOLLOW to refuse. If the folder cannot be resolved, the name is used as
        // given.
        const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        const std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), ec);
        if (!ec) name = folder / absolute.filename();
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message, so
        // that is copied before the close, and it must be closed; closing null does nothing.
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return rc;
    }
    // Another process (the host's inspection, a test's checker) may hold a lock for a moment.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return SQLITE_OK;
}

void Database::Close() {
    // Statements go before their connection: sqlite3_close_v2 would otherwise keep it alive until
    // the last of them is finalized.
    statements_.clear();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Database::Exec(const char* sql) {
    if (db_ == nullptr) return SQLITE_MISUSE;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

// Never throws away a statement once prepared; it stays until Close. A failed prepare gives a
// Query without a statement and is not remembered, so the next call tries again.
Query Database::Prepare(const char* sql) {
    if (db_ == nullptr) return Query(nullptr);
    if (const auto found = statements_.find(std::string_view(sql)); found != statements_.end())
        return Query(found->second.get());
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Query(nullptr);
    }
    statements_.emplace(sql, std::unique_ptr<sqlite3_stmt, StatementDeleter>(statement));
    return Query(statement);
}

std::string Database::ErrorMessage() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "database is not open";
}

std::string Database::Describe(int rc) const {
    // The connection's message is more exact but belongs to its latest call. For another rc, such
    // as the SQLITE_TOOBIG that Bind sets by itself, the general text for the code is used.
    if (db_ != nullptr && sqlite3_extended_errcode(db_) == rc) return sqlite3_errmsg(db_);
    return sqlite3_errstr(rc);
}

int Database::ExtendedErrorCode() const {
    return db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
}

}  // namespace engine::sqlite
