#pragma once

// libpng used directly as the second, independent PNG implementation the codec is checked against.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace image_test {

struct PaletteEntry {
    std::uint8_t r, g, b;
};

// A PNG in libpng's own terms: packed big-endian scanlines, top row first.
struct LibpngImage {
    std::uint32_t width = 0, height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<PaletteEntry> palette;       // palette images
    std::vector<std::uint8_t> paletteAlpha;  // tRNS for palette images
    std::optional<png_color_16> key;         // tRNS colour key for grey and RGB images
    int compressionLevel = -1;               // -1: libpng's default
};

inline std::vector<std::uint8_t> LibpngWrite(const LibpngImage& image) {
    // Everything with a destructor lives before setjmp, so an error's longjmp skips none of them.
    std::vector<std::uint8_t> out;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the image");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (image.compressionLevel >= 0) png_set_compression_level(png, image.compressionLevel);
    for (const auto& e : image.palette) palette.push_back({e.r, e.g, e.b});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!image.paletteAlpha.empty())
        png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                     nullptr);
    if (image.key) {
        png_color_16 key = *image.key;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    for (const auto& r : image.rows) rows.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Decoded as RGBA8, top row first; none when libpng rejects the file. Uses libpng's simplified reader,
// exact for the 8-bit files the codec writes (it would apply gamma to 16-bit ones).
struct LibpngRgba {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

inline std::optional<LibpngRgba> LibpngReadRgba(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    LibpngRgba result{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

}  // namespace image_test
