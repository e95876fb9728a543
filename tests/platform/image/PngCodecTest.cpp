#include "platform/image/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/image/LibpngPeer.h"
#include "tests/platform/image/TestImages.h"

namespace {

using engine::Color32;
using engine::DecodePng;
using engine::EncodePng;
using engine::MaxPngBytes;
using engine::PngError;
using engine::PngFilter;
using engine::Texture2D;
using image_test::LibpngImage;
using image_test::LibpngReadRgba;
using image_test::LibpngWrite;
using image_test::MakePattern;

std::vector<std::uint8_t> Encode(const Texture2D& t, const engine::PngEncodeOptions& options = {}) {
    auto png = EncodePng(t, options);
    EXPECT_TRUE(png.has_value());
    return png ? std::move(png).value() : std::vector<std::uint8_t>{};
}

// The texture as an image file holds it: top row first.
std::vector<std::uint8_t> TopFirst(const Texture2D& t) {
    std::vector<std::uint8_t> out;
    for (int y = t.Height() - 1; y >= 0; --y) {
        const auto row = t.Row(y);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
        out.insert(out.end(), bytes, bytes + row.size() * 4);
    }
    return out;
}

std::vector<std::string> ChunkTypes(const std::vector<std::uint8_t>& png) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length =
            std::uint32_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        at += 12 + length;
    }
    return types;
}

// ------------------------------------------------------------------------------------ our own files

struct Size {
    int width, height;
};

class PngRoundTrip : public testing::TestWithParam<Size> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixelsAndLibpngAgrees) {
    const Texture2D original = MakePattern(GetParam().width, GetParam().height, 7);
    const auto png = Encode(original);

    const auto ours = DecodePng(png);
    ASSERT_TRUE(ours.has_value()) << ToString(ours.error());
    EXPECT_TRUE(*ours == original);

    const auto theirs = LibpngReadRgba(png);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(theirs->width, static_cast<std::uint32_t>(original.Width()));
    EXPECT_EQ(theirs->height, static_cast<std::uint32_t>(original.Height()));
    EXPECT_EQ(theirs->pixels, TopFirst(original));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(Size{1, 1}, Size{2, 1}, Size{1, 2}, Size{3, 5}, Size{7, 3},
                                         Size{17, 13}, Size{255, 1}, Size{1, 257}, Size{64, 64},
                                         Size{333, 111}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(PngEncode, EveryFilterAndLevelRoundTrips) {
    const Texture2D original = MakePattern(37, 23, 3);
    for (const PngFilter filter : {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average,
                                   PngFilter::Paeth, PngFilter::Adaptive})
        for (const int level : {-5, 1, 2, 6, 12, 99}) {
            SCOPED_TRACE("filter " + std::to_string(static_cast<int>(filter)) + " level " +
                         std::to_string(level));
            const auto png = Encode(original, {level, filter});
            const auto ours = DecodePng(png);
            ASSERT_TRUE(ours.has_value()) << ToString(ours.error());
            EXPECT_TRUE(*ours == original);
            const auto theirs = LibpngReadRgba(png);
            ASSERT_TRUE(theirs.has_value());
            EXPECT_EQ(theirs->pixels, TopFirst(original));
        }
}

TEST(PngEncode, TransparentPixelsKeepTheirColour) {
    Texture2D t(4, 1);
    t.SetPixel32(0, 0, {255, 255, 255, 0});
    t.SetPixel32(1, 0, {1, 2, 3, 0});
    t.SetPixel32(2, 0, {9, 8, 7, 1});
    t.SetPixel32(3, 0, {0, 0, 0, 254});
    const auto back = DecodePng(Encode(t));
    ASSERT_TRUE(back.has_value());
    for (int x = 0; x < 4; ++x) EXPECT_EQ(back->GetPixel32(x, 0), t.GetPixel32(x, 0)) << x;
}

TEST(PngEncode, LowerLeftPixelIsTheFirstPixelOfTheLastFileRow) {
    Texture2D t(2, 2, Color32{0, 0, 255, 255});
    t.SetPixel32(0, 0, {255, 0, 0, 255});
    const auto theirs = LibpngReadRgba(Encode(t));
    ASSERT_TRUE(theirs.has_value());
    const std::vector<std::uint8_t> firstRow(theirs->pixels.begin(), theirs->pixels.begin() + 8);
    const std::vector<std::uint8_t> lastRow(theirs->pixels.begin() + 8, theirs->pixels.end());
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255}));
    EXPECT_EQ(lastRow, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST(PngEncode, WritesRgba8WithoutInterlaceAndOnlyTheThreeCriticalChunks) {
    const auto png = Encode(MakePattern(5, 4));
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // IHDR: width 5, height 4, depth 8, colour type 6, deflate, adaptive filters, no interlace.
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 29),
              (std::vector<std::uint8_t>{0, 0, 0, 5, 0, 0, 0, 4, 8, 6, 0, 0, 0}));
    EXPECT_EQ(ChunkTypes(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngEncode, LargeIncompressibleImageSpansSeveralDataChunksAndStillReads) {
    // Noise does not compress, so 4 MB of it needs several data chunks.
    std::mt19937 rng(5);
    Texture2D t(1024, 1024);
    for (auto& byte : t.Bytes()) byte = static_cast<std::uint8_t>(rng());
    const auto png = Encode(t);
    const auto types = ChunkTypes(png);
    EXPECT_GE(std::count(types.begin(), types.end(), "IDAT"), 4);

    const auto ours = DecodePng(png);
    ASSERT_TRUE(ours.has_value()) << ToString(ours.error());
    EXPECT_TRUE(*ours == t);
    const auto theirs = LibpngReadRgba(png);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(theirs->pixels, TopFirst(t));
}

// Noise is what compresses worst: its files come closest to the bound, which must hold for every size
// (one strip, several, several data chunks) and every option, and be near enough to be the largest the
// encoder really writes.
TEST(PngEncode, MaxPngBytesBoundsTheFileOfEveryPictureOfThatSize) {
    std::mt19937 rng(11);
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {300, 200}, {257, 256}, {1024, 300}, {700, 1100}}) {
        Texture2D noise(width, height);
        for (auto& byte : noise.Bytes()) byte = static_cast<std::uint8_t>(rng());
        const std::size_t bound = MaxPngBytes(width, height);
        std::size_t largest = 0;
        for (const PngFilter filter : {PngFilter::None, PngFilter::Up, PngFilter::Adaptive})
            for (const int level : {1, 7, 12}) {
                const std::size_t size = Encode(noise, {level, filter}).size();
                EXPECT_LE(size, bound)
                    << width << "x" << height << " filter " << static_cast<int>(filter) << " level " << level;
                largest = std::max(largest, size);
            }
        EXPECT_LE(bound, largest + largest / 200 + 64) << width << "x" << height;
    }
    EXPECT_EQ(MaxPngBytes(0, 5), 0u);
    EXPECT_EQ(MaxPngBytes(5, 0), 0u);
}

