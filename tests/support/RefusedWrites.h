#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/store/SqliteDatabase.h"

// Makes a store file of the data folder refuse every write while it lives, as a full disk does: triggers
// on the store's table abort each insert and update, so the store's own commit fails and leaves the file
// as it was. Reads go on working. Works whoever runs the test (a read-only folder stops no root).
class RefusedWrites {
  public:
    explicit RefusedWrites(std::filesystem::path file) : file_(std::move(file)) {
        const std::string problem =
            Run("CREATE TRIGGER refuse_insert BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk "
                "full'); END;"
                "CREATE TRIGGER refuse_update BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'disk "
                "full'); END;");
        if (!problem.empty()) throw std::runtime_error(problem);
    }
    ~RefusedWrites() { Run("DROP TRIGGER IF EXISTS refuse_insert; DROP TRIGGER IF EXISTS refuse_update;"); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

  private:
    // What went wrong; empty when the SQL ran.
    std::string Run(const char* sql) const {
        engine::sqlite::Database db;
        std::string error;
        if (db.Open(file_, engine::sqlite::Database::Mode::ReadWrite, error) != 0)
            return "cannot open " + file_.string() + ": " + error;
        if (db.Exec(sql) != 0) return "cannot change " + file_.string() + ": " + db.ErrorMessage();
        return {};
    }

    std::filesystem::path file_;
};
