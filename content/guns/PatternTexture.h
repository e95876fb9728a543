#pragma once

#include <string>
#include <vector>

#include "platform/image/PixelTypes.h"
#include "platform/image/Texture2D.h"

namespace content {

// How the catalogue describes a generated texture: a pattern over one to three colours.
//   solid     the first colour
//   stripes   diagonal bands of `period` pixels, cycling through the colours
//   checker   squares of `period` pixels, alternating the first two colours
//   gradient  bottom to top from the first colour to the second
//   camo      blotches of smooth noise, one colour per band of its value
//   noise     the first colour with a per-pixel grain of +/- `amount`
struct PatternRecipe {
    std::string pattern = "solid";
    std::vector<engine::Color32> colors;
    int period = 8;
    float amount = 0.05f;
    unsigned seed = 1;
    int width = 0;  // 0: the size the part or icon gives it
    int height = 0;
};

// Parses "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(const std::string& text, engine::Color32& out);

// Paints the recipe over the whole texture, at the texture's size. Deterministic: one recipe always
// makes the same pixels at one size. An unknown pattern is the first colour.
void PaintPattern(const PatternRecipe& recipe, engine::Texture2D& texture);

}  // namespace content