// Large and mid-sized pictures are compressed in strips whose data is joined into one stream; each seam
// must read on into the next strip whatever bit the strip before ended at, in our decoder and in
// libpng. The strips EncodePng shares among threads give the file one encoder writes alone.
TEST(PngEncode, LargePicturesJoinTheirStripsIntoOneStream) {
    struct Case {
        const char* name;
        Texture2D picture;
    };
    const Case cases[] = {
        {"pattern", MakePattern(1024, 1024, 11)},
        {"taller pattern", MakePattern(1024, 1300, 9)},
        {"flat", Texture2D(1500, 900, Color32{30, 60, 90, 255})},
        {"a short last strip", MakePattern(700, 1001, 5)},
        {"tall and narrow", MakePattern(40, Texture2D::kMaxSide, 2)},
        {"just over a quarter of a megabyte", MakePattern(256, 256, 4)},
        {"mid-sized, a short last strip", MakePattern(300, 301, 6)},
        {"just under a quarter of a megabyte", MakePattern(255, 256, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = Encode(c.picture);
        EXPECT_EQ(png, *engine::PngEncoder().Encode(c.picture));
        const auto ours = DecodePng(png);
        ASSERT_TRUE(ours.has_value()) << ToString(ours.error());
        EXPECT_TRUE(*ours == c.picture);
        const auto theirs = LibpngReadRgba(png);
        ASSERT_TRUE(theirs.has_value());
        EXPECT_EQ(theirs->pixels, TopFirst(c.picture));
    }
}

// What the skin save relies on: strips shared out among encoders, whatever their own options, in any
// order and on several threads at once, give the file EncodePng writes.
TEST(PngEncode, AJobGivesTheSameFileHoweverItsStripsAreShared) {
    const Texture2D picture = MakePattern(1024, 1300, 9);
    const auto expected = Encode(picture);
    {
        engine::PngEncodeJob job(picture);
        ASSERT_GE(job.StripCount(), 4u);
        engine::PngEncoder a, b({1, PngFilter::None});
        for (std::size_t i = job.StripCount(); i-- > 1;) job.CompressStrip(i, i % 2 ? a : b);
        // Finish compresses the one left.
        engine::PngEncoder c;
        const auto png = job.Finish(c);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(*png, expected);
    }
    {
        engine::PngEncodeJob job(picture);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < job.StripCount(); ++i)
            threads.emplace_back([&job, i] {
                engine::PngEncoder encoder;
                job.CompressStrip(i, encoder);
            });
        for (auto& t : threads) t.join();
        engine::PngEncoder encoder;
        const auto png = job.Finish(encoder);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(*png, expected);
    }
    engine::PngEncoder encoder;
    engine::PngEncodeJob empty{Texture2D{}};
    EXPECT_EQ(empty.StripCount(), 0u);
    const auto none = empty.Finish(encoder);
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error(), PngError::EmptyImage);
}

