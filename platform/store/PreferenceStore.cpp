/*
 * Keeps changes in memory in front of an SQLite file: setters and deletes only fill the pending
 * state, reads look there before the file, and a save writes it all in one transaction. Public
 * methods take mutex_ and then call Lookup and the Locked helpers, which rely on it being held and
 * must not lock it again, as it is not recursive. A failed read or save goes through
 * ReplaceIfDamagedLocked, so even a const read can change db_.
 */
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;
using namespace store_detail;

namespace {

constexpr const char* kDeleteAll = "DELETE FROM entries";

// Indexed like PreferenceStore::Value.
constexpr std::string_view kTypeNames[] = {"string", "int", "float"};

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& folder) {
    // The result is dropped here: a folder that cannot be opened leaves the store closed, which
    // IsOpen shows.
    Open(folder);
}

PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

PreferenceStore& PreferenceStore::Shared() {
    // The store saves when it is destroyed at exit and may log then; using the log first makes its
    // statics outlive this one (statics are destroyed in reverse order of construction).
    Log::RemoveSink(0);
    static PreferenceStore store;
    const fs::path wanted = Application::PersistentDataPath();
    std::lock_guard lock(store.mutex_);
    // A failed open leaves db_ null, so the next call tries again.
    if (store.db_ == nullptr || store.folder_ != wanted) store.OpenLocked(wanted);
    return store;
}

bool PreferenceStore::Open(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    return OpenLocked(folder);
}

// The old file is closed first, so a failure below leaves the store closed rather than on the
// previous folder. Changes made while no file was open stay pending and go into the new file at
// its first save.
bool PreferenceStore::OpenLocked(const fs::path& folder) {
    CloseLocked();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("PreferenceStore: cannot create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    auto db = std::make_unique<sqlite::Database>();
    if (!OpenStoreDatabase(*db, folder / kFileName, "PreferenceStore")) return false;
    // Taken over only once it has opened, so a non-null db_ stands for an open store.
    db_ = std::move(db);
    folder_ = folder;
    return true;
}

void PreferenceStore::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

void PreferenceStore::CloseLocked() {
    if (db_ != nullptr && !SaveLocked())
        Log::Error("PreferenceStore: closing " + folder_.string() + " lost changes that could not be saved");
    if (db_ != nullptr) {
        // With the file still open, whatever could not be saved is dropped here, so it does not
        // end up in the next folder's file. A store that had no file open skips this and keeps its
        // changes.
        pending_.clear();
        pendingDeleteAll_ = false;
    }
    db_.reset();
    folder_.clear();
}

bool PreferenceStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

fs::path PreferenceStore::Folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

// Replaces whatever was pending for the key, a deletion included, so a save writes just the last
// change.
void PreferenceStore::SetString(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    pending_.insert_or_assign(std::string(key), Value(std::move(value)));
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    pending_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    pending_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Recorded as an empty optional instead of being erased from pending_: erasing would let the
    // old row in the file show through again.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Earlier changes go because the deletion covers them; sets made after this call land in
    // pending_ and survive it.
    pending_.clear();
    pendingDeleteAll_ = true;
}

// wantedIndex is the variant index of the kind asked for: 0 text, 1 integer, 2 float. Kinds are
// not converted, so GetFloat on a stored integer 5 warns and gives the default.
std::optional<PreferenceStore::Value> PreferenceStore::Lookup(std::string_view key,
                                                              std::size_t wantedIndex) const {
    const auto mismatch = [&](std::string_view stored) {
        Log::Warning("PreferenceStore: " + Quoted(key) + " holds a " + std::string(stored) +
                     " value, not a " + std::string(kTypeNames[wantedIndex]) + "; using the default");
        return std::nullopt;
    };
    if (const auto found = pending_.find(key); found != pending_.end()) {
        // A pending deletion answers at once; going on would find the old row in the file.
        if (!found->second) return std::nullopt;
        if (found->second->index() != wantedIndex) return mismatch(kTypeNames[found->second->index()]);
        return found->second;
    }
    // With a delete-all pending, the file's rows count as gone although they stay there until the
    // save.
    if (pendingDeleteAll_ || db_ == nullptr) return std::nullopt;
    auto query = db_->Prepare(kSelectEntry);
    query.Bind(1, key);
    const int rc = query.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("PreferenceStore: cannot read " + Quoted(key) + ": " + db_->ErrorMessage());
        // The statement is let go before the database it was prepared on may be replaced.
        query.Release();
        // The fresh store in place of a damaged one holds nothing: the default it is.
        ReplaceIfDamagedLocked(rc);
        return std::nullopt;
    }
    const std::string stored = query.ColumnText(0);
    if (stored != kTypeNames[wantedIndex]) return mismatch(stored);
    // The row's kind name alone is not enough: an "int" row whose value column holds text falls
    // through to the warning at the end.
    const int column = query.ColumnType(1);
    if (wantedIndex == 0 && column == SQLITE_TEXT) return Value(query.ColumnText(1));
    if (wantedIndex == 1 && column == SQLITE_INTEGER) {
        const std::int64_t v = query.ColumnInt64(1);
        // The column holds 64 bits: 2147483648 is one past the range and counts as unreadable
        // instead of wrapping to a negative number.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return Value(static_cast<std::int32_t>(v));
    }
    if (wantedIndex == 2) {
        // SQLite keeps no NaN: binding one stores NULL.
        if (column == SQLITE_FLOAT || column == SQLITE_INTEGER)
            return Value(static_cast<float>(query.ColumnDouble(1)));
        if (column == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    }
    Log::Warning("PreferenceStore: " + Quoted(key) + " holds an unreadable " + stored +
                 " value; using the default");
    return std::nullopt;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto value = Lookup(key, 0);
    return value ? std::get<std::string>(std::move(*value)) : std::string(defaultValue);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto value = Lookup(key, 1);
    return value ? std::get<std::int32_t>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto value = Lookup(key, 2);
    return value ? std::get<float>(*value) : defaultValue;
}

// True for a value of any kind, so a Get of another kind may still give its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const auto found = pending_.find(key); found != pending_.end()) return found->second.has_value();
    if (pendingDeleteAll_ || db_ == nullptr) return false;
    auto query = db_->Prepare(kEntryExists);
    query.Bind(1, key);
    const int rc = query.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("PreferenceStore: cannot read " + Quoted(key) + ": " + db_->ErrorMessage());
        query.Release();
        ReplaceIfDamagedLocked(rc);
    }
    // rc is still that of the read above, so a failed read counts as absent even when the store
    // was replaced.
    return rc == SQLITE_ROW;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return pendingDeleteAll_ || !pending_.empty();
}

