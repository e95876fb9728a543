/*
 * Merges JSON documents into one flat table of dotted keys and answers typed lookups from it. Each
 * document is first flattened into a Layer, then laid over the values already there, so a later
 * load wins where its kind fits. Overridden values are kept in replaced_, which the ranged getters
 * search when the newest value is out of bounds. Problems are logged and collected in problems_
 * while the remaining entries still load. The process-wide current settings are an immutable
 * snapshot swapped under a mutex.
 */
#include "platform/settings/Settings.h"

#include <iterator>
#include <mutex>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"

namespace engine {

namespace {

constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// What one document asks for, gathered before the stored values are touched, so that clearing and
// setting can be applied in a fixed order.
struct Layer {
    std::map<std::string, Settings::Value, std::less<>> set;
    std::vector<std::string> cleared;
    std::vector<std::string> problems;
};

// Nested objects become dotted keys: {"a": {"b": 1}} gives "a.b" = 1. An empty object leaves no
// entry.
void Flatten(const nlohmann::json& node, const std::string& prefix, std::string_view origin, Layer& layer) {
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            Flatten(value, key, origin, layer);
        } else if (value.is_null()) {
            // A null asks for the key to be removed, which differs from leaving it out: an absent
            // key keeps its earlier value.
            layer.cleared.push_back(key);
        } else if (value.is_string()) {
            layer.set[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            layer.set[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            // The library's is_number_integer is also true for unsigned numbers, so these are
            // excluded here and get the range check below.
            layer.set[key] = value.get<std::int64_t>();
        } else if (value.is_number_unsigned()) {
            // Values are stored signed: 9223372036854775807 still fits, while 9223372036854775808
            // is reported and not set, which leaves any earlier value in place.
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                layer.problems.push_back(std::string(origin) + ": \"" + key + "\" is out of range");
            } else {
                layer.set[key] = static_cast<std::int64_t>(value.get<std::uint64_t>());
            }
        } else if (value.is_number_float()) {
            layer.set[key] = value.get<double>();
        } else if (value.is_array()) {
            std::vector<std::string> list;
            // One item that is not a text rejects the whole list rather than shortening it. An
            // empty array passes and is stored as an empty list.
            bool texts = true;
            for (const auto& item : value) {
                if (!item.is_string()) {
                    texts = false;
                    break;
                }
                list.push_back(item.get<std::string>());
            }
            if (texts) {
                layer.set[key] = std::move(list);
            } else {
                layer.problems.push_back(std::string(origin) + ": \"" + key +
                                         "\" is a list of something other than texts");
            }
        }
    }
}

// A whole number may stand for a number; otherwise a value keeps its kind.
bool SameKind(const Settings::Value& earlier, const Settings::Value& later) {
    if (earlier.index() == later.index()) return true;
    // The allowance runs one way: 2 may replace 0.5, but 0.5 may not replace 2.
    return std::holds_alternative<double>(earlier) && std::holds_alternative<std::int64_t>(later);
}

std::string KindName(const Settings::Value& value) {
    // Indexed by the variant's index, so the order here must follow the order of the alternatives
    // in Settings::Value.
    static constexpr const char* kNames[] = {"a text", "a whole number", "a number", "a switch",
                                             "a list of texts"};
    return kNames[value.index()];
}

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Created on first use with empty settings, so the pointer is not null before the first
// SetCurrent. Hold CurrentMutex while reading or assigning through the returned reference.
std::shared_ptr<const Settings>& CurrentSlot() {
    static std::shared_ptr<const Settings> current = std::make_shared<const Settings>();
    return current;
}

}  // namespace

// Returns false when anything was reported, yet entries without a problem have still been applied.
// Only text that fails to parse or is not an object leaves the values untouched.
bool Settings::LoadText(std::string_view json, std::string_view origin) {
    const auto document = ParseBoundedJson(json, {kMaxSettingsBytes});
    if (!document) {
        problems_.push_back(std::string(origin) + " " + document.error().message);
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    if (!document->is_object()) {
        problems_.push_back(std::string(origin) + " is not a JSON object");
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    Layer layer;
    Flatten(*document, "", origin, layer);
    // Clearing comes before setting and drops the history too, so a ranged getter cannot bring a
    // cleared value back. With the key gone, a later load may also give it another kind.
    for (const auto& key : layer.cleared) {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        replaced_.erase(key);
    }
    for (auto& [key, value] : layer.set) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(key, std::move(value));
            continue;
        }
        if (!SameKind(it->second, value)) {
            layer.problems.push_back(std::string(origin) + ": \"" + key + "\" is " + KindName(value) +
                                     ", not " + KindName(it->second) + " as before; the earlier value stays");
            continue;
        }
        // History grows oldest first, and GetInRange relies on that by walking it backwards.
        replaced_[key].push_back(std::move(it->second));
        it->second = std::move(value);
    }
    for (auto& problem : layer.problems) {
        Log::Warning("Settings: " + problem);
        problems_.push_back(std::move(problem));
    }
    return layer.problems.empty();
}

