#include "platform/settings/Settings.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxSettingsBytes = 1 << 20;

struct Layer {
    std::map<std::string, Settings::Value, std::less<>> set;
    std::vector<std::string> cleared;
    std::vector<std::string> problems;
};

void Flatten(const nlohmann::json& node, const std::string& prefix, std::string_view origin, Layer& layer) {
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            Flatten(value, key, origin, layer);
        } else if (value.is_null()) {
            layer.cleared.push_back(key);
        } else if (value.is_string()) {
            layer.set[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            layer.set[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            layer.set[key] = value.get<std::int64_t>();
        } else if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                layer.problems.push_back(std::string(origin) + ": \"" + key + "\" is out of range");
            } else {
                layer.set[key] = static_cast<std::int64_t>(value.get<std::uint64_t>());
            }
        } else if (value.is_number_float()) {
            layer.set[key] = value.get<double>();
        } else if (value.is_array()) {
            std::vector<std::string> list;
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

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const Settings>& CurrentSlot() {
    static std::shared_ptr<const Settings> current = std::make_shared<const Settings>();
    return current;
}

}  // namespace

bool Settings::LoadText(std::string_view json, std::string_view origin) {
    // The parser's own message quotes the text around the fault, which may be a key; only the position
    // is reported.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& error) {
        problems_.push_back(std::string(origin) + ": not valid JSON at byte " + std::to_string(error.byte));
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    if (!document.is_object()) {
        problems_.push_back(std::string(origin) + ": not a JSON object");
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    Layer layer;
    Flatten(document, "", origin, layer);
    for (const auto& key : layer.cleared) {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    for (auto& [key, value] : layer.set) values_[key] = std::move(value);
    for (auto& problem : layer.problems) {
        Log::Warning("Settings: " + problem);
        problems_.push_back(std::move(problem));
    }
    return layer.problems.empty();
}

bool Settings::LoadFile(const std::string& path, bool optional) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (optional) return true;
        problems_.push_back(path + ": cannot be read");
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    std::string text;
    text.resize(kMaxSettingsBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > kMaxSettingsBytes) {
        problems_.push_back(path + ": larger than " + std::to_string(kMaxSettingsBytes) + " bytes");
        Log::Warning("Settings: " + problems_.back());
        return false;
    }
    text.resize(got);
    return LoadText(text, path);
}

Settings Settings::LoadStandard(const std::string& contentDir, const std::string& dataDir) {
    Settings settings;
    settings.LoadFile(contentDir + "/settings.json");
    settings.LoadFile(dataDir + "/settings.json", true);
    return settings;
}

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

void Settings::Set(std::string key, Value value) {
    values_[std::move(key)] = std::move(value);
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

std::shared_ptr<const Settings> Settings::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

void Settings::SetCurrent(Settings settings) {
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::make_shared<const Settings>(std::move(settings));
}

}  // namespace engine