TEST(PngEncode, EmptyTextureIsAnErrorNotAFile) {
    const auto png = EncodePng(Texture2D{});
    ASSERT_FALSE(png.has_value());
    EXPECT_EQ(png.error(), PngError::EmptyImage);
}

// ------------------------------------------------------------------------------------ files from libpng

struct Format {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;  // tRNS: palette alpha, or a colour key for grey and RGB
};

int Channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// A sample of the given depth for pixel (x, y) of channel ch; 16-bit samples have distinct bytes, so
// which byte the decoder keeps shows.
unsigned Sample(int depth, int x, int y, int ch) {
    const unsigned v = static_cast<unsigned>(x * 29 + y * 53 + ch * 71 + (x * y) % 7);
    if (depth == 16) return (v % 256) << 8 | ((v * 13 + 5) % 256);
    return v % (1u << depth);
}

std::uint8_t To8(int depth, unsigned v) {
    switch (depth) {
        case 1:
            return static_cast<std::uint8_t>(v * 255);
        case 2:
            return static_cast<std::uint8_t>(v * 85);
        case 4:
            return static_cast<std::uint8_t>(v * 17);
        case 16:
            return static_cast<std::uint8_t>(v >> 8);
        default:
            return static_cast<std::uint8_t>(v);
    }
}

// Builds the file with libpng and, independently, the texture it should decode to.
std::pair<std::vector<std::uint8_t>, Texture2D> MakeFile(const Format& f, int width, int height) {
    LibpngImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.colorType = f.colorType;
    image.bitDepth = f.bitDepth;
    image.interlaced = f.interlaced;
    const int channels = Channels(f.colorType);
    const bool palette = f.colorType == PNG_COLOR_TYPE_PALETTE;
    if (palette) {
        const int entries = 1 << f.bitDepth;
        for (int i = 0; i < entries; ++i)
            image.palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                                     static_cast<std::uint8_t>(255 - i)});
        // Shorter than the palette on purpose: entries past its end are opaque.
        if (f.transparency)
            for (int i = 0; i < (entries + 1) / 2; ++i)
                image.paletteAlpha.push_back(static_cast<std::uint8_t>(i * 50 + 3));
    }
    // The colour key is pixel (0, 0)'s colour, so some pixels match it.
    const bool keyed = f.transparency && !palette;
    if (keyed) {
        png_color_16 key{};
        if (f.colorType == PNG_COLOR_TYPE_GRAY) {
            key.gray = static_cast<png_uint_16>(Sample(f.bitDepth, 0, 0, 0));
        } else {
            key.red = static_cast<png_uint_16>(Sample(f.bitDepth, 0, 0, 0));
            key.green = static_cast<png_uint_16>(Sample(f.bitDepth, 0, 0, 1));
            key.blue = static_cast<png_uint_16>(Sample(f.bitDepth, 0, 0, 2));
        }
        image.key = key;
    }

    Texture2D expected(width, height);
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * channels * f.bitDepth + 7) / 8);
        std::size_t bit = 0;
        for (int x = 0; x < width; ++x) {
            unsigned s[4] = {};
            bool matchesKey = keyed;
            for (int ch = 0; ch < channels; ++ch) {
                s[ch] = Sample(f.bitDepth, x, y, ch);
                matchesKey = matchesKey && s[ch] == Sample(f.bitDepth, 0, 0, ch);
                if (f.bitDepth == 16) {
                    row[bit / 8] = static_cast<std::uint8_t>(s[ch] >> 8);
                    row[bit / 8 + 1] = static_cast<std::uint8_t>(s[ch]);
                } else {
                    row[bit / 8] |= static_cast<std::uint8_t>(s[ch] << (8 - f.bitDepth - bit % 8));
                }
                bit += static_cast<std::size_t>(f.bitDepth);
            }
            Color32 c;
            if (palette) {
                const auto& e = image.palette[s[0]];
                c = {e.r, e.g, e.b,
                     s[0] < image.paletteAlpha.size() ? image.paletteAlpha[s[0]] : std::uint8_t{255}};
            } else if (channels <= 2) {
                const std::uint8_t g = To8(f.bitDepth, s[0]);
                c = {g, g, g, channels == 2 ? To8(f.bitDepth, s[1]) : std::uint8_t{255}};
            } else {
                c = {To8(f.bitDepth, s[0]), To8(f.bitDepth, s[1]), To8(f.bitDepth, s[2]),
                     channels == 4 ? To8(f.bitDepth, s[3]) : std::uint8_t{255}};
            }
            if (matchesKey) c.a = 0;
            expected.SetPixel32(x, height - 1 - y, c);
        }
        image.rows.push_back(std::move(row));
    }
    return {LibpngWrite(image), std::move(expected)};
}