bool Settings::LoadFile(const std::string& path, bool optional) {
    const FileReadResult file = ReadWholeFile(path, kMaxSettingsBytes);
    // Optional excuses only a missing file; one that is too large or fails to read is still a
    // problem.
    if (file.status == FileReadStatus::NotFound && optional) return true;
    if (!file.ok()) {
        problems_.push_back(file.status == FileReadStatus::TooLarge
                                ? path + " is larger than " + std::to_string(kMaxSettingsBytes) + " bytes"
                                : file.message);
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    return LoadText(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                    path);
}

Settings Settings::LoadStandard(const std::string& contentDir, const std::string& dataDir) {
    Settings settings;
    // The content file goes first so that the data file overrides it. Failures don't stop the
    // loading; they stay in the returned object's problems.
    settings.LoadFile(contentDir + "/settings.json");
    settings.LoadFile(dataDir + "/settings.json", true);
    return settings;
}

// The pointer refers to the stored value itself and is null for an unknown key.
const Settings::Value* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<std::string> Settings::FindString(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto text = FindString(key);
    return text ? std::move(*text) : std::string(fallback);
}

std::int64_t Settings::GetLong(std::string_view key, std::int64_t fallback) const {
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const auto* number = std::get_if<std::int64_t>(value)) return *number;
    return fallback;
}

// Unlike GetLong, which gives the fallback for a real number, this one also takes a whole number
// and converts it.
double Settings::GetDouble(std::string_view key, double fallback) const {
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const auto* number = std::get_if<double>(value)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(value)) return static_cast<double>(*number);
    return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    return fallback;
}

std::vector<std::string> Settings::GetStringList(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return {};
    if (const auto* list = std::get_if<std::vector<std::string>>(value)) return *list;
    return {};
}

// Tries the current value, then the replaced ones from newest to oldest, then the fallback, which
// is not itself checked against the range. With 5, 50 and 500 loaded in turn and a range of 0 to
// 100, 500 is refused with a warning and 50 is returned. A missing key gives the fallback
// silently.
template <typename T>
T Settings::GetInRange(std::string_view key, T fallback, T min, T max) const {
    const auto inRange = [&](const Value& value) -> std::optional<T> {
        std::optional<T> number;
        if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            if constexpr (std::is_same_v<T, double>)
                number = static_cast<double>(*whole);
            else
                number = *whole;
        } else if (const auto* real = std::get_if<double>(&value)) {
            // For a whole-number getter a real value leaves number empty and so counts as out of
            // range; it is not rounded.
            if constexpr (std::is_same_v<T, double>) number = *real;
        }
        if (number && *number >= min && *number <= max) return number;
        return std::nullopt;
    };
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const auto number = inRange(*value)) return *number;
    std::ostringstream range;
    range << "[" << min << ", " << max << "]";
    Log::Warning("Settings: \"" + std::string(key) + "\" is not a number in " + range.str() +
                 "; the earlier value (or else the default) stays");
    if (const auto earlier = replaced_.find(key); earlier != replaced_.end()) {
        for (auto it = earlier->second.rbegin(); it != earlier->second.rend(); ++it)
            if (const auto number = inRange(*it)) return *number;
    }
    return fallback;
}

std::int64_t Settings::GetLong(std::string_view key, std::int64_t fallback, std::int64_t min,
                               std::int64_t max) const {
    return GetInRange<std::int64_t>(key, fallback, min, max);
}

double Settings::GetDouble(std::string_view key, double fallback, double min, double max) const {
    return GetInRange<double>(key, fallback, min, max);
}

// Overwrites directly: no kind check is made, and the value it replaces is not added to replaced_.
void Settings::Set(std::string key, Value value) {
    values_[std::move(key)] = std::move(value);
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// The caller shares ownership of the snapshot, so it stays valid and unchanged after a later
// SetCurrent; call again to see the new settings.
std::shared_ptr<const Settings> Settings::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

void Settings::SetCurrent(Settings settings) {
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::make_shared<const Settings>(std::move(settings));
}

}  // namespace engine
