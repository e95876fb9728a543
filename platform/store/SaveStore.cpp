/*
 * Keeps typed values in one SQLite table and pictures as separate files beside it. A value goes
 * from Save through Store to Upsert, which writes a type name next to the value; LoadValue
 * compares that name with the wanted type before it converts the column. A failed database step
 * goes to ReplaceIfDamagedLocked, which may put a fresh database in place of the damaged one.
 * mutex_ guards db_ and folder_: methods ending in Locked, and Upsert, expect it to be held, while
 * the picture methods take it just long enough to build a path and do their file work without it.
 */
#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/image/PngCodec.h"
#include "platform/store/PictureFileName.h"
#include "platform/store/SaveStoreFormat.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;
using namespace store_detail;

namespace {

constexpr const char* kKeys = "SELECT key FROM entries ORDER BY key";

// Used both to write the type column and to check it on reading, so changing a name here makes
// entries already stored under the old one read as the wrong type.
std::string_view TypeName(SaveValueType type) {
    switch (type) {
        case SaveValueType::Bool:
            return kTypeBool;
        case SaveValueType::Int:
            return kTypeInt;
        case SaveValueType::Long:
            return kTypeLong;
        case SaveValueType::Double:
            return kTypeDouble;
        case SaveValueType::DateTime:
            return kTypeDateTime;
        case SaveValueType::String:
            return kTypeString;
        case SaveValueType::StringList:
            return kTypeStringList;
    }
    // Reached only by a number outside the enum. With no default label in the switch, compilers
    // can warn when a new enumerator has no case.
    return kTypeString;
}

}  // namespace

// Defined here and not in the header, where sqlite::Database is only declared: the unique_ptr
// member needs the full type to delete it.
SaveStore::SaveStore() = default;

// The result of Open is dropped, so a caller learns from IsOpen whether the store can be used.
SaveStore::SaveStore(const fs::path& folder) {
    Open(folder);
}

SaveStore::~SaveStore() = default;

// The path comparison runs on each call, under the lock, so two threads cannot both reopen the
// store. A failed open leaves db_ null, which makes the next call try again; the reference is
// returned even then, with the store closed.
SaveStore& SaveStore::Shared() {
    static SaveStore store;
    const fs::path wanted = Application::PersistentDataPath();
    std::lock_guard lock(store.mutex_);
    if (store.db_ == nullptr || store.folder_ != wanted) store.OpenLocked(wanted);
    return store;
}

bool SaveStore::Open(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    return OpenLocked(folder);
}

// The old database is closed before anything can fail, so a false result leaves the store closed
// with an empty folder_, not still on the previous folder.
bool SaveStore::OpenLocked(const fs::path& folder) {
    CloseLocked();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("SaveStore: cannot create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    // Held in a local until it has opened, so that a failed open leaves db_ null and IsOpen false.
    auto db = std::make_unique<sqlite::Database>();
    if (!OpenStoreDatabase(*db, folder / kFileName, "SaveStore")) return false;
    db_ = std::move(db);
    folder_ = folder;
    RemoveTemporaryFiles((folder_ / kPictureFolderName).string());
    return true;
}

void SaveStore::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

// Clearing folder_ as well makes ImagePath return an empty path, which stops the picture methods
// on a closed store.
void SaveStore::CloseLocked() {
    db_.reset();
    folder_.clear();
}

bool SaveStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

fs::path SaveStore::Folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

bool SaveStore::Save(std::string_view key, bool value) {
    return Store(key, value);
}
bool SaveStore::Save(std::string_view key, std::int32_t value) {
    return Store(key, value);
}
bool SaveStore::Save(std::string_view key, std::int64_t value) {
    return Store(key, value);
}
bool SaveStore::Save(std::string_view key, double value) {
    return Store(key, value);
}
bool SaveStore::Save(std::string_view key, LocalDateTime value) {
    return Store(key, value);
}
// Copied into a std::string because Value has no view alternative.
bool SaveStore::Save(std::string_view key, std::string_view value) {
    return Store(key, std::string(value));
}
bool SaveStore::Save(std::string_view key, const std::vector<std::string>& value) {
    return Store(key, value);
}

// True means a fresh, empty store is open and the caller may repeat its statement. On false db_
// may have become null, so callers must test it before using it again; folder_ stays set. No Query
// may still be live here, since its statement belongs to the database being replaced.
bool SaveStore::ReplaceIfDamagedLocked(int rc) const {
    // Taken first, while the connection that reported rc is still there to describe it.
    const std::string problem = db_->Describe(rc);
    if (ReplaceDamagedStore(*db_, folder_ / kFileName, "SaveStore", rc, problem)) return true;
    if (!db_->IsOpen()) db_.reset();
    return false;
}

// Tries at most twice: once on the current database, and once more if that one was damaged and
// replaced. Any other failure is logged and not repeated.
bool SaveStore::Store(std::string_view key, const Value& value) {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) {
        Log::Error("SaveStore: cannot save " + Quoted(key) + ": the store is not open");
        return false;
    }
    int rc = Upsert(key, value);
    // A store found damaged here is replaced, and the value goes into the fresh one.
    if (rc != SQLITE_DONE && ReplaceIfDamagedLocked(rc)) rc = Upsert(key, value);
    // rc is from the second attempt if there was one. db_ is null here when the damaged store
    // could not be replaced, hence the fixed text below.
    if (rc != SQLITE_DONE) {
        Log::Error("SaveStore: cannot save " + Quoted(key) + ": " +
                   (db_ ? db_->Describe(rc) : std::string("the store is damaged")));
        return false;
    }
    return true;
}

