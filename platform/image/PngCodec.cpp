#include "platform/image/PngCodec.h"

#include <libdeflate.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "platform/engine/Workers.h"
#include "platform/image/PngFilters.h"

namespace engine {

namespace {

namespace pf = png_filters;

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kRgba = 4;
// Image data goes out in chunks of at most this size: any size is valid, this keeps each one modest
// for decoders that hold a whole chunk.
constexpr std::size_t kIdatChunkBytes = std::size_t{1} << 20;
// Pictures are compressed in strips of rows (PngEncodeJob): a large one in strips of at least this much
// filtered data, and one of more than kSharedBytes in kLeastStrips at least, so that that many threads
// can share a mid-sized picture too.
constexpr std::size_t kStripBytes = std::size_t{1} << 20;
constexpr std::size_t kSharedBytes = std::size_t{256} << 10;
constexpr std::size_t kLeastStrips = 4;
// Deflate cannot expand data by more than this (a 258-byte match in two bits), so a file of n bytes
// holds at most about this times n bytes of image data.
constexpr std::uint64_t kMaxInflateRatio = 1032;

using Buffer = std::unique_ptr<std::uint8_t[]>;

// Uninitialised on purpose: these buffers are written whole before they are read, and touching
// megabytes only to zero them is a visible part of the encode time.
Buffer MakeBuffer(std::size_t n) {
    return std::make_unique_for_overwrite<std::uint8_t[]>(n);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t Crc(const std::uint8_t* typeAndData, std::size_t n) {
    return static_cast<std::uint32_t>(libdeflate_crc32(0, typeAndData, n));
}

// Writes one chunk at p, returns the end.
std::uint8_t* PutChunk(std::uint8_t* p, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    PutU32(p, static_cast<std::uint32_t>(size));
    std::memcpy(p + 4, type, 4);
    if (size > 0) std::memcpy(p + 8, data, size);
    PutU32(p + 8 + size, Crc(p + 4, size + 4));
    return p + 12 + size;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct ContextDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};

static_assert(static_cast<int>(PngFilter::None) == pf::kNone &&
              static_cast<int>(PngFilter::Sub) == pf::kSub && static_cast<int>(PngFilter::Up) == pf::kUp &&
              static_cast<int>(PngFilter::Average) == pf::kAverage &&
              static_cast<int>(PngFilter::Paeth) == pf::kPaeth);

// Filtered image data of file rows [first, first + count): per row a filter type byte and the filtered
// bytes.
void FilterRows(const Texture2D& texture, PngFilter filter, int first, int count, std::uint8_t* out) {
    const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * kRgba;
    const int height = texture.Height();
    const std::vector<std::uint8_t> zeros(first == 0 ? rowBytes : 0, 0);
    for (int r = first; r < first + count; ++r) {
        // PNG rows run top to bottom; texture rows bottom to top.
        const auto* cur = reinterpret_cast<const std::uint8_t*>(texture.Row(height - 1 - r).data());
        const auto* prev =
            r == 0 ? zeros.data() : reinterpret_cast<const std::uint8_t*>(texture.Row(height - r).data());
        std::uint8_t* dst = out + static_cast<std::size_t>(r - first) * (rowBytes + 1);
        const auto type = filter == PngFilter::Adaptive ? pf::ChooseFilter(cur, prev, rowBytes)
                                                        : static_cast<pf::FilterType>(filter);
        dst[0] = type;
        pf::FilterRow(type, cur, prev, dst + 1, rowBytes);
    }
}

// The zlib header as libdeflate writes it: deflate with a 32 KiB window, and the effort in two bits.
std::array<std::uint8_t, 2> ZlibHeader(int level) {
    const int effort = level < 2 ? 0 : level < 6 ? 1 : level < 8 ? 2 : 3;
    const int cmf = 0x78;
    int flg = effort << 6;
    flg += 31 - (cmf << 8 | flg) % 31;
    return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

// A strip's raw deflate data ends in a block marked final; the next strip's data can follow once that
// mark is cleared and an empty stored block (what a zlib sync flush writes) brings the end to a byte
// boundary. The last block's header is found by inflating block by block, into `scratch`, which must
// hold the strip's uncompressed bytes. Data needs room for five more bytes. Returns the new size, or
// none if the data does not inflate.
std::optional<std::size_t> ContinueAfter(z_stream& inflater, std::uint8_t* data, std::size_t size,
                                         std::uint8_t* scratch, std::size_t scratchSize) {
    if (size == 0 || inflateReset(&inflater) != Z_OK) return std::nullopt;
    inflater.next_in = data;
    inflater.avail_in = static_cast<uInt>(size);
    inflater.next_out = scratch;
    inflater.avail_out = static_cast<uInt>(scratchSize);
    // A block header starts with its final mark. The first header begins the data; each one after
    // begins at the first bit inflate left unused at the end of the block before. The mark is cleared
    // before inflate reads the header (or after it has, which changes nothing for this pass).
    std::uint8_t* header = data;
    std::uint8_t mark = 1;
    for (;;) {
        const bool last = (*header & mark) != 0;
        *header = static_cast<std::uint8_t>(*header & ~mark);
        // Without a flush, inflate stops at the end of each block.
        do {
            if (inflate(&inflater, Z_BLOCK) != Z_OK) return std::nullopt;
        } while ((inflater.data_type & 128) == 0 && inflater.avail_in > 0);
        if ((inflater.data_type & 128) == 0) return std::nullopt;
        const int unused = inflater.data_type & 7;
        std::uint8_t* const end = inflater.next_in;
        if (last) {
            std::size_t n = static_cast<std::size_t>(end - data);
            // Unused bits are zero, and the empty stored block's three header bits go there when they fit.
            if (unused > 0) data[n - 1] = static_cast<std::uint8_t>(data[n - 1] & (0xFF >> unused));
            if (unused < 3) data[n++] = 0;
            constexpr std::array<std::uint8_t, 4> kEmptyLength = {0x00, 0x00, 0xFF, 0xFF};
            std::memcpy(data + n, kEmptyLength.data(), kEmptyLength.size());
            return n + kEmptyLength.size();
        }
        if (unused > 0) {
            header = end - 1;
            mark = static_cast<std::uint8_t>(0x100 >> unused);
        } else {
            if (inflater.avail_in == 0) return std::nullopt;
            header = end;
            mark = 1;
        }
    }
}

// Rows in each strip of a picture's encoding (PngEncodeJob): strips of equal height but for the last,
// which may be lower. Each compresses without the strip before it as context, which costs a little size
// at each seam.
int StripRows(int width, int height) {
    const std::size_t rawSize =
        (static_cast<std::size_t>(width) * kRgba + 1) * static_cast<std::size_t>(height);
    std::size_t strips = rawSize / kStripBytes;
    if (rawSize > kSharedBytes) strips = std::max(strips, kLeastStrips);
    const int count = static_cast<int>(std::clamp<std::size_t>(strips, 1, static_cast<std::size_t>(height)));
    return (height + count - 1) / count;
}

// ------------------------------------------------------------------------------------ decoding

PngError FromSpng(int code) {
    switch (code) {
        case SPNG_ESIGNATURE:
            return PngError::NotPng;
        case SPNG_IO_EOF:
        case SPNG_IO_ERROR:
        case SPNG_EOF:
        case SPNG_EIDAT_TOO_SHORT:
            return PngError::Truncated;
        case SPNG_ECHUNK_CRC:
            return PngError::BadCrc;
        case SPNG_EWIDTH:
        case SPNG_EHEIGHT:
        case SPNG_EBIT_DEPTH:
        case SPNG_ECOLOR_TYPE:
        case SPNG_ECOMPRESSION_METHOD:
        case SPNG_EFILTER_METHOD:
        case SPNG_EINTERLACE_METHOD:
        case SPNG_EIHDR_SIZE:
        case SPNG_ENOIHDR:
            return PngError::BadHeader;
        case SPNG_EUSER_WIDTH:
        case SPNG_EUSER_HEIGHT:
        case SPNG_ECHUNK_LIMITS:
        case SPNG_EOVERFLOW:
            return PngError::TooLarge;
        case SPNG_EMEM:
            return PngError::OutOfMemory;
        default:
            return PngError::Corrupt;
    }
}

int ChannelCount(std::uint8_t colorType) {
    switch (colorType) {
        case 0:  // grey
        case 3:  // palette
            return 1;
        case 4:  // grey and alpha
            return 2;
        case 2:  // RGB
            return 3;
        default:
            return 4;
    }
}

struct Header {
    std::uint32_t width = 0, height = 0;
    std::uint8_t bitDepth = 0, colorType = 0, interlace = 0;
};

bool ValidDepth(std::uint8_t colorType, std::uint8_t depth) {
    switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// What a first pass over the chunks learns. The pass checks the structure every decoder relies on, so
// both decoding paths below see only files whose chunks are whole, checksummed and end in IEND.
struct Layout {
    Header header;
    std::vector<std::span<const std::uint8_t>> idat;
    std::size_t idatBytes = 0;
    // Only IHDR, one run of IDAT, IEND and ancillary chunks other than a transparency key.
    bool plain = true;
};

Expected<Layout, PngError> ScanChunks(std::span<const std::uint8_t> bytes, const PngDecodeLimits& limits) {
    Layout layout;
    const std::uint8_t* p = bytes.data() + kSignature.size();
    const std::uint8_t* const end = bytes.data() + bytes.size();
    std::size_t ancillaryBytes = 0;
    bool first = true, idatDone = false;
    for (;;) {
        if (end - p < 12) return PngError::Truncated;
        const std::uint32_t length = GetU32(p);
        if (length > 0x7FFFFFFFu) return PngError::Corrupt;
        if (static_cast<std::size_t>(end - p - 12) < length) return PngError::Truncated;
        const std::uint8_t* type = p + 4;
        const std::uint8_t* data = p + 8;
        // Every chunk, optional ones included: a damaged transparency chunk would change the picture.
        if (GetU32(data + length) != Crc(type, length + 4)) return PngError::BadCrc;
        p = data + length + 4;

        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return PngError::BadHeader;
            Header& h = layout.header;
            h = {GetU32(data), GetU32(data + 4), data[8], data[9], data[12]};
            if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu ||
                !ValidDepth(h.colorType, h.bitDepth) || data[10] != 0 || data[11] != 0 || h.interlace > 1)
                return PngError::BadHeader;
            first = false;
            continue;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (idatDone) layout.plain = false;
            layout.idat.emplace_back(data, length);
            layout.idatBytes += length;
            continue;
        }
        if (!layout.idat.empty()) idatDone = true;
        if (std::memcmp(type, "IEND", 4) == 0) break;  // anything after it is not part of the file
        const bool critical = (type[0] & 0x20) == 0;
        if (critical || std::memcmp(type, "tRNS", 4) == 0) layout.plain = false;
        if (!critical) {
            ancillaryBytes += length;
            if (length > limits.maxChunkBytes || ancillaryBytes > limits.maxChunkCacheBytes)
                return PngError::TooLarge;
        }
    }
    return layout;
}

// Limits shared by both decoding paths, checked before anything is allocated for the image.
std::optional<PngError> CheckLimits(const Header& h, std::size_t fileSize, const PngDecodeLimits& limits) {
    if (h.width > static_cast<std::uint32_t>(std::clamp(limits.maxWidth, 1, Texture2D::kMaxSide)) ||
        h.height > static_cast<std::uint32_t>(std::clamp(limits.maxHeight, 1, Texture2D::kMaxSide)))
        return PngError::TooLarge;
    if (std::uint64_t{h.width} * h.height >
        static_cast<std::uint64_t>(std::max<std::int64_t>(limits.maxPixels, 0)))
        return PngError::TooLarge;
    // A file of a few hundred bytes must not make us reserve gigabytes only to find its data missing.
    const std::uint64_t bitsPerRow =
        std::uint64_t{h.width} * h.bitDepth * static_cast<std::uint64_t>(ChannelCount(h.colorType));
    const std::uint64_t minImageData = (bitsPerRow + 7) / 8 * h.height;
    if (minImageData > kMaxInflateRatio * fileSize + 1024) return PngError::Truncated;
    return std::nullopt;
}

// The path for what this encoder and most tools write: 8-bit RGB or RGBA, not interlaced, a plain
// layout. It inflates with libdeflate in one call and unfilters straight into the texture. Anything it
// does not take on returns none and goes to the general decoder, which then gives the verdict.
std::optional<Texture2D> DecodePlain(const Layout& layout) {
    const Header& h = layout.header;
    if (!layout.plain || layout.idat.empty() || h.bitDepth != 8 || (h.colorType != 2 && h.colorType != 6) ||
        h.interlace != 0)
        return std::nullopt;

    const std::size_t bpp = h.colorType == 6 ? 4 : 3;
    const std::size_t width = h.width, height = h.height;
    const std::size_t rowBytes = width * bpp;
    const std::size_t rawSize = (rowBytes + 1) * height;

    // The compressed stream in one piece; a single chunk is used where it lies.
    Buffer joined;
    const std::uint8_t* stream = layout.idat.front().data();
    if (layout.idat.size() > 1) {
        joined = MakeBuffer(layout.idatBytes);
        std::size_t at = 0;
        for (const auto& part : layout.idat) {
            std::memcpy(joined.get() + at, part.data(), part.size());
            at += part.size();
        }
        stream = joined.get();
    }
    const Buffer raw = MakeBuffer(rawSize);
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater) return std::nullopt;
    // Exactly the image's size: a short or overlong stream goes to the general path.
    if (libdeflate_zlib_decompress(inflater.get(), stream, layout.idatBytes, raw.get(), rawSize, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return std::nullopt;

    Texture2D texture(static_cast<int>(width), static_cast<int>(height));
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::vector<std::uint8_t> rgb(bpp == 3 ? 2 * rowBytes : 0);
    const std::uint8_t* prev = zeros.data();
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t* line = raw.get() + r * (rowBytes + 1);
        // File rows run top to bottom; texture rows bottom to top.
        auto* target = reinterpret_cast<std::uint8_t*>(texture.Row(static_cast<int>(height - 1 - r)).data());
        if (bpp == 4) {
            if (!pf::UnfilterRow(line[0], line + 1, prev, target, rowBytes, 4)) return std::nullopt;
            prev = target;
            continue;
        }
        std::uint8_t* out = rgb.data() + (r % 2) * rowBytes;
        if (!pf::UnfilterRow(line[0], line + 1, prev, out, rowBytes, 3)) return std::nullopt;
        for (std::size_t x = 0; x < width; ++x) {
            target[4 * x] = out[3 * x];
            target[4 * x + 1] = out[3 * x + 1];
            target[4 * x + 2] = out[3 * x + 2];
            target[4 * x + 3] = 255;
        }
        prev = out;
    }
    return texture;
}

// libspng for every other standard file: palettes, grey, 16 bits, interlacing, transparency keys.
Expected<Texture2D, PngError> DecodeGeneral(std::span<const std::uint8_t> bytes, const Layout& layout,
                                            const PngDecodeLimits& limits) {
    const std::unique_ptr<spng_ctx, ContextDeleter> ctx(spng_ctx_new(0));
    if (!ctx) return PngError::OutOfMemory;
    spng_ctx* c = ctx.get();
    const auto maxWidth = static_cast<std::uint32_t>(std::clamp(limits.maxWidth, 1, Texture2D::kMaxSide));
    const auto maxHeight = static_cast<std::uint32_t>(std::clamp(limits.maxHeight, 1, Texture2D::kMaxSide));
    if (int e = spng_set_image_limits(c, maxWidth, maxHeight)) return FromSpng(e);
    if (int e = spng_set_chunk_limits(c, limits.maxChunkBytes, limits.maxChunkCacheBytes)) return FromSpng(e);
    if (int e = spng_set_crc_action(c, SPNG_CRC_ERROR, SPNG_CRC_ERROR)) return FromSpng(e);
    if (int e = spng_set_png_buffer(c, bytes.data(), bytes.size())) return FromSpng(e);

    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(c, &ihdr)) return FromSpng(e);
    if (ihdr.width != layout.header.width || ihdr.height != layout.header.height) return PngError::Corrupt;

    const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
    Texture2D texture(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgba;
    if (int e = spng_decode_image(c, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return FromSpng(e);
    int status = 0;
    do {
        spng_row_info row{};
        status = spng_get_row_info(c, &row);
        if (status) break;
        if (row.row_num >= ihdr.height) return PngError::Corrupt;
        // Rows arrive top first (several times each when interlaced); the texture keeps the bottom first.
        const auto target = texture.Row(height - 1 - static_cast<int>(row.row_num));
        status = spng_decode_row(c, target.data(), rowBytes);
    } while (status == 0);
    if (status != SPNG_EOI) return FromSpng(status);
    // Read on to the end chunk so damage after the image data is reported too.
    if (int e = spng_decode_chunks(c)) return FromSpng(e);
    return texture;
}

}  // namespace

std::string_view ToString(PngError error) {
    switch (error) {
        case PngError::EmptyImage:
            return "empty image";
        case PngError::NotPng:
            return "not a PNG file";
        case PngError::Truncated:
            return "truncated";
        case PngError::BadCrc:
            return "chunk checksum mismatch";
        case PngError::BadHeader:
            return "invalid header";
        case PngError::TooLarge:
            return "image too large";
        case PngError::Corrupt:
            return "corrupt data";
        case PngError::OutOfMemory:
            return "out of memory";
    }
    return "unknown PNG error";
}

Expected<std::vector<std::uint8_t>, PngError> EncodePng(const Texture2D& texture,
                                                        const PngEncodeOptions& options) {
    PngEncodeJob job(texture, options);
    if (job.StripCount() > 1)
        ShareOut(
            job.StripCount(), [&options] { return PngEncoder(options); },
            [&job](PngEncoder& encoder, std::size_t strip) { job.CompressStrip(strip, encoder); });
    PngEncoder encoder(options);
    return job.Finish(encoder);
}

void PngEncoder::CompressorDeleter::operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
}

void PngEncoder::InflaterDeleter::operator()(z_stream_s* inflater) const {
    inflateEnd(inflater);
    delete inflater;
}

PngEncoder::PngEncoder(const PngEncodeOptions& options) : options_(options) {}

PngEncoder::~PngEncoder() = default;

Expected<std::vector<std::uint8_t>, PngError> PngEncoder::Encode(const Texture2D& texture) {
    return PngEncodeJob(texture, options_).Finish(*this);
}

std::size_t MaxPngBytes(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgba + 1;
    const int rows = StripRows(width, height);
    // The zlib stream: its header, each strip's deflate data with what ContinueAfter adds, the Adler-32.
    std::size_t stream = 2 + 4;
    for (int first = 0; first < height; first += rows)
        stream += libdeflate_deflate_compress_bound(
                      nullptr, rowBytes * static_cast<std::size_t>(std::min(rows, height - first))) +
                  5;
    const std::size_t chunks = (stream + kIdatChunkBytes - 1) / kIdatChunkBytes;
    // The signature, the header chunk, the image data chunks and the end chunk, as Finish lays them out.
    return kSignature.size() + 25 + stream + 12 * chunks + 12;
}

PngEncodeJob::PngEncodeJob(const Texture2D& texture, const PngEncodeOptions& options)
    : texture_(texture), options_(options) {
    options_.compressionLevel = std::clamp(options_.compressionLevel, 1, 12);
    if (texture.Empty()) return;
    const int rows = StripRows(texture.Width(), texture.Height());
    for (int first = 0; first < texture.Height(); first += rows) {
        Strip& strip = strips_.emplace_back();
        strip.firstRow = first;
        strip.rows = std::min(rows, texture.Height() - first);
    }
}

void PngEncodeJob::CompressStrip(std::size_t index, PngEncoder& encoder) {
    Strip& strip = strips_[index];
    try {
        const std::size_t rowBytes = static_cast<std::size_t>(texture_.Width()) * kRgba;
        strip.rawSize = (rowBytes + 1) * static_cast<std::size_t>(strip.rows);
        if (strip.rawSize > encoder.rawCapacity_) {
            encoder.raw_ = MakeBuffer(strip.rawSize);
            encoder.rawCapacity_ = strip.rawSize;
        }
        std::uint8_t* const raw = encoder.raw_.get();
        FilterRows(texture_, options_.filter, strip.firstRow, strip.rows, raw);
        strip.adler = static_cast<std::uint32_t>(libdeflate_adler32(1, raw, strip.rawSize));

        if (!encoder.compressor_ || encoder.compressorLevel_ != options_.compressionLevel) {
            encoder.compressor_.reset(libdeflate_alloc_compressor(options_.compressionLevel));
            encoder.compressorLevel_ = options_.compressionLevel;
            if (!encoder.compressor_) {
                strip.error = PngError::OutOfMemory;
                return;
            }
        }
        const std::size_t bound = libdeflate_deflate_compress_bound(encoder.compressor_.get(), strip.rawSize);
        // With room for what ContinueAfter adds.
        if (bound + 5 > encoder.streamCapacity_) {
            encoder.stream_ = MakeBuffer(bound + 5);
            encoder.streamCapacity_ = bound + 5;
        }
        std::uint8_t* const stream = encoder.stream_.get();
        std::size_t size =
            libdeflate_deflate_compress(encoder.compressor_.get(), raw, strip.rawSize, stream, bound);
        // The bound guarantees room; zero would mean libdeflate broke its own contract.
        if (size == 0) {
            strip.error = PngError::OutOfMemory;
            return;
        }
        if (index + 1 < strips_.size()) {
            if (!encoder.inflater_) {
                auto inflater = std::make_unique<z_stream_s>();
                if (inflateInit2(inflater.get(), -MAX_WBITS) != Z_OK) {
                    strip.error = PngError::OutOfMemory;
                    return;
                }
                encoder.inflater_.reset(inflater.release());
            }
            // The filtered rows are no longer needed: inflating them back is how the blocks are found.
            // Inflate fails on libdeflate's own output only when it has no memory.
            const auto continued = ContinueAfter(*encoder.inflater_, stream, size, raw, strip.rawSize);
            if (!continued) {
                strip.error = PngError::OutOfMemory;
                return;
            }
            size = *continued;
        }
        strip.deflate.assign(stream, stream + size);
        strip.compressed = true;
    } catch (const std::bad_alloc&) {
        strip.deflate = {};
        strip.error = PngError::OutOfMemory;
    }
}

Expected<std::vector<std::uint8_t>, PngError> PngEncodeJob::Finish(PngEncoder& encoder) {
    if (strips_.empty()) return PngError::EmptyImage;
    for (std::size_t i = 0; i < strips_.size(); ++i)
        if (!strips_[i].compressed && !strips_[i].error) CompressStrip(i, encoder);
    for (const Strip& strip : strips_)
        if (strip.error) return *strip.error;
    try {
        // The zlib stream: header, the strips' deflate data one after another, the Adler-32 of all.
        const auto zlibHeader = ZlibHeader(options_.compressionLevel);
        std::uint32_t adler = strips_.front().adler;
        for (std::size_t i = 1; i < strips_.size(); ++i)
            adler = static_cast<std::uint32_t>(
                adler32_combine(adler, strips_[i].adler, static_cast<z_off_t>(strips_[i].rawSize)));
        std::array<std::uint8_t, 4> trailer{};
        PutU32(trailer.data(), adler);
        std::vector<std::span<const std::uint8_t>> pieces = {zlibHeader};
        for (const Strip& strip : strips_) pieces.emplace_back(strip.deflate);
        pieces.emplace_back(trailer);
        std::size_t streamSize = 0;
        for (const auto& piece : pieces) streamSize += piece.size();

        const std::size_t chunks = (streamSize + kIdatChunkBytes - 1) / kIdatChunkBytes;
        std::vector<std::uint8_t> out(kSignature.size() + 25 + streamSize + 12 * chunks + 12);
        std::uint8_t* p = out.data();
        std::memcpy(p, kSignature.data(), kSignature.size());
        p += kSignature.size();

        std::array<std::uint8_t, 13> header{};
        PutU32(header.data(), static_cast<std::uint32_t>(texture_.Width()));
        PutU32(header.data() + 4, static_cast<std::uint32_t>(texture_.Height()));
        header[8] = 8;   // bit depth
        header[9] = 6;   // RGBA
        header[10] = 0;  // deflate
        header[11] = 0;  // adaptive filtering
        header[12] = 0;  // not interlaced
        p = PutChunk(p, "IHDR", header.data(), header.size());
        // The stream goes into image data chunks as it comes, piece by piece.
        auto piece = pieces.begin();
        std::size_t pieceAt = 0;
        for (std::size_t at = 0; at < streamSize; at += kIdatChunkBytes) {
            const std::size_t size = std::min(kIdatChunkBytes, streamSize - at);
            std::uint8_t* const chunk = p;
            PutU32(chunk, static_cast<std::uint32_t>(size));
            std::memcpy(chunk + 4, "IDAT", 4);
            for (std::size_t filled = 0; filled < size;) {
                if (pieceAt == piece->size()) {
                    ++piece;
                    pieceAt = 0;
                    continue;
                }
                const std::size_t n = std::min(size - filled, piece->size() - pieceAt);
                std::memcpy(chunk + 8 + filled, piece->data() + pieceAt, n);
                filled += n;
                pieceAt += n;
            }
            PutU32(chunk + 8 + size, Crc(chunk + 4, size + 4));
            p = chunk + 12 + size;
        }
        PutChunk(p, "IEND", nullptr, 0);
        for (Strip& strip : strips_) strip.deflate = {};
        return out;
    } catch (const std::bad_alloc&) {
        return PngError::OutOfMemory;
    }
}

Expected<Texture2D, PngError> DecodePng(std::span<const std::uint8_t> bytes, const PngDecodeLimits& limits) {
    // Told apart here because the library reports a short and a wrong signature alike.
    const std::size_t head = std::min(bytes.size(), kSignature.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head), kSignature.begin()))
        return PngError::NotPng;
    if (bytes.empty()) return PngError::NotPng;
    try {
        auto layout = ScanChunks(bytes, limits);
        if (!layout) return layout.error();
        if (const auto e = CheckLimits(layout->header, bytes.size(), limits)) return *e;
        if (auto texture = DecodePlain(*layout)) return std::move(*texture);
        return DecodeGeneral(bytes, *layout, limits);
    } catch (const std::bad_alloc&) {
        return PngError::OutOfMemory;
    }
}

}  // namespace engine
