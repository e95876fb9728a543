#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"

namespace engine {

class Settings;

// The kind of a remote variable's value, in the order the authored records number them.
enum class RemoteValueKind { Boolean = 0, Double = 1, Long = 2, String = 3 };
std::string_view ToString(RemoteValueKind kind);

struct RemoteDefaultEntry {
    std::string name;
    RemoteValueKind kind = RemoteValueKind::String;
    RemoteDefault value;
};

struct RemoteDefaults {
    std::vector<RemoteDefaultEntry> entries;  // in file order
    std::vector<std::string> problems;        // authoring faults; the entry concerned is left out

    const RemoteDefaultEntry* Find(std::string_view name) const;
};

// Reads authored remote-variable defaults:
//   {"variables": [{"name": "...", "type": "bool" | "long" | "double" | "string",
//                   "value": ...} or, for configuration values, {..., "setting": "settings.key"}]}
// A "setting" entry takes its text from the settings (an absent setting is a problem and reads as "").
// Every fault is a problem: unknown type, a value of another type, a repeated name (the first wins).
RemoteDefaults ParseRemoteDefaults(std::string_view json, const Settings& settings);
RemoteDefaults LoadRemoteDefaults(const std::string& path, const Settings& settings);

}  // namespace engine