// Needs mutex_ held and db_ set. Its Query ends with the call, so the caller is free to replace
// the database afterwards.
int SaveStore::Upsert(std::string_view key, const Value& value) {
    auto query = db_->Prepare(kUpsertEntry);
    // Without a statement Step would report just SQLITE_MISUSE; the connection's own code tells
    // why preparing failed, and that is what the damage check needs.
    if (!query.Valid()) return db_->ExtendedErrorCode();
    // The index of the variant is used as the enum value, so both lists must keep the same order:
    // a double is alternative 3 and SaveValueType::Double is 3.
    const auto type = static_cast<SaveValueType>(value.index());
    query.Bind(1, key).Bind(2, TypeName(type));
    std::visit(
        [&query](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // bool, both integer kinds and dates share SQLite's INTEGER storage; the type column
            // is what tells them apart on reading.
            if constexpr (std::same_as<V, bool>)
                query.Bind(3, std::int64_t{v ? 1 : 0});
            else if constexpr (std::same_as<V, std::int32_t> || std::same_as<V, std::int64_t>)
                query.Bind(3, std::int64_t{v});
            else if constexpr (std::same_as<V, double>)
                query.Bind(3, v);
            else if constexpr (std::same_as<V, LocalDateTime>)
                query.Bind(3, std::int64_t{v.time_since_epoch().count()});
            else if constexpr (std::same_as<V, std::string>)
                query.Bind(3, std::string_view(v));
            else
                query.BindBlob(3, EncodeStringList(v));
        },
        value);
    // Autocommit: the statement is its own transaction, durable when Step returns.
    return query.Step();
}

