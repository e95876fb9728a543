#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "workshop/PaintingColorSO.h"
#include "workshop/StickerSO.h"

namespace content {

// content/workshop: "colors.json", "stickers.json" and the sticker pictures in "stickers/".
std::filesystem::path SkinSourceFolder();

// The colours of a colour file, in button order. A malformed entry is logged as an error and left out.
std::vector<std::shared_ptr<PaintingColorSO>> LoadPaintingColors(const std::filesystem::path& file);
// The stickers of a sticker file, each with its PNG picture from the "stickers" folder beside the file
// as its icon. An entry whose picture is missing or unreadable is logged as an error and left out.
std::vector<std::shared_ptr<StickerSO>> LoadStickers(const std::filesystem::path& file);

// The game's colours and stickers, read once: the assets keep their unlock state for the whole run.
const std::vector<std::shared_ptr<PaintingColorSO>>& PaintingColors();
const std::vector<std::shared_ptr<StickerSO>>& Stickers();

// What makes the lists unusable, one line per fault; empty when they are sound. Object names are the
// suffixes of the unlock flags, which colours and stickers share, so they must be distinct across
// both lists; every sticker needs a picture.
std::vector<std::string> CheckSkinSources(const std::vector<std::shared_ptr<PaintingColorSO>>& colors,
                                          const std::vector<std::shared_ptr<StickerSO>>& stickers);

}  // namespace content
