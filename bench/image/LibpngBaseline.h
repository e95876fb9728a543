/*
 * Converts between the engine's textures and PNG files held in memory, using libpng through its
 * callback interface. Both directions flip the rows, so a texture that is encoded and decoded
 * again comes back the right way up. A libpng error jumps back to the setjmp point, where the
 * libpng structs are freed and the error becomes a std::runtime_error.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/image/Texture2D.h"

namespace gunsim_bench {

// libpng at its default settings (zlib level 6, adaptive filters), the baseline the codec is measured
// against. Rows are written top first like the codec does, so both see the same image.
inline std::vector<std::uint8_t> LibpngEncode(const engine::Texture2D& texture) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng encode failed");
    }
    // The callback gets the output vector back through the io pointer and appends each chunk, so
    // the vector must outlive the writing.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    const int w = texture.Width(), h = texture.Height();
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // With h = 4, the texture's rows go out as 3, 2, 1, 0.
    for (int r = 0; r < h; ++r)
        png_write_row(png, reinterpret_cast<png_const_bytep>(texture.Row(h - 1 - r).data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline engine::Texture2D LibpngDecode(const std::vector<std::uint8_t>& bytes) {
    struct Reader {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at;
    } reader{&bytes, 0};
    // Declared before setjmp so an error's longjmp skips no destructor.
    engine::Texture2D texture;
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng decode failed");
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        // Running out of bytes must go through png_error, since libpng expects exactly n bytes and
        // has no short read.
        if (r->at + n > r->bytes->size()) png_error(p, "truncated");
        std::memcpy(data, r->bytes->data() + r->at, n);
        r->at += n;
    });
    png_read_info(png, info);
    // These four calls bring palette, grey, 16-bit and alpha-less files to 8-bit RGBA, the four
    // bytes a pixel that the texture's rows hold. Missing alpha becomes 0xFF, opaque.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the transformations, so that info describes the converted rows.
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info)),
              h = static_cast<int>(png_get_image_height(png, info));
    texture = engine::Texture2D(w, h);
    rows.resize(static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r)
        rows[static_cast<std::size_t>(r)] = reinterpret_cast<png_bytep>(texture.Row(h - 1 - r).data());
    // Reading the whole image at once lets libpng handle interlaced files too.
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return texture;
}

}  // namespace gunsim_bench
