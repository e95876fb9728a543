#pragma once

#include <cstddef>
#include <cstdint>

// Scanline filters of the PNG format, shared by the encoder and the fast decoding path. Kept apart so
// this one file can be built for vectorisation.
namespace engine::png_filters {

enum FilterType : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Of None, Sub, Up and Average, the filter whose output, read as signed bytes, has the smallest sum of
// magnitudes (the usual heuristic, libpng's). cur and prev are rows of n bytes at 4 bytes per pixel; prev is
// the row above, all zeros for the first row.
FilterType ChooseFilter(const std::uint8_t* cur, const std::uint8_t* prev, std::size_t n);

// Filters a row of 4-byte pixels into out (n bytes, without the type byte).
void FilterRow(FilterType type, const std::uint8_t* cur, const std::uint8_t* prev, std::uint8_t* out,
               std::size_t n);

// Reverses a filter: out = filtered row plus prediction from out's left neighbours and prev, the
// unfiltered row above (zeros for the first). bpp is the pixel size in bytes (3 or 4). Returns false
// for an unknown filter type.
bool UnfilterRow(std::uint8_t type, const std::uint8_t* filtered, const std::uint8_t* prev, std::uint8_t* out,
                 std::size_t n, std::size_t bpp);

}  // namespace engine::png_filters
