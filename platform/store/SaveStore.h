#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/LocalDateTime.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace sqlite {
class Database;
}

// The kinds of value the save store keeps. A value reads back only as the kind it was saved as.
enum class SaveValueType { Bool, Int, Long, Double, DateTime, String, StringList };

template <typename T>
concept SaveStoreValue = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, double> || std::same_as<T, LocalDateTime> ||
    std::same_as<T, std::string> || std::same_as<T, std::vector<std::string>>;

// The key-value save store: typed values under text keys in an SQLite file, plus picture files, in one
// folder. Every Save returns once its value is committed to disk (WAL, full sync), so a value is either
// wholly there or not, whatever moment the process dies. Failures are logged and reported as false.
class SaveStore {
  public:
    static constexpr std::string_view kFileName = "save_store.db";
    // Pictures live in this subfolder of the store's folder, so no key can ever name the database file
    // or another file of the data folder (the player file, for one).
    static constexpr std::string_view kPictureFolderName = "pictures";
    // The largest side of a picture kept here: the game keeps snapshots of the screen at half its size.
    static constexpr int kMaxPictureSide = Screen::kMaxSide / 2;
    // The largest file of such a picture (see MaxPngBytes): a larger one is none of the game's, and is
    // neither written nor read into memory.
    static std::size_t MaxPictureBytes();

    SaveStore();  // closed until Open
    explicit SaveStore(const std::filesystem::path& folder);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The game's store, in Application::PersistentDataPath(). Opened on first use and opened again on
    // the new folder whenever the data path has changed, so the reference stays valid for good.
    static SaveStore& Shared();

    // Closes any open file first. Creates the folder when needed.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const;
    std::filesystem::path Folder() const;

    bool Save(std::string_view key, bool value);
    bool Save(std::string_view key, std::int32_t value);
    bool Save(std::string_view key, std::int64_t value);
    bool Save(std::string_view key, double value);
    bool Save(std::string_view key, LocalDateTime value);
    bool Save(std::string_view key, std::string_view value);
    bool Save(std::string_view key, const std::string& value) { return Save(key, std::string_view(value)); }
    bool Save(std::string_view key, const char* value) { return Save(key, std::string_view(value)); }
    bool Save(std::string_view key, const std::vector<std::string>& value);
    // No silent conversions: a pointer, a float or an unsigned number must be converted by the caller.
    template <typename T>
    bool Save(std::string_view key, const T& value) = delete;

    // The stored value; defaultValue when the key is absent, and (with a warning) when it holds another
    // kind of value or cannot be read.
    template <SaveStoreValue T>
    T Load(std::string_view key, const T& defaultValue = T{}) const;
    // Load for a value the player would want kept: one that cannot be read as T (another kind of value,
    // or bytes that are none) is first moved to the first free "<key>.damaged-N", with a warning naming
    // both, so that the next save under key does not overwrite it; defaultValue then.
    template <SaveStoreValue T>
    T LoadOrKeepAside(std::string_view key, const T& defaultValue = T{});

    bool HasKey(std::string_view key) const;
    // True when the key is absent afterwards (also when it never was there).
    bool DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;  // sorted byte-wise

    // Picture files: the bytes are kept as they are given (PNG) in the picture folder, one file per key,
    // replaced atomically. File names come from PictureFileName, so a key can never leave the folder.
    bool SaveImage(std::string_view key, std::span<const std::uint8_t> png);
    std::optional<std::vector<std::uint8_t>> LoadImage(std::string_view key) const;
    bool HasImage(std::string_view key) const;
    bool DeleteImage(std::string_view key);
    // Where the picture of key is (or would be) kept; empty when the key cannot name a file.
    std::filesystem::path ImagePath(std::string_view key) const;

  private:
    // Alternatives in the order of SaveValueType.
    using Value = std::variant<bool, std::int32_t, std::int64_t, double, LocalDateTime, std::string,
                               std::vector<std::string>>;

    template <typename T>
    static constexpr SaveValueType TypeOf();

    bool OpenLocked(const std::filesystem::path& folder);
    void CloseLocked();
    // A value that cannot be read as type gives none and a warning, or, when unreadable is given, none
    // and why in *unreadable instead.
    std::optional<Value> LoadValue(std::string_view key, SaveValueType type,
                                   std::string* unreadable = nullptr) const;
    void KeepAside(std::string_view key, std::string_view problem);
    bool Store(std::string_view key, const Value& value);
    // One upsert in its own commit; the result code of its step.
    int Upsert(std::string_view key, const Value& value);
    // After rc: a damaged file is kept aside and a fresh store opened (see ReplaceDamagedStore).
    bool ReplaceIfDamagedLocked(int rc) const;

    mutable std::mutex mutex_;
    // Mutable: a read that finds the file damaged replaces it with a fresh one.
    mutable std::unique_ptr<sqlite::Database> db_;
    std::filesystem::path folder_;
};

template <typename T>
constexpr SaveValueType SaveStore::TypeOf() {
    if constexpr (std::same_as<T, bool>)
        return SaveValueType::Bool;
    else if constexpr (std::same_as<T, std::int32_t>)
        return SaveValueType::Int;
    else if constexpr (std::same_as<T, std::int64_t>)
        return SaveValueType::Long;
    else if constexpr (std::same_as<T, double>)
        return SaveValueType::Double;
    else if constexpr (std::same_as<T, LocalDateTime>)
        return SaveValueType::DateTime;
    else if constexpr (std::same_as<T, std::string>)
        return SaveValueType::String;
    else
        return SaveValueType::StringList;
}

template <SaveStoreValue T>
T SaveStore::Load(std::string_view key, const T& defaultValue) const {
    auto value = LoadValue(key, TypeOf<T>());
    if (!value) return defaultValue;
    return std::get<T>(std::move(*value));
}

template <SaveStoreValue T>
T SaveStore::LoadOrKeepAside(std::string_view key, const T& defaultValue) {
    std::string unreadable;
    auto value = LoadValue(key, TypeOf<T>(), &unreadable);
    if (value) return std::get<T>(std::move(*value));
    if (!unreadable.empty()) KeepAside(key, unreadable);
    return defaultValue;
}

}  // namespace engine
