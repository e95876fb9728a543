#pragma once

#include <cstdint>

// The painting state of the custom-skin scene: which tool, if any, is on.
enum class CustomSkinStates : std::int32_t {
    Preview = 0,           // no tool
    ColorMode = 1,         // colour painting with the sphere tool
    StickerMode = 2,       // sticker stamping with the decal tool
    ReplaceColorMode = 3,  // colour replacement with the replace tool
};
