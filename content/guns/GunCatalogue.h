#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "simulator/GunSO.h"

namespace content {

// content/guns: "catalogue.json" names the guns in catalogue order; each gun is "<keyName>.json".
std::filesystem::path GunCatalogueFolder();

// Reads a catalogue folder into new gun assets, registering their audio clips and visual templates
// ("Guns/<keyName>"). A gun whose file is missing or malformed is logged as an error and left out.
std::vector<std::shared_ptr<GunSO>> LoadGunCatalogue(const std::filesystem::path& folder);

// The game's catalogue, read once: every scene shares these assets for the whole run.
const std::vector<std::shared_ptr<GunSO>>& GunCatalogue();

// What makes a catalogue unusable, one line per fault; empty when it is sound. Key names must be
// distinct and safe as file names; default-skin names distinct across the catalogue and from every
// key name; each gun needs a bullet, a shoot mode, and a texture for every part its skins name.
std::vector<std::string> CheckGunCatalogue(const std::vector<std::shared_ptr<GunSO>>& guns);

// Letters, digits, '_' and '-', not empty, short enough for its picture file names.
bool IsFileNameSafeKey(const std::string& keyName);

}  // namespace content