bool PreferenceStore::SaveLocked() {
    // Tested before db_, so a closed store with nothing pending still reports success.
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (db_ == nullptr) {
        Log::Error("PreferenceStore: cannot save: the store is not open");
        return false;
    }
    int rc = SQLITE_OK;
    std::string problem;
    if (CommitPendingLocked(rc, problem)) return true;
    // A store found damaged here is replaced, and the changes go into the fresh one.
    if (ReplaceIfDamagedLocked(rc) && CommitPendingLocked(rc, problem)) return true;
    Log::Error("PreferenceStore: cannot save " + problem);
    return false;
}

// The pending state is cleared only after COMMIT succeeds, so each failure leaves it whole for a
// retry.
bool PreferenceStore::CommitPendingLocked(int& rc, std::string& problem) {
    const auto fail = [&](std::string_view what, int code) {
        rc = code;
        problem = std::string(what) + ": " + db_->Describe(code);
        // The result is ignored: after a failed BEGIN there is no transaction to roll back.
        db_->Exec("ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than half-way.
    if (const int code = db_->Exec("BEGIN IMMEDIATE"); code != SQLITE_OK) return fail("(cannot begin)", code);
    // Must come before the loop: DeleteAll followed by SetInt("a", 1) has to leave "a" in the
    // file.
    if (pendingDeleteAll_) {
        auto query = db_->Prepare(kDeleteAll);
        if (const int code = query.Step(); code != SQLITE_DONE) return fail("(cannot delete all keys)", code);
    }
    for (const auto& [key, value] : pending_) {
        if (!value) {
            auto query = db_->Prepare(kDeleteEntry);
            query.Bind(1, key);
            if (const int code = query.Step(); code != SQLITE_DONE) return fail(Quoted(key), code);
            continue;
        }
        auto query = db_->Prepare(kUpsertEntry);
        // The kind is stored by name, so renaming an entry of kTypeNames would make rows already
        // written read as another kind.
        query.Bind(1, key).Bind(2, kTypeNames[value->index()]);
        // Widening to 64 bits or to double is exact, so Lookup narrows back to the same number.
        if (const auto* text = std::get_if<std::string>(&*value))
            query.Bind(3, std::string_view(*text));
        else if (const auto* integer = std::get_if<std::int32_t>(&*value))
            query.Bind(3, std::int64_t{*integer});
        else
            query.Bind(3, static_cast<double>(std::get<float>(*value)));
        if (const int code = query.Step(); code != SQLITE_DONE) return fail(Quoted(key), code);
    }
    if (const int code = db_->Exec("COMMIT"); code != SQLITE_OK) return fail("(cannot commit)", code);
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

bool PreferenceStore::ReplaceIfDamagedLocked(int rc) const {
    const std::string problem = db_->Describe(rc);
    if (ReplaceDamagedStore(*db_, folder_ / kFileName, "PreferenceStore", rc, problem)) return true;
    // A database left closed is discarded, so later reads give defaults instead of querying it;
    // pending changes are untouched.
    if (!db_->IsOpen()) db_.reset();
    return false;
}

}  // namespace engine