// An absent key, a closed store and a failed read give none without touching *unreadable. That
// text is set only when an entry exists but does not fit the type, which is how LoadOrKeepAside
// knows there is something to move.
std::optional<SaveStore::Value> SaveStore::LoadValue(std::string_view key, SaveValueType type,
                                                     std::string* unreadable) const {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) return std::nullopt;
    auto query = db_->Prepare(kSelectEntry);
    query.Bind(1, key);
    const int rc = query.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("SaveStore: cannot read " + Quoted(key) + ": " + db_->ErrorMessage());
        // The query is done with before the replacement, which may destroy the statement it points
        // to. The error message above is read before that too.
        query.Release();
        // The fresh store in place of a damaged one holds nothing: the default it is.
        ReplaceIfDamagedLocked(rc);
        return std::nullopt;
    }
    const std::string stored = query.ColumnText(0);
    const std::string_view wanted = TypeName(type);
    const auto refuse = [&](const std::string& problem) {
        if (unreadable)
            *unreadable = problem;
        else
            Log::Warning("SaveStore: " + Quoted(key) + " " + problem + "; using the default");
    };
    // Kinds are not converted into each other: an entry saved as int is refused when a long is
    // asked for, though the number would fit.
    if (stored != wanted) {
        refuse("holds a " + stored + " value, not a " + std::string(wanted));
        return std::nullopt;
    }
    // The storage class is checked as well as the type name, because SQLite would otherwise
    // convert without complaint, for instance turning the text abc into the integer 0.
    const int column = query.ColumnType(1);
    std::optional<Value> value;
    switch (type) {
        case SaveValueType::Bool:
            if (column == SQLITE_INTEGER) value = query.ColumnInt64(1) != 0;
            break;
        case SaveValueType::Int:
            if (column == SQLITE_INTEGER) {
                const std::int64_t v = query.ColumnInt64(1);
                // A stored 2147483648 is one past the 32-bit maximum; it leaves value empty and is
                // refused below, where a bare cast would have wrapped it to a negative number.
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    value = static_cast<std::int32_t>(v);
            }
            break;
        case SaveValueType::Long:
            if (column == SQLITE_INTEGER) value = query.ColumnInt64(1);
            break;
        case SaveValueType::Double:
            // SQLite keeps no NaN: binding one stores NULL.
            if (column == SQLITE_FLOAT)
                value = query.ColumnDouble(1);
            else if (column == SQLITE_INTEGER)
                value = static_cast<double>(query.ColumnInt64(1));
            else if (column == SQLITE_NULL)
                value = std::numeric_limits<double>::quiet_NaN();
            break;
        case SaveValueType::DateTime:
            if (column == SQLITE_INTEGER) value = LocalDateTime(DateTimeTicks(query.ColumnInt64(1)));
            break;
        case SaveValueType::String:
            if (column == SQLITE_TEXT) value = query.ColumnText(1);
            break;
        case SaveValueType::StringList:
            // An empty list is stored as a four-byte zero count. A NULL column comes back as no
            // bytes at all, so decoding fails and the entry is refused, not taken for an empty
            // list.
            if (column == SQLITE_BLOB || column == SQLITE_NULL) {
                if (auto list = DecodeStringList(query.ColumnBlob(1))) value = std::move(*list);
            }
            break;
    }
    // Each case above leaves value empty when the column does not fit, so this one test covers
    // them all.
    if (!value) refuse("holds an unreadable " + stored + " value");
    return value;
}

// Renames the entry in place, trying the numbers from 1 up to kMostKeptAside until a name is free.
// If none is, or the rename fails otherwise, the entry stays under its key.
void SaveStore::KeepAside(std::string_view key, std::string_view problem) {
    std::lock_guard lock(mutex_);
    int rc = SQLITE_ERROR;
    for (int n = 1; db_ && n <= kMostKeptAside; ++n) {
        const std::string kept = KeptAsideName(key, n);
        auto query = db_->Prepare(kRenameEntry);
        query.Bind(1, key).Bind(2, kept);
        // Result codes are extended ones, with the primary code in the low byte:
        // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
        rc = query.Step();
        // A copy of an earlier damage holds that name: the next one is tried.
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) continue;
        if (rc != SQLITE_DONE) break;
        Log::Warning("SaveStore: " + Quoted(key) + " " + std::string(problem) + "; kept it as " +
                     Quoted(kept) + " and using the default");
        return;
    }
    Log::Error("SaveStore: " + Quoted(key) + " " + std::string(problem) + " and cannot be kept aside (" +
               (db_ ? db_->Describe(rc) : std::string("the store is not open")) +
               "); the next save replaces it");
}

bool SaveStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) return false;
    auto query = db_->Prepare(kEntryExists);
    query.Bind(1, key);
    const int rc = query.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("SaveStore: cannot read " + Quoted(key) + ": " + db_->ErrorMessage());
        query.Release();
        ReplaceIfDamagedLocked(rc);
    }
    // rc still holds the failed step after a replacement, so the answer is false, which also fits
    // the empty new store.
    return rc == SQLITE_ROW;
}

