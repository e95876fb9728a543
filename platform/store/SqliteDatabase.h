#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// One prepared statement in use. Resets itself when it goes out of scope, so a finished or abandoned
// read never keeps a read transaction open (that would pin old snapshots and stop WAL checkpoints).
class Query {
  public:
    explicit Query(sqlite3_stmt* statement) : statement_(statement) {}
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // False when the statement could not be prepared; every other call is then a no-op.
    bool Valid() const { return statement_ != nullptr; }
    // Resets the statement now and lets go of it, before its database may be closed.
    void Release();

    // Parameters are numbered from 1. Keys and values only ever reach SQL through these.
    Query& Bind(int index, std::string_view text);
    Query& BindBlob(int index, std::span<const std::uint8_t> bytes);
    Query& Bind(int index, std::int64_t value);
    Query& Bind(int index, double value);

    // SQLITE_ROW, SQLITE_DONE or an error code (the first failed bind's code, if any).
    int Step();

    // Columns are numbered from 0. ColumnType gives SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::span<const std::uint8_t> ColumnBlob(int column) const;  // valid until the next Step

  private:
    sqlite3_stmt* statement_;
    int bindError_ = 0;
};

// An open SQLite database file with a cache of prepared statements. SQL text given to it is always a
// constant of the calling code; data goes through Query::Bind.
class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (ReadWrite creates the file, and refuses a symbolic link in its place rather than follow it).
    // On failure returns the SQLite result code, fills error and leaves the database closed.
    int Open(const std::filesystem::path& file, Mode mode, std::string& error);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs constant SQL without results; returns the result code.
    int Exec(const char* sql);
    // A cached statement for constant SQL; invalid (and logged in ErrorMessage) when it does not compile.
    Query Prepare(const char* sql);

    std::string ErrorMessage() const;
    int ExtendedErrorCode() const;
    // The connection's message when rc is its last error, else SQLite's text for rc (a failed bind).
    std::string Describe(int rc) const;

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>, std::less<>> statements_;
};

}  // namespace engine::sqlite