class PngFromLibpng : public testing::TestWithParam<Format> {};

TEST_P(PngFromLibpng, DecodesEveryStandardFormatToRgba8) {
    for (const Size size : {Size{13, 7}, Size{1, 1}, Size{40, 33}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const auto [file, expected] = MakeFile(GetParam(), size.width, size.height);
        const auto decoded = DecodePng(file);
        ASSERT_TRUE(decoded.has_value()) << ToString(decoded.error());
        ASSERT_EQ(decoded->Width(), expected.Width());
        ASSERT_EQ(decoded->Height(), expected.Height());
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                const Color32 got = decoded->GetPixel32(x, y), want = expected.GetPixel32(x, y);
                ASSERT_EQ(got, want) << "pixel " << x << "," << y << " got " << int{got.r} << " "
                                     << int{got.g} << " " << int{got.b} << " " << int{got.a};
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PngFromLibpng,
    testing::Values(
        Format{"Grey1", PNG_COLOR_TYPE_GRAY, 1}, Format{"Grey2", PNG_COLOR_TYPE_GRAY, 2},
        Format{"Grey4", PNG_COLOR_TYPE_GRAY, 4}, Format{"Grey8", PNG_COLOR_TYPE_GRAY, 8},
        Format{"Grey16", PNG_COLOR_TYPE_GRAY, 16}, Format{"Grey2Key", PNG_COLOR_TYPE_GRAY, 2, false, true},
        Format{"Grey8Key", PNG_COLOR_TYPE_GRAY, 8, false, true},
        Format{"Grey16Key", PNG_COLOR_TYPE_GRAY, 16, false, true},
        Format{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        Format{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16}, Format{"Rgb8", PNG_COLOR_TYPE_RGB, 8},
        Format{"Rgb16", PNG_COLOR_TYPE_RGB, 16}, Format{"Rgb8Key", PNG_COLOR_TYPE_RGB, 8, false, true},
        Format{"Rgb16Key", PNG_COLOR_TYPE_RGB, 16, false, true}, Format{"Rgba8", PNG_COLOR_TYPE_RGBA, 8},
        Format{"Rgba16", PNG_COLOR_TYPE_RGBA, 16}, Format{"Palette1", PNG_COLOR_TYPE_PALETTE, 1},
        Format{"Palette2", PNG_COLOR_TYPE_PALETTE, 2}, Format{"Palette4", PNG_COLOR_TYPE_PALETTE, 4},
        Format{"Palette8", PNG_COLOR_TYPE_PALETTE, 8},
        Format{"Palette4Alpha", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        Format{"Palette8Alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        Format{"InterlacedGrey1", PNG_COLOR_TYPE_GRAY, 1, true},
        Format{"InterlacedGreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
        Format{"InterlacedRgb8", PNG_COLOR_TYPE_RGB, 8, true},
        Format{"InterlacedRgba8", PNG_COLOR_TYPE_RGBA, 8, true},
        Format{"InterlacedRgba16", PNG_COLOR_TYPE_RGBA, 16, true},
        Format{"InterlacedPalette2Alpha", PNG_COLOR_TYPE_PALETTE, 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngFromLibpng, ManySmallDataChunksAtEveryCompressionLevel) {
    // libpng splits image data into 8 KiB chunks; a picture this size has many of them.
    const Texture2D original = MakePattern(300, 200, 11);
    for (const int level : {0, 1, 6, 9}) {
        LibpngImage image;
        image.width = 300;
        image.height = 200;
        image.compressionLevel = level;
        const auto top = TopFirst(original);
        for (int r = 0; r < 200; ++r)
            image.rows.emplace_back(top.begin() + r * 1200, top.begin() + (r + 1) * 1200);
        const auto file = LibpngWrite(image);
        const auto types = ChunkTypes(file);
        EXPECT_GT(std::count(types.begin(), types.end(), "IDAT"), 1) << level;
        const auto decoded = DecodePng(file);
        ASSERT_TRUE(decoded.has_value()) << ToString(decoded.error());
        EXPECT_TRUE(*decoded == original) << level;
    }
}

}  // namespace
