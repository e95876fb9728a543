/*
 * Opens up to four typefaces with FreeType and hands out rendered glyphs and line metrics. Load
 * fails without the regular face, which stands in for the others, so the later calls can count on
 * it. GetGlyph looks in the cache and, on a miss, has Select set the size, renders, and copies the
 * pixels out. Both getters change the size held by the shared FreeType face and take no lock, so
 * calls from several threads need one around them.
 */
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// In the order of FontSet::Face, whose values index this list as well as Library's faces and
// selected sizes.
constexpr std::array<const char*, 4> kFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                               "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
// FreeType renders sizes up to this; larger asks are drawn at it.
constexpr int kMaxPixelSize = 512;

// The face sits from bit 56, the size from bit 32, the character below. Sizes are clamped to 512
// first, so the parts never overlap: Regular, 16 pixels, 'A' gives 0x1000000041.
std::uint64_t Key(FontSet::Face face, int pixelSize, char32_t character) {
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(pixelSize) << 32) |
           static_cast<std::uint64_t>(character);
}

}  // namespace

struct FontSet::Library {
    FT_Library library = nullptr;
    std::array<FT_Face, 4> faces{};
    // The size last set on each face; 0 means none yet, as real sizes start at 1.
    std::array<int, 4> selected{};

    ~Library() {
        // Faces must go before the library, because FT_Done_FreeType also frees the faces still
        // open.
        for (FT_Face face : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontSet::FontSet() : library_(std::make_unique<Library>()) {}
// Defined here because unique_ptr can only delete Library where the type is complete.
FontSet::~FontSet() = default;

std::filesystem::path FontSet::DefaultFolder() {
    if (const char* folder = std::getenv("GUNSIM_FONT_DIR"); folder && *folder) return folder;
    return "/usr/share/fonts/truetype/dejavu";
}

Expected<std::shared_ptr<FontSet>, std::string> FontSet::Load(const std::filesystem::path& folder) {
    // The set owns each handle from here on, so an early return closes what was opened.
    std::shared_ptr<FontSet> set(new FontSet());
    Library& lib = *set->library_;
    if (FT_Init_FreeType(&lib.library) != 0) return std::string("FreeType could not start");
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        const std::filesystem::path file = folder / kFiles[i];
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            if (i == 0)
                return "no font for the screen's texts: " + file.string() +
                       " is missing (Debian's fonts-dejavu-core installs it; GUNSIM_FONT_DIR names another "
                       "folder)";
            continue;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(lib.library, file.c_str(), 0, &face) != 0 || !face) {
            if (i == 0)
                return "no font for the screen's texts: " + file.string() + " is not a font FreeType reads";
            continue;
        }
        lib.faces[i] = face;
    }
    return set;
}

// The face must be loaded; both callers swap an absent one for Regular beforehand.
void FontSet::Select(Face face, int pixelSize) {
    const auto i = static_cast<std::size_t>(face);
    FT_Face f = library_->faces[i];
    if (library_->selected[i] == pixelSize) return;
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
    library_->selected[i] = pixelSize;
}

const FontSet::Glyph& FontSet::GetGlyph(Face face, int pixelSize, char32_t character) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Swapped before the key is made, so a missing bold shares the regular face's cached glyphs.
    if (!library_->faces[static_cast<std::size_t>(face)]) face = Face::Regular;
    // The map never moves its elements as it grows, so returned references stay good. The entry is
    // added before rendering, so a failed character stays cached as an empty glyph and is not
    // tried again.
    const auto [found, added] = glyphs_.try_emplace(Key(face, pixelSize, character));
    if (!added) return found->second;
    Glyph& glyph = found->second;
    Select(face, pixelSize);
    FT_Face f = library_->faces[static_cast<std::size_t>(face)];
    // A character the font lacks draws as its missing-glyph box, as phones do.
    if (FT_Load_Char(f, character, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType counts in 64ths of a pixel: 640 becomes 10.
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    // Row by row, since a bitmap row may be padded to a pitch beyond its width while coverage is
    // packed tight.
    for (int y = 0; y < glyph.height; ++y)
        std::memcpy(
            glyph.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width),
            bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
            static_cast<std::size_t>(glyph.width));
    return glyph;
}

FontSet::Metrics FontSet::GetMetrics(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!library_->faces[static_cast<std::size_t>(face)]) face = Face::Regular;
    Select(face, pixelSize);
    const FT_Size_Metrics& m = library_->faces[static_cast<std::size_t>(face)]->size->metrics;
    return {static_cast<int>(m.ascender >> 6), static_cast<int>(m.descender >> 6),
            static_cast<int>(m.height >> 6)};
}

}  // namespace engine
