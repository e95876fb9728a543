#pragma once

#include <string>
#include <vector>

#include "foundation/Sound.h"

// The game's sound table (content/sounds.json): each sound's name, its clip's name and length, and its
// volume.
struct SoundTableEntry {
    std::string name;
    std::string clip;
    double length = 0;
    float volume = 1;
};

// The table's entries in file order. An unreadable file gives none and an entry that is not a sound
// is skipped; both are logged as errors.
std::vector<SoundTableEntry> ReadSoundTable(const std::string& path);
// The authored table.
std::string GameSoundTablePath();
// The authored table, read once for the run.
const std::vector<SoundTableEntry>& GameSoundTable();

// Registers every entry's clip with the audio clips.
void RegisterSoundClips(const std::vector<SoundTableEntry>& table);
// The sound service's records, their clips looked up among the registered ones.
std::vector<SoundPtr> MakeSounds(const std::vector<SoundTableEntry>& table);
