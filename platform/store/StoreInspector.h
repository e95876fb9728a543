#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// What an inspection found: the dump, or why there is none.
struct StoreInspection {
    std::optional<nlohmann::json> json;
    std::string error;  // set when json is empty
};

// Read-only dumps of the stores of a data folder, for people. Nothing is created or changed, so they
// are safe while the game runs. Every text in the dump is valid UTF-8 (bytes that are not become
// U+FFFD), so dumping the JSON never throws.
//
// The save store: {"file": ..., "entries": [{"key", "type", "value"}...], "pictures": [{"key", "file",
// "bytes"}...]}, entries sorted by key; dates as "YYYY-MM-DDTHH:MM:SS.fffffff"; doubles that JSON cannot
// hold as "NaN", "Infinity", "-Infinity".
StoreInspection InspectSaveStore(const std::filesystem::path& folder);

// The preference store: {"file": ..., "entries": [{"key", "type", "value"}...]}; a text of more than
// kInspectTextLimit characters is shown as "<text of N characters>".
StoreInspection InspectPreferenceStore(const std::filesystem::path& folder);

inline constexpr std::size_t kInspectTextLimit = 200;

}  // namespace engine