bool SaveStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) {
        Log::Error("SaveStore: cannot delete " + Quoted(key) + ": the store is not open");
        return false;
    }
    // A lambda, so that its Query is gone before ReplaceIfDamagedLocked runs and the same
    // statement can be repeated on the fresh store.
    const auto remove = [this, key] {
        auto query = db_->Prepare(kDeleteEntry);
        query.Bind(1, key);
        return query.Step();
    };
    int rc = remove();
    if (rc != SQLITE_DONE && ReplaceIfDamagedLocked(rc)) rc = remove();
    // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
    if (rc != SQLITE_DONE) {
        Log::Error("SaveStore: cannot delete " + Quoted(key) + ": " +
                   (db_ ? db_->Describe(rc) : std::string("the store is damaged")));
        return false;
    }
    return true;
}

std::vector<std::string> SaveStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    if (db_ == nullptr) return keys;
    auto query = db_->Prepare(kKeys);
    int rc = SQLITE_OK;
    while ((rc = query.Step()) == SQLITE_ROW) keys.push_back(query.ColumnText(0));
    if (rc != SQLITE_DONE) {
        Log::Error("SaveStore: cannot list the keys: " + db_->ErrorMessage());
        query.Release();
        // Keys already collected came from the replaced file and do not exist in the new one.
        // Without a replacement, those read before the error are returned.
        if (ReplaceIfDamagedLocked(rc)) keys.clear();
    }
    return keys;
}

// Takes mutex_ itself, and std::mutex is not recursive: neither this nor the picture methods that
// call it may be called with the lock held.
fs::path SaveStore::ImagePath(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto name = PictureFileName(key);
    if (!name || folder_.empty()) return {};
    return folder_ / kPictureFolderName / *name;
}

std::size_t SaveStore::MaxPictureBytes() {
    // Computed on the first call and then reused; initialization of a local static is thread-safe.
    static const std::size_t bound = MaxPngBytes(kMaxPictureSide, kMaxPictureSide);
    return bound;
}

bool SaveStore::SaveImage(std::string_view key, std::span<const std::uint8_t> png) {
    const fs::path path = ImagePath(key);
    if (path.empty()) {
        Log::Error("SaveStore: cannot save the picture " + Quoted(key) +
                   (IsOpen() ? ": the key cannot name a file" : ": the store is not open"));
        return false;
    }
    // What could not be read back is not written.
    if (png.size() > MaxPictureBytes()) {
        Log::Error("SaveStore: cannot save the picture " + Quoted(key) + ": " + std::to_string(png.size()) +
                   " bytes, more than the " + std::to_string(MaxPictureBytes()) +
                   " of the largest picture kept");
        return false;
    }
    std::error_code ec;
    // The picture folder is made here when first needed; one that already exists is no error.
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
    } else {
        const FileWriteResult written = WriteFileAtomically(path.string(), png);
        if (written) return true;
        error = written.message;
    }
    Log::Error("SaveStore: cannot save the picture " + Quoted(key) + ": " + error);
    return false;
}

std::optional<std::vector<std::uint8_t>> SaveStore::LoadImage(std::string_view key) const {
    const fs::path path = ImagePath(key);
    std::error_code ec;
    // A missing picture is an ordinary answer and is not logged, unlike a file that exists but
    // cannot be read.
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    // The limit is given to the read itself, so that an oversized file is reported by status and
    // not returned as bytes.
    FileReadResult file = ReadWholeFile(path.string(), MaxPictureBytes());
    if (file.status == FileReadStatus::TooLarge) {
        Log::Warning("SaveStore: the picture " + Quoted(key) + " is not loaded: " + path.string() +
                     " is larger than the " + std::to_string(MaxPictureBytes()) +
                     " bytes of the largest picture the game keeps");
        return std::nullopt;
    }
    if (!file.ok()) {
        Log::Error("SaveStore: cannot load the picture " + Quoted(key) + ": " + file.message);
        return std::nullopt;
    }
    return std::move(file.bytes);
}

bool SaveStore::HasImage(std::string_view key) const {
    const fs::path path = ImagePath(key);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool SaveStore::DeleteImage(std::string_view key) {
    const fs::path path = ImagePath(key);
    if (path.empty()) return false;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so the result is true for a picture that
    // never was there.
    fs::remove(path, ec);
    if (ec) {
        Log::Error("SaveStore: cannot delete the picture " + Quoted(key) + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
