#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Expected.h"
#include "platform/image/Texture2D.h"

struct libdeflate_compressor;
struct z_stream_s;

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

// Writes an 8-bit RGBA PNG (colour type 6, not interlaced), top row first as image files are. A picture
// of several strips (see PngEncodeJob) has them compressed on several threads.
Expected<std::vector<std::uint8_t>, PngError> EncodePng(const Texture2D& texture,
                                                        const PngEncodeOptions& options = {});

// The largest file EncodePng writes for a picture of width x height, whatever its pixels and options;
// 0 for a picture without pixels.
std::size_t MaxPngBytes(int width, int height);

// EncodePng for a run of pictures: one compressor and its buffers serve them all, strip after strip
// (see PngEncodeJob). Not shared between threads; give each its own.
class PngEncoder {
  public:
    explicit PngEncoder(const PngEncodeOptions& options = {});
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    Expected<std::vector<std::uint8_t>, PngError> Encode(const Texture2D& texture);

  private:
    friend class PngEncodeJob;
    struct CompressorDeleter {
        void operator()(libdeflate_compressor* compressor) const;
    };
    struct InflaterDeleter {
        void operator()(z_stream_s* inflater) const;
    };
    PngEncodeOptions options_;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
    int compressorLevel_ = 0;
    // Finds the block boundaries of a strip's compressed data.
    std::unique_ptr<z_stream_s, InflaterDeleter> inflater_;
    // A strip's filtered rows and its compressed data, kept at the largest size seen so far.
    std::unique_ptr<std::uint8_t[]> raw_, stream_;
    std::size_t rawCapacity_ = 0, streamCapacity_ = 0;
};

// One picture's encoding, cut into strips of rows that are compressed independently, so that several
// threads can share a large picture: each compresses strips with its own encoder, then Finish joins
// them into one file. The file is the same whoever compressed which strip, in whatever order, and the
// same as EncodePng's with these options.
class PngEncodeJob {
  public:
    // The texture is read until every strip is compressed, and must not change meanwhile.
    explicit PngEncodeJob(const Texture2D& texture, const PngEncodeOptions& options = {});

    // None for an empty texture.
    std::size_t StripCount() const { return strips_.size(); }
    // Compresses one strip with the encoder's compressor and buffers (its options do not matter).
    // Different strips may be compressed at the same time on different threads.
    void CompressStrip(std::size_t index, PngEncoder& encoder);
    // The file: compresses the strips not compressed yet with the encoder, then joins them all; the
    // first strip's error instead when one failed. Gives the compressed strips' memory back.
    Expected<std::vector<std::uint8_t>, PngError> Finish(PngEncoder& encoder);

  private:
    struct Strip {
        int firstRow = 0, rows = 0;  // in file order, top row first
        std::vector<std::uint8_t> deflate;
        std::uint32_t adler = 1;
        std::size_t rawSize = 0;
        bool compressed = false;
        std::optional<PngError> error;
    };
    const Texture2D& texture_;
    PngEncodeOptions options_;
    std::vector<Strip> strips_;
};

// Reads any standard PNG: greyscale, grey with alpha, RGB, RGBA and palette images, bit depths 1 to 16,
// interlaced or not, transparency chunks applied, gamma ignored. 16-bit channels keep their high byte.
// The whole file is checked up to its end chunk: every chunk must be whole and match its checksum,
// optional ones included, since a damaged transparency chunk alone would change the picture.
Expected<Texture2D, PngError> DecodePng(std::span<const std::uint8_t> bytes,
                                        const PngDecodeLimits& limits = {});

}  // namespace engine
