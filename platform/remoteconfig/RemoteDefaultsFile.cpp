/*
 * Turns a JSON list of typed variables into RemoteDefaults, gathering problems instead of stopping
 * at the first bad item. LoadRemoteDefaults reads the file and hands its text to
 * ParseRemoteDefaults, which checks each item's name, type, repetition and value in that order. A
 * fault of the file or of the document's outer shape gives one problem and no entries. Otherwise
 * good entries and problems can come back together, so a caller has to look at both.
 */
#include "platform/remoteconfig/RemoteDefaultsFile.h"

#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"
#include "platform/settings/Settings.h"

namespace engine {

namespace {

// 1,048,576 bytes. It bounds the file read only; text given straight to ParseRemoteDefaults meets
// ParseBoundedJson's default limits instead.
constexpr std::size_t kMaxDefaultsBytes = 1 << 20;

// The match is exact, so "Bool" or "int" gives nothing. These texts are the ones ToString returns
// and the two must stay in step.
std::optional<RemoteValueKind> KindFromText(std::string_view text) {
    if (text == "bool") return RemoteValueKind::Boolean;
    if (text == "double") return RemoteValueKind::Double;
    if (text == "long") return RemoteValueKind::Long;
    if (text == "string") return RemoteValueKind::String;
    return std::nullopt;
}

// Kinds are not converted, except that a whole number is accepted as a Double. For instance 3 fits
// both Double and Long, 3.0 fits only Double, and 1 is no Boolean.
std::optional<RemoteDefault> ValueOfKind(const nlohmann::json& value, RemoteValueKind kind) {
    switch (kind) {
        case RemoteValueKind::Boolean:
            if (value.is_boolean()) return RemoteDefault(value.get<bool>());
            break;
        case RemoteValueKind::Double:
            if (value.is_number()) return RemoteDefault(value.get<double>());
            break;
        case RemoteValueKind::Long:
            // nlohmann keeps non-negative integers as unsigned, and reading one above the signed
            // maximum as int64 would change its value. So 9223372036854775807 passes and
            // 9223372036854775808 is refused, while negative numbers skip the comparison.
            if (value.is_number_integer() &&
                (!value.is_number_unsigned() ||
                 value.get<std::uint64_t>() <=
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
                return RemoteDefault(value.get<std::int64_t>());
            }
            break;
        case RemoteValueKind::String:
            if (value.is_string()) return RemoteDefault(value.get<std::string>());
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(RemoteValueKind kind) {
    switch (kind) {
        case RemoteValueKind::Boolean:
            return "bool";
        case RemoteValueKind::Double:
            return "double";
        case RemoteValueKind::Long:
            return "long";
        case RemoteValueKind::String:
            return "string";
    }
    return "string";
}

// Searches in file order. The pointer leads into `entries`, so it is good only while that vector
// lives and is not changed.
const RemoteDefaultEntry* RemoteDefaults::Find(std::string_view name) const {
    for (const auto& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

RemoteDefaults ParseRemoteDefaults(std::string_view json, const Settings& settings) {
    RemoteDefaults out;
    auto parsed = ParseBoundedJson(json);
    if (!parsed) {
        out.problems.push_back("the document " + parsed.error().message);
        return out;
    }
    const nlohmann::json document = std::move(*parsed);
    const auto variables = document.is_object() ? document.find("variables") : document.end();
    // The order of the tests matters: the iterator may be dereferenced only once it is known not
    // to be end().
    if (!document.is_object() || variables == document.end() || !variables->is_array()) {
        out.problems.push_back("the document has no \"variables\" list");
        return out;
    }
    std::set<std::string, std::less<>> seen;
    std::size_t index = 0;
    for (const auto& item : *variables) {
        // Counts from 0 and includes refused items, so "variable 2" is the third item in the list.
        const std::string at = "variable " + std::to_string(index++);
        // Looking up an absent key in a const nlohmann object is undefined, so contains() must
        // come before the index.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            out.problems.push_back(at + " has no name");
            continue;
        }
        const std::string name = item["name"].get<std::string>();
        // An absent type, one that is not a text and an unknown name all end as the same problem.
        const auto type = item.contains("type") && item["type"].is_string()
                              ? KindFromText(item["type"].get<std::string>())
                              : std::nullopt;
        if (!type) {
            out.problems.push_back("\"" + name + "\" has no known type");
            continue;
        }
        if (seen.contains(name)) {
            out.problems.push_back("\"" + name + "\" is given twice; the first stays");
            continue;
        }
        std::optional<RemoteDefault> value;
        // Looked for before "value": an item with both takes the setting, and its "value" is
        // ignored.
        if (auto setting = item.find("setting"); setting != item.end()) {
            if (*type != RemoteValueKind::String || !setting->is_string()) {
                out.problems.push_back("\"" + name + "\" takes a setting but is not a text");
                continue;
            }
            const std::string key = setting->get<std::string>();
            auto text = settings.FindString(key);
            // There is no `continue` here, unlike at the other faults: the entry stays in the list
            // with an empty text beside its problem.
            if (!text) out.problems.push_back("\"" + name + "\" needs the setting \"" + key + "\"");
            value = RemoteDefault(text.value_or(std::string()));
        } else if (auto given = item.find("value"); given != item.end()) {
            value = ValueOfKind(*given, *type);
            if (!value) {
                out.problems.push_back("\"" + name + "\" has a value that is not a " +
                                       std::string(ToString(*type)));
                continue;
            }
        } else {
            out.problems.push_back("\"" + name + "\" has no value");
            continue;
        }
        // Only accepted names are remembered. If the first "a" is refused for its value, a later
        // valid "a" is taken and not reported as a repeat.
        seen.insert(name);
        // `value` is set on each path that gets here, as the branches without one have already
        // moved on to the next item.
        out.entries.push_back({name, *type, std::move(*value)});
    }
    return out;
}

RemoteDefaults LoadRemoteDefaults(const std::string& path, const Settings& settings) {
    const FileReadResult file = ReadWholeFile(path, kMaxDefaultsBytes);
    if (!file.ok()) {
        RemoteDefaults out;
        out.problems.push_back(file.status == FileReadStatus::TooLarge
                                   ? path + " is larger than " + std::to_string(kMaxDefaultsBytes) + " bytes"
                                   : path + " cannot be read");
        return out;
    }
    // The view borrows file.bytes, which outlives the call; the entries hold their own copies of
    // the texts.
    return ParseRemoteDefaults(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), settings);
}

}  // namespace engine
