#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Expected.h"
#include "platform/image/Texture2D.h"

struct libdeflate_compressor;

namespace engine {

enum class PngError {
    EmptyImage,  // encoding a texture with no pixels: PNG has no 0-pixel images
    NotPng,      // the signature is missing
    Truncated,   // the bytes end (or the image data runs out) before the image does
    BadCrc,      // a critical chunk fails its checksum
    BadHeader,   // the header chunk is missing, misplaced or holds invalid values
    TooLarge,    // beyond the decode limits
    Corrupt,     // anything else that is not a valid PNG: chunk order, compressed stream, filters
    OutOfMemory,
};

std::string_view ToString(PngError error);

// What a decoder accepts; pictures can come from anywhere, so nothing unbounded is allocated.
struct PngDecodeLimits {
    int maxWidth = Texture2D::kMaxSide;
    int maxHeight = Texture2D::kMaxSide;
    std::int64_t maxPixels = std::int64_t{1} << 26;  // 256 MiB of RGBA8
    // Optional chunks (text, colour profile, ...): one of them, and all together. A file over either
    // is refused as TooLarge.
    std::size_t maxChunkBytes = std::size_t{8} << 20;
    std::size_t maxChunkCacheBytes = std::size_t{32} << 20;
};

// Row filter of the encoder: one type for every row, or Adaptive, a choice per row.
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

// The defaults are the measured balance for the game's part textures, painted and authored
// (bench/image, bench/simulator): no larger than libpng's defaults, twice as fast on one thread, and
// quick to decode. The up filter beats the adaptive choice there in both size and time.
struct PngEncodeOptions {
    // Deflate effort, 1 (fastest) to 12 (smallest); values outside are clamped.
    int compressionLevel = 7;
    PngFilter filter = PngFilter::Up;
};

// Writes an 8-bit RGBA PNG (colour type 6, not interlaced), top row first as image files are.
Expected<std::vector<std::uint8_t>, PngError> EncodePng(const Texture2D& texture,
                                                        const PngEncodeOptions& options = {});

// EncodePng for a run of pictures: one compressor and its buffers serve them all. Not shared between
// threads; give each its own.
class PngEncoder {
  public:
    explicit PngEncoder(const PngEncodeOptions& options = {});
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    Expected<std::vector<std::uint8_t>, PngError> Encode(const Texture2D& texture);

  private:
    struct CompressorDeleter {
        void operator()(libdeflate_compressor* compressor) const;
    };
    PngEncodeOptions options_;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
    // Filtered rows and the compressed stream, kept at the largest size seen so far.
    std::unique_ptr<std::uint8_t[]> raw_, stream_;
    std::size_t rawCapacity_ = 0, streamCapacity_ = 0;
};

// Reads any standard PNG: greyscale, grey with alpha, RGB, RGBA and palette images, bit depths 1 to 16,
// interlaced or not, transparency chunks applied, gamma ignored. 16-bit channels keep their high byte.
// The whole file is checked up to its end chunk: every chunk must be whole and match its checksum,
// optional ones included, since a damaged transparency chunk alone would change the picture.
Expected<Texture2D, PngError> DecodePng(std::span<const std::uint8_t> bytes,
                                        const PngDecodeLimits& limits = {});

}  // namespace engine
