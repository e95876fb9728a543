#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

namespace sqlite {
class Database;
}

// The engine's preference store: texts, integers and floats under text keys, in an SQLite file.
// A Set or Delete is visible at once to every Get of this store; it becomes durable when Save() returns
// true, which commits every change made since the previous Save in one transaction (all of them or,
// after a crash, none). Closing the store (or destroying it) saves what is pending.
class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "preferences.db";

    PreferenceStore();  // closed until Open; changes are kept in memory meanwhile
    explicit PreferenceStore(const std::filesystem::path& folder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The engine's store, in Application::PersistentDataPath(). Opened on first use and opened again
    // (after saving what is pending) whenever the data path has changed.
    static PreferenceStore& Shared();

    // Saves what is pending into the open file, then opens folder's. Creates the folder when needed.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const;
    std::filesystem::path Folder() const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    // Each Get gives defaultValue when the key is absent, and (with a warning) when it holds another
    // kind of value.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the pending changes; true when they are on disk (also when there were none). On failure
    // they stay pending, still visible, for the next Save.
    bool Save();
    bool HasUnsavedChanges() const;

  private:
    using Value = std::variant<std::string, std::int32_t, float>;  // order: the type names in the .cpp

    bool OpenLocked(const std::filesystem::path& folder);
    void CloseLocked();
    bool SaveLocked();
    // One transaction of every pending change; on failure rolled back, with the failing code and what
    // failed (the pending changes stay).
    bool CommitPendingLocked(int& rc, std::string& problem);
    // After rc: a damaged file is kept aside and a fresh store opened (see ReplaceDamagedStore).
    bool ReplaceIfDamagedLocked(int rc) const;
    // The value a Get sees: a pending change first, then the file. Empty when absent.
    std::optional<Value> Lookup(std::string_view key, std::size_t wantedIndex) const;

    mutable std::mutex mutex_;
    // Mutable: a read that finds the file damaged replaces it with a fresh one.
    mutable std::unique_ptr<sqlite::Database> db_;
    std::filesystem::path folder_;
    // Changes since the last Save; an empty optional is a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
};

}  // namespace engine
