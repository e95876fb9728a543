// Damaged and hostile PNG bytes: every one must come back as an error value, quickly, without a crash
// (the sanitizer build runs these too).

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/image/PngCodec.h"
#include "tests/platform/image/LibpngPeer.h"
#include "tests/platform/image/TestImages.h"

namespace {

using engine::DecodePng;
using engine::PngDecodeLimits;
using engine::PngError;
using Bytes = std::vector<std::uint8_t>;

// Starts each file that Png() assembles. Scanlines() makes the raw rows, Deflate() packs them,
// Chunk() wraps them with a length and a checksum, and Png() joins the chunks behind these eight
// bytes. Because Chunk() computes its checksum last, damage put in before it yields a file with
// good checksums that must fail on its content, while bytes changed afterwards leave a stale
// checksum and must fail on that.
const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, the byte order PNG uses for lengths, dimensions and checksums: 5 becomes 00 00 00
// 05.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Lays out length, type, data, checksum. The length counts the data alone, while the checksum
// covers type and data but not the length, so an empty chunk still takes 12 bytes.
Bytes Chunk(const std::string& type, const Bytes& data) {
    Bytes out;
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typeAndData(type.begin(), type.end());
    typeAndData.insert(typeAndData.end(), data.begin(), data.end());
    out.insert(out.end(), typeAndData.begin(), typeAndData.end());
    PutU32(out,
           static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
    return out;
}

// Nothing is validated here, so cases can ask for impossible values. The defaults, depth 8 and
// colour type 6, mean RGBA with 8 bits per channel.
Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colorType = 6,
             std::uint8_t interlace = 0) {
    Bytes h;
    PutU32(h, width);
    PutU32(h, height);
    // The two zeros are the compression and filter methods, for which PNG defines only 0. With the
    // two dimensions this makes the 13 bytes a header must have.
    h.insert(h.end(), {depth, colorType, 0, 0, interlace});
    return h;
}

Bytes Deflate(const Bytes& raw) {
    // An upper bound, used to size the buffer. compress2 then overwrites size with the length
    // really written, and the resize below drops the unused tail, which would otherwise end up
    // inside the chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

// Filtered scanlines of a width x height RGBA8 image: every row filter type `filter`, bytes from a pattern.
Bytes Scanlines(int width, int height, std::uint8_t filter = 0) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // PNG puts one filter byte before every row, so a 5 pixel row takes 1 + 5 * 4 = 21 bytes
        // and the 5 x 4 image 84.
        raw.push_back(filter);
        for (int i = 0; i < width * 4; ++i) raw.push_back(static_cast<std::uint8_t>(i * 7 + y));
    }
    return raw;
}

// Joins the chunks in the order given and checks nothing, so a case can leave out, reorder or
// damage any of them.
Bytes Png(const std::vector<Bytes>& chunks) {
    Bytes out = kSignature;
    for (const auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

// A well-formed 5 x 4 RGBA file built by hand, the base the cases below damage.
Bytes Valid(const Bytes& raw = Scanlines(5, 4)) {
    // Offsets that the cases rely on: signature 0 to 7, header chunk 8 to 32 with its data at 16,
    // image data chunk from 33 with its data at 41, and the end chunk in the last 12 bytes.
    return Png({Chunk("IHDR", Header(5, 4)), Chunk("IDAT", Deflate(raw)), Chunk("IEND", {})});
}

// Works on its own copy, so the caller's bytes stay as they were. XOR with a nonzero mask is
// certain to change the byte; at must be below the size.
Bytes Flip(Bytes b, std::size_t at) {
    b[at] ^= 0x5A;
    return b;
}

// One row of the table. The name becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores. The bytes come from a function, so a file is built only when its
// test runs.
struct Case {
    const char* name;
    std::function<Bytes()> bytes;
    PngError expected;
};

class DamagedPng : public testing::TestWithParam<Case> {};

TEST_P(DamagedPng, IsTheExpectedError) {
    const auto result = DecodePng(GetParam().bytes());
    // Must be an ASSERT: the next line reads error(), which is not valid on a result that holds a
    // value.
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), GetParam().expected) << ToString(result.error());
}

