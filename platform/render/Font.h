#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Expected.h"

namespace engine {

// The typefaces the screen's texts are drawn in: the DejaVu Sans family of Debian's fonts-dejavu-core,
// read with FreeType. Glyphs are rendered once per face, pixel size and character and kept.
class FontSet {
  public:
    enum class Face { Regular, Bold, Italic, BoldItalic };

    // One rendered glyph: its coverage, a byte a pixel, top row first; where it sits from the pen on the
    // baseline (left, and top upwards); how far the pen moves on.
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;
    };
    // Of a face at a pixel size: above and below the baseline (descender is negative), and from one
    // baseline to the next.
    struct Metrics {
        int ascender = 0;
        int descender = 0;
        int lineHeight = 0;
    };

    // Debian's folder of fonts-dejavu-core, unless GUNSIM_FONT_DIR names another.
    static std::filesystem::path DefaultFolder();
    // The faces in `folder`: DejaVuSans.ttf is needed; the bold and oblique ones stand in for it when
    // there. An error that names the missing file and the package that brings it.
    static Expected<std::shared_ptr<FontSet>, std::string> Load(const std::filesystem::path& folder);

    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const Glyph& GetGlyph(Face face, int pixelSize, char32_t character);
    Metrics GetMetrics(Face face, int pixelSize);

  private:
    struct Library;
    FontSet();
    void Select(Face face, int pixelSize);

    std::unique_ptr<Library> library_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine
