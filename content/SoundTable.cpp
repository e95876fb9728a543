/*
 * Turns a JSON list of sounds into table entries, and those entries into audio clips and Sound
 * records. RegisterSoundClips has to run before MakeSounds on the same table, because MakeSounds
 * only looks clips up by name. Bad input is logged, and what could be read is still returned, so
 * callers must expect a short or empty table.
 */
#include "content/SoundTable.h"

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"

namespace {

bool IsText(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

// Whole numbers count as well as fractions, so 2 and 2.5 both pass; a missing key, a string or a
// non-finite value does not.
bool IsNumber(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number() && std::isfinite(it->get<double>());
}

}  // namespace

std::vector<SoundTableEntry> ReadSoundTable(const std::string& path) {
    std::vector<SoundTableEntry> table;
    const engine::JsonLimits limits;
    const auto file = engine::ReadWholeFile(path, limits.maxBytes);
    if (!file.ok()) {
        engine::Log::Error("Sound table not found: " + path);
        return table;
    }
    const auto parsed = engine::ParseBoundedJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), limits);
    // A failed parse becomes a null value, which fails the object test below and so shares its
    // error message.
    const nlohmann::json root = parsed ? *parsed : nlohmann::json();
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
        engine::Log::Error("Sound table " + path + " is not an object with a \"sounds\" list");
        return table;
    }
    const auto& sounds = root["sounds"];
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const auto& entry = sounds[i];
        // The order matters: a const lookup with [] needs the key to exist, so IsNumber comes
        // before the length is read. A length of 0 passes and -0.1 does not; a missing volume
        // passes and becomes 1.
        const bool valid = entry.is_object() && IsText(entry, "name") && IsText(entry, "clip") &&
                           IsNumber(entry, "length") && entry["length"].get<double>() >= 0 &&
                           (!entry.contains("volume") || IsNumber(entry, "volume"));
        if (!valid) {
            engine::Log::Error("Sound table " + path + ": entry " + std::to_string(i) +
                               " needs a name, a clip, a length of 0 or more and a numeric volume; skipped");
            continue;
        }
        table.push_back({entry["name"].get<std::string>(), entry["clip"].get<std::string>(),
                         entry["length"].get<double>(), entry.value("volume", 1.0f)});
    }
    return table;
}

std::string GameSoundTablePath() {
    return (content::ContentFolder() / "sounds.json").string();
}

const std::vector<SoundTableEntry>& GameSoundTable() {
    // Read on the first call; a failed read therefore stays an empty table for the whole run.
    static const std::vector<SoundTableEntry> table = ReadSoundTable(GameSoundTablePath());
    return table;
}

void RegisterSoundClips(const std::vector<SoundTableEntry>& table) {
    for (const SoundTableEntry& entry : table) engine::AudioClips::Register(entry.clip, entry.length);
}

// One record per entry in table order, so index i means the same sound in both lists.
std::vector<SoundPtr> MakeSounds(const std::vector<SoundTableEntry>& table) {
    std::vector<SoundPtr> sounds;
    sounds.reserve(table.size());
    for (const SoundTableEntry& entry : table) {
        auto sound = std::make_shared<Sound>();
        sound->name = entry.name;
        sound->clip = engine::AudioClips::Find(entry.clip);
        sound->volume = entry.volume;
        sound->type = Sound::Type::EFFECT;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}