// Signature, then the chunk's length and type, then 13 data bytes: offset 29.
constexpr std::size_t kIhdrCrc = 8 + 8 + 13;  // first CRC byte of the header chunk

// Each file should be wrong in one way, so that the expected error has a single cause.
// HeaderValueWithOldCrc changes byte 19, the low byte of the width, from 5 to 95: a legal width,
// so only the checksum gives it away. ImageDataByteWithOldCrc hits offset 44, the fourth
// compressed byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPng,
    testing::Values(
        Case{"Empty", [] { return Bytes{}; }, PngError::NotPng},
        Case{"Jpeg", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}; },
             PngError::NotPng},
        Case{"TextFile", [] { return Bytes{'i', 'V', 'B', 'O', 'R', 'w', '0', 'K', 'G', 'g'}; },
             PngError::NotPng},
        Case{"HalfSignature", [] { return Bytes(kSignature.begin(), kSignature.begin() + 4); },
             PngError::Truncated},
        Case{"SignatureOnly", [] { return kSignature; }, PngError::Truncated},
        Case{"HeaderCut",
             [] {
                 auto b = Valid();
                 // Keeps the signature, the header's length and type and the four width bytes, so
                 // 4 of the 13 promised data bytes are there.
                 b.resize(20);
                 return b;
             },
             PngError::Truncated},
        Case{"NoEndChunk",
             [] {
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("IDAT", Deflate(Scanlines(5, 4)))});
             },
             PngError::Truncated},
        Case{"EndChunkCut",
             [] {
                 auto b = Valid();
                 // Leaves two of the end chunk's four checksum bytes; all pixel data is still
                 // complete.
                 b.resize(b.size() - 2);
                 return b;
             },
             PngError::Truncated},
        Case{"ImageDataShortByARow",
             [] {
                 // Every chunk is whole and its checksum right, but the stream inflates to 63
                 // bytes where the header calls for 84. Running out of pixels counts as
                 // truncation, too.
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("IDAT", Deflate(Scanlines(5, 3))),
                             Chunk("IEND", {})});
             },
             PngError::Truncated},
        Case{"ChunkLengthPastTheEnd",
             [] {
                 auto b = Valid();
                 // 0x7F keeps the length below two to the 31, so it is a legal value that merely
                 // reaches past the end of the file.
                 b[33] = 0x7F;  // the image data chunk's length, high byte
                 return b;
             },
             PngError::Truncated},
        Case{"HeaderCrc", [] { return Flip(Valid(), kIhdrCrc); }, PngError::BadCrc},
        Case{"HeaderValueWithOldCrc", [] { return Flip(Valid(), 16 + 3); }, PngError::BadCrc},
        Case{"ImageDataCrc",
             [] {
                 auto b = Valid();
                 // Steps back over the 12 byte end chunk to the last checksum byte of the image
                 // data chunk.
                 return Flip(b, b.size() - 12 - 1);
             },
             PngError::BadCrc},
        Case{"ImageDataByteWithOldCrc", [] { return Flip(Valid(), 8 + 25 + 8 + 3); }, PngError::BadCrc},
        Case{"EndChunkCrc",
             [] {
                 auto b = Valid();
                 return Flip(b, b.size() - 1);
             },
             PngError::BadCrc},
        Case{"ZeroWidth",
             [] {
                 // This file and most of the header cases below have no image data, which alone
                 // would be Corrupt as in NoImageData. Expecting BadHeader therefore also pins
                 // that the header is judged first.
                 return Png({Chunk("IHDR", Header(0, 4)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"ZeroHeight",
             [] {
                 return Png({Chunk("IHDR", Header(5, 0)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"WidthOverTwoToThe31",
             [] {
                 return Png({Chunk("IHDR", Header(0x80000000u, 1)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"BitDepth3",
             [] {
                 return Png({Chunk("IHDR", Header(5, 4, 3, 0)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"RgbaAt4Bits",
             [] {
                 // Four bits are legal for grey and palette images but not for colour type 6, so
                 // depth and colour type must be checked as a pair.
                 return Png({Chunk("IHDR", Header(5, 4, 4, 6)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"ColourType5",
             [] {
                 return Png({Chunk("IHDR", Header(5, 4, 8, 5)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"InterlaceMethod2",
             [] {
                 return Png({Chunk("IHDR", Header(5, 4, 8, 6, 2)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"HeaderTooShort",
             [] {
                 // Twelve bytes instead of 13, with a matching checksum, so only the length is
                 // wrong.
                 return Png({Chunk("IHDR", Bytes(12, 1)), Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"DataBeforeHeader",
             [] {
                 return Png({Chunk("IDAT", Deflate(Scanlines(5, 4))), Chunk("IHDR", Header(5, 4)),
                             Chunk("IEND", {})});
             },
             PngError::BadHeader},
        Case{"HugeSquare",
             [] {
                 // The largest dimensions PNG allows, so the header is legal and the limits must
                 // refuse it. The pixel count, about 4.6e18, does not fit in 32 bits.
                 return Png({Chunk("IHDR", Header(0x7FFFFFFFu, 0x7FFFFFFFu)), Chunk("IDAT", Deflate({0})),
                             Chunk("IEND", {})});
             },
             PngError::TooLarge},
        Case{"WiderThanAnyTexture",
             [] {
                 return Png({Chunk("IHDR", Header(16385, 1)), Chunk("IEND", {})});
             },
             PngError::TooLarge},
        Case{"MorePixelsThanTheLimit",
             [] {
                 // Neither side exceeds 16384, one less than the width refused above, but together
                 // they make 268,435,456 pixels.
                 return Png(
                     {Chunk("IHDR", Header(16384, 16384)), Chunk("IDAT", Deflate({0})), Chunk("IEND", {})});
             },
             PngError::TooLarge},
        // Within every limit (64 M pixels of 1 bit), but 100 bytes cannot inflate to 8 MB: refused before
        // anything is allocated for it.
        Case{"TinyFileClaimingABigImage",
             [] {
                 // A row takes 1 + 8000 / 8 = 1001 bytes, so 8,008,000 are needed, while deflate
                 // expands by at most about 1032 to 1.
                 return Png({Chunk("IHDR", Header(8000, 8000, 1, 0)), Chunk("IDAT", Deflate({0, 0})),
                             Chunk("IEND", {})});
             },
             PngError::Truncated},
        Case{"FilterType5", [] { return Valid(Scanlines(5, 4, 5)); }, PngError::Corrupt},
        Case{"GarbageInsteadOfDeflate",
             [] {
                 // The low four bits of the first byte name the compression method and must be 8;
                 // 0xEE gives 14, so inflating fails at once.
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("IDAT", Bytes(40, 0xEE)), Chunk("IEND", {})});
             },
             PngError::Corrupt},
        Case{"DeflateChecksumWrong",
             [] {
                 auto z = Deflate(Scanlines(5, 4));
                 // Damages the Adler-32 value that ends the zlib stream. Chunk() runs afterwards,
                 // so the chunk's own checksum matches and only inflating to the very end can
                 // notice.
                 z.back() ^= 1;
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("IDAT", z), Chunk("IEND", {})});
             },
             PngError::Corrupt},
        Case{"NoImageData",
             [] {
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("IEND", {})});
             },
             PngError::Corrupt},
        Case{"UnknownCriticalChunk",
             [] {
                 // The capital first letter marks a chunk as critical: a decoder that does not
                 // know it may not skip it.
                 return Png({Chunk("IHDR", Header(5, 4)), Chunk("QxYZ", {1, 2}),
                             Chunk("IDAT", Deflate(Scanlines(5, 4))), Chunk("IEND", {})});
             },
             PngError::Corrupt},
        Case{"PaletteImageWithoutPalette",
             [] {
                 // Rows are 1 + 5 bytes at one index per pixel, so the 24 bytes are complete and
                 // only the palette is missing.
                 return Png({Chunk("IHDR", Header(5, 4, 8, 3)), Chunk("IDAT", Deflate(Bytes(4 * 6, 0))),
                             Chunk("IEND", {})});
             },
             PngError::Corrupt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedPng, TheHandMadeBaseFileIsValid) {
    // Guards the table above: each case damages this file, which itself must decode.
    const auto result = DecodePng(Valid());
    ASSERT_TRUE(result.has_value()) << ToString(result.error());
    EXPECT_EQ(result->Width(), 5);
    // Texture row 3 is the first row of the file, because textures count rows from the bottom.
    // There y is 0, and pixel 1 holds bytes 4 to 7 of the pattern: 4 * 7 = 28 up to 7 * 7 = 49.
    EXPECT_EQ(result->GetPixel32(1, 3), (engine::Color32{28, 35, 42, 49}));
}

// Our own file and a libpng-written interlaced palette file take different decoding paths; both must
// refuse every cut and every single damaged byte.
std::vector<std::pair<const char*, Bytes>> Samples() {
    image_test::LibpngImage palette;
    palette.width = 9;
    palette.height = 5;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 4;
    palette.interlaced = true;
    for (int i = 0; i < 16; ++i)
        palette.palette.push_back({static_cast<std::uint8_t>(i * 16), 7, static_cast<std::uint8_t>(255 - i)});
    // Covers the first three of 16 entries; PNG treats the rest as opaque.
    palette.paletteAlpha = {0, 128, 255};
    for (int y = 0; y < 5; ++y)
        palette.rows.push_back({0x01, 0x23, 0x45, 0x67, static_cast<std::uint8_t>(0x80 + y)});
    return {{"ours", engine::EncodePng(image_test::MakePattern(6, 5)).value()},
            {"libpng palette", image_test::LibpngWrite(palette)}};
}

TEST(DamagedPng, EveryTruncationIsAnError) {
    for (const auto& [name, file] : Samples()) {
        // Without this check a sample that never decodes would pass the loop below for the wrong
        // reason.
        ASSERT_TRUE(DecodePng(file).has_value()) << name;
        // Stops one byte short of the full file, so the last cut removes just the final checksum
        // byte.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const auto result = DecodePng(std::span(file).first(size));
            ASSERT_FALSE(result.has_value()) << name << " cut to " << size;
        }
    }
}

TEST(DamagedPng, EveryFlippedByteIsAnError) {
    // Each byte is covered by the signature, a chunk length or a checksum, so none can change unseen.
    for (const auto& [name, file] : Samples())
        for (std::size_t at = 0; at < file.size(); ++at)
            for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
                Bytes damaged = file;
                damaged[at] ^= mask;
                const auto result = DecodePng(damaged);
                ASSERT_FALSE(result.has_value()) << name << " byte " << at << " mask " << int{mask};
            }
}

TEST(DamagedPng, DamagedOptionalChunkIsAnErrorToo) {
    // libpng would drop the chunk and go on; a damaged transparency chunk would then silently change the
    // picture, so any bad checksum refuses the file.
    Bytes text = Chunk("tEXt", {'k', 0, 'v'});
    // The last byte belongs to the checksum, so the keyword and text stay well formed and nothing
    // else can cause the error.
    text.back() ^= 1;
    const Bytes file =
        Png({Chunk("IHDR", Header(5, 4)), text, Chunk("IDAT", Deflate(Scanlines(5, 4))), Chunk("IEND", {})});
    const auto result = DecodePng(file);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), PngError::BadCrc);
}

TEST(DamagedPng, BytesAfterTheEndChunkAreNotPartOfTheFile) {
    Bytes file = Valid();
    // Decoding must stop at the end chunk: read as another chunk, three bytes would not even fill
    // a length field.
    file.insert(file.end(), {1, 2, 3});
    const auto result = DecodePng(file);
    ASSERT_TRUE(result.has_value()) << ToString(result.error());
    EXPECT_TRUE(*result == *DecodePng(Valid()));
}

TEST(DamagedPng, ExtraImageDataAfterTheLastRowIsIgnored) {
    Bytes raw = Scanlines(5, 4);
    // 21 zeros are exactly one more row with filter 0, so the stream inflates to 105 bytes instead
    // of 84, with both checksums correct.
    raw.insert(raw.end(), 21, 0);
    const auto extra = DecodePng(Valid(raw));
    ASSERT_TRUE(extra.has_value()) << ToString(extra.error());
    EXPECT_TRUE(*extra == *DecodePng(Valid()));
}

// The limits are given in the order width, height, pixel count.
struct LimitCase {
    const char* name;
    PngDecodeLimits limits;
    bool accepted;
};

class PngLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(PngLimits, ApplyToWidthHeightAndPixelCount) {
    const auto result = DecodePng(Valid(), GetParam().limits);  // 5 x 4
    EXPECT_EQ(result.has_value(), GetParam().accepted);
    if (!GetParam().accepted) {
        // The EXPECT above lets the test go on after a failure, so this stops it before error() is
        // read from a result that holds an image.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), PngError::TooLarge);
    }
}

// Each case makes one limit decisive for the 5 x 4 file and leaves the others roomy. Limits are
// inclusive: 20 pixels pass a limit of 20 and fail 19. A limit of -1 refuses everything; it does
// not switch the check off.
INSTANTIATE_TEST_SUITE_P(Cases, PngLimits,
                         testing::Values(LimitCase{"WidthAtLimit", {5, 100, 1000}, true},
                                         LimitCase{"WidthOverLimit", {4, 100, 1000}, false},
                                         LimitCase{"HeightAtLimit", {100, 4, 1000}, true},
                                         LimitCase{"HeightOverLimit", {100, 3, 1000}, false},
                                         LimitCase{"PixelsAtLimit", {100, 100, 20}, true},
                                         LimitCase{"PixelsOverLimit", {100, 100, 19}, false},
                                         LimitCase{"NegativeMeansNone", {100, 100, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngLimits, OptionalChunksAreBoundedOneByOneAndTogether) {
    // Two 3 KiB text chunks: over a 2 KiB limit for one chunk, or a 5 KiB limit for all of them.
    Bytes text = {'k', 0};
    // Brings the data to 3072 bytes in total, including the keyword and its zero terminator.
    text.resize(3 * 1024, 'x');
    const Bytes file = Png({Chunk("IHDR", Header(5, 4)), Chunk("tEXt", text), Chunk("tEXt", text),
                            Chunk("IDAT", Deflate(Scanlines(5, 4))), Chunk("IEND", {})});
    PngDecodeLimits limits;
    EXPECT_TRUE(DecodePng(file, limits).has_value());
    limits.maxChunkBytes = 2 * 1024;
    EXPECT_EQ(DecodePng(file, limits).error(), PngError::TooLarge);
    // Each chunk now fits on its own, so the refusal below can only come from the sum, 6144
    // against 5120.
    limits.maxChunkBytes = 4 * 1024;
    limits.maxChunkCacheBytes = 5 * 1024;
    EXPECT_EQ(DecodePng(file, limits).error(), PngError::TooLarge);
    // Exactly the 6144 data bytes of both chunks, so the sum may not count their lengths, types or
    // checksums.
    limits.maxChunkCacheBytes = 6 * 1024;
    EXPECT_TRUE(DecodePng(file, limits).has_value());
}

TEST(PngLimits, ImageDataChunksAreNotBoundedByTheChunkLimit) {
    // libpng writes 8 KiB data chunks; a 1 KiB limit for optional chunks must not touch them, on either path.
    for (const bool interlaced : {false, true}) {
        image_test::LibpngImage image;
        image.width = image.height = 64;
        image.interlaced = interlaced;
        // Level 0 stores without compressing, so the 64 * 257 = 16,448 raw bytes stay that large
        // and the data chunks far exceed the 1 KiB limit.
        image.compressionLevel = 0;
        const auto pattern = image_test::MakePattern(64, 64);
        // Files store the top row first and the texture's row 0 is the bottom one, so the rows are
        // copied from last to first; otherwise the final comparison would see a flipped picture.
        for (int y = 63; y >= 0; --y) {
            const auto* row = reinterpret_cast<const std::uint8_t*>(pattern.Row(y).data());
            image.rows.emplace_back(row, row + 64 * 4);
        }
        PngDecodeLimits limits;
        limits.maxChunkBytes = limits.maxChunkCacheBytes = 1024;
        const auto result = DecodePng(image_test::LibpngWrite(image), limits);
        ASSERT_TRUE(result.has_value()) << ToString(result.error());
        EXPECT_TRUE(*result == pattern);
    }
}

}  // namespace
