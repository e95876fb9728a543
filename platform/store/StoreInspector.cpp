/*
 * Dumps a store's database as JSON without writing to it. Both public functions go through
 * Inspect, which opens the file read-only, walks the entries in key order and passes each row to a
 * converter for that store's type names. A value that does not fit its type name becomes a
 * placeholder, so one bad entry does not cost the rest of the dump. The save store's dump then
 * gains a list of picture files read from the folder beside the database.
 */
#include "platform/store/StoreInspector.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/store/LocalDateTime.h"
#include "platform/store/PictureFileName.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/SaveStoreFormat.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace store_detail;

namespace {

// Length of a well-formed UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and fail
    // every range test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and F5 and above only points past U+10FFFF, so
    // neither is accepted as a lead byte.
    if (c >= 0xC2 && c <= 0xDF)
        length = 2, point = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3, point = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4, point = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = point << 6 | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF))) return 0;
    if (point >= 0xD800 && point <= 0xDFFF) return 0;
    return length;
}

// Replaces bad bytes one at a time, so valid text right after one survives. A three-byte sequence
// that lost its last byte gives two replacement characters.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// Characters as a reader counts them: code points, a stray byte counting as one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t length = Utf8SequenceLength(text, i);
        // A malformed byte still advances by one; adding its length of 0 would loop for ever.
        i += length == 0 ? 1 : length;
    }
    return count;
}

// JSON has no literal for these values and the library would write null for all three; the strings
// keep them apart.
json Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// The shortest decimal that reads back as the float, so 0.1f shows as 0.1 and not 0.10000000149011612.
json FloatNumber(float value) {
    if (!std::isfinite(value)) return Number(value);
    char text[32];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Expects the row of Inspect's SELECT, where column 2 is the value. The type name and the stored
// column type must agree, otherwise the value counts as unreadable.
json SaveValue(const sqlite::Query& row, std::string_view type) {
    const int column = row.ColumnType(2);
    if (type == kTypeBool && column == SQLITE_INTEGER) return row.ColumnInt64(2) != 0;
    if ((type == kTypeInt || type == kTypeLong) && column == SQLITE_INTEGER) return row.ColumnInt64(2);
    if (type == kTypeDouble && column == SQLITE_FLOAT) return Number(row.ColumnDouble(2));
    // SQLite turns a NaN bound as a double into NULL, so NULL under this type reads as NaN.
    if (type == kTypeDouble && column == SQLITE_NULL) return "NaN";
    if (type == kTypeDateTime && column == SQLITE_INTEGER)
        return FormatLocalDateTime(LocalDateTime(DateTimeTicks(row.ColumnInt64(2))));
    if (type == kTypeString && column == SQLITE_TEXT) return ValidUtf8(row.ColumnText(2));
    // The column type is not tested here: DecodeStringList decides, and a list it rejects falls
    // through to the placeholder.
    if (type == kTypeStringList) {
        if (const auto list = DecodeStringList(row.ColumnBlob(2))) {
            json items = json::array();
            for (const auto& item : *list) items.push_back(ValidUtf8(item));
            return items;
        }
    }
    return "<unreadable value>";
}

json PreferenceValue(const sqlite::Query& row, std::string_view type) {
    const int column = row.ColumnType(2);
    if (type == "string" && column == SQLITE_TEXT) {
        const std::string text = row.ColumnText(2);
        // The limit applies to characters, not bytes: 200 two-byte letters are shown whole though
        // they take 400 bytes.
        const std::size_t characters = CharacterCount(text);
        if (characters > kInspectTextLimit) return "<text of " + std::to_string(characters) + " characters>";
        return ValidUtf8(text);
    }
    if (type == "int" && column == SQLITE_INTEGER) return row.ColumnInt64(2);
    if (type == "float" && (column == SQLITE_FLOAT || column == SQLITE_INTEGER))
        return FloatNumber(static_cast<float>(row.ColumnDouble(2)));
    if (type == "float" && column == SQLITE_NULL) return "NaN";
    return "<unreadable value>";
}

template <typename ValueOf>
StoreInspection Inspect(const fs::path& folder, std::string_view fileName, ValueOf valueOf) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {std::nullopt, "no such folder: " + folder.string()};
    const fs::path file = folder / fileName;
    // Declared before the query below, so it is destroyed after it: the statement is reset while
    // its database is still open.
    sqlite::Database db;
    std::string error;
    if (!OpenStoreReadOnly(db, file, error)) return {std::nullopt, error};
    json entries = json::array();
    auto row = db.Prepare("SELECT key, type, value FROM entries ORDER BY key");
    int rc = SQLITE_OK;
    while ((rc = row.Step()) == SQLITE_ROW) {
        // The converter compares the type name as stored; only the copy put into the dump is
        // cleaned.
        const std::string type = row.ColumnText(1);
        entries.push_back({{"key", ValidUtf8(row.ColumnText(0))},
                           {"type", ValidUtf8(type)},
                           {"value", valueOf(row, type)}});
    }
    // An error part way discards the entries already read, so a dump is never silently cut short
    // by a failed read.
    if (rc != SQLITE_DONE) return {std::nullopt, file.string() + ": unreadable: " + db.ErrorMessage()};
    return {json{{"file", ValidUtf8(file.string())}, {"entries", std::move(entries)}}, {}};
}

}  // namespace

StoreInspection InspectSaveStore(const fs::path& folder) {
    auto inspection = Inspect(folder, SaveStore::kFileName, SaveValue);
    if (!inspection.json) return inspection;
    std::vector<json> pictures;
    std::error_code ec;
    const fs::path pictureFolder = folder / SaveStore::kPictureFolderName;
    // A missing picture folder sets ec and gives an empty list, not a failed inspection. An error
    // during the walk ends it and keeps the pictures found so far.
    for (fs::directory_iterator it(pictureFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto key = PictureKeyFromFileName(name);
        std::error_code fileError;
        // Skips temporary files of interrupted writes and anything else that is no picture of a key.
        if (!key || !it->is_regular_file(fileError)) continue;
        const std::uintmax_t size = it->file_size(fileError);
        // A file whose size cannot be read, for instance because it has just been deleted, is
        // listed with 0 bytes.
        pictures.push_back({{"key", ValidUtf8(*key)},
                            {"file", ValidUtf8((fs::path(SaveStore::kPictureFolderName) / name).string())},
                            {"bytes", fileError ? 0 : size}});
    }
    // Directory order is unspecified; sorting makes dumps of the same folder comparable.
    std::sort(pictures.begin(), pictures.end(), [](const json& a, const json& b) {
        return a.at("file").get<std::string>() < b.at("file").get<std::string>();
    });
    (*inspection.json)["pictures"] = std::move(pictures);
    return inspection;
}

StoreInspection InspectPreferenceStore(const fs::path& folder) {
    return Inspect(folder, PreferenceStore::kFileName, PreferenceValue);
}

}  // namespace engine
