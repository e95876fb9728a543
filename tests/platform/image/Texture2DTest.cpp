/*
 * Checks the pixel picture, the render target built around one and the sprite that shares one, by
 * calling them directly and comparing results byte for byte. Most tests start from a picture whose
 * content tells where a pixel came from, either its own coordinates or seeded noise, then copy,
 * clip or scale it and work out independently which source pixel each destination pixel should
 * show. Rows count upwards from the bottom, and rectangles reaching outside a picture are clipped.
 * The tests share no state and can run in any order.
 */
#include "platform/image/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/image/RenderTexture.h"
#include "platform/image/Sprite.h"
#include "tests/platform/image/TestImages.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::FilterMode;
using engine::RectInt;
using engine::Texture2D;

// Writes each pixel's own coordinates into it, so a copy shows where every pixel came from.
Texture2D Coordinates(int width, int height) {
    // Coordinates are stored as bytes, so they are unique only up to 256 pixels a side. Alpha is
    // 255, which tells a copied pixel from the all-zero pixels of a new texture.
    Texture2D t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    return t;
}

// Sides either side of the 2 MiB at which pixel memory is mapped on its own: every pixel of each is
// written and read back, copies and moves keep them, and a large block starts on a 2 MiB boundary.
TEST(Texture2D, PixelMemoryOnEitherSideOfTheMappedSize) {
    // At four bytes a pixel, 723 x 725 is 2,096,700 bytes, 452 short of 2 MiB; 1024 x 512 is
    // exactly 2,097,152; 1025 x 512 is one column of 2,048 bytes over. The last pair is long and
    // thin but small, 49,188 bytes.
    for (const auto& [w, h] : {std::pair{723, 725}, std::pair{1024, 512}, std::pair{1025, 512},
                               std::pair{1080, 1920}, std::pair{4099, 3}}) {
        Texture2D t(w, h, Color32{9, 8, 7, 6});
        const std::size_t bytes = t.ByteSize();
        if (bytes >= std::size_t{2} << 20)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.Pixels().data()) % (std::size_t{2} << 20), 0u) << w;
        // The low 16 bits of the index go into red and green, so a pixel that moved by fewer than
        // 65,536 places is noticed.
        for (std::size_t i = 0; i < t.Pixels().size(); ++i)
            t.Pixels()[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0, 255};
        // Taken before the move, so the copy has to own its memory: resizing the moved texture
        // below must not disturb what the final loop reads from it.
        const Texture2D copy = t;
        Texture2D moved = std::move(t);
        // One more row adds w * 4 bytes. Row h did not exist before, so its last pixel must hold
        // the default colour and nothing left over in memory.
        moved.Reinitialize(w, h + 1);
        EXPECT_EQ(moved.ByteSize(), bytes + static_cast<std::size_t>(w) * 4) << w;
        EXPECT_EQ(moved.GetPixel32(w - 1, h), Color32{}) << w;
        for (std::size_t i = 0; i < copy.Pixels().size(); ++i)
            ASSERT_EQ(copy.Pixels()[i],
                      (Color32{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0, 255}))
                << w << " x " << h << " at " << i;
        // Depth is one float a pixel, so the depth buffer crosses the same size boundary as the
        // colours. Its last entry has to start at the far value too.
        engine::RenderTexture target(w, h, 32);
        EXPECT_EQ(target.GetDepth(w - 1, h - 1), 1.0f);
    }
}

TEST(Texture2D, SizesFillAndEmptyTextures) {
    const Texture2D t(3, 2, Color32{1, 2, 3, 4});
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.ByteSize(), 24u);
    for (const Color32 c : t.Pixels()) EXPECT_EQ(c, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(Texture2D(2, 2).GetPixel32(1, 1), (Color32{0, 0, 0, 0}));

    // One side of zero or less empties the whole texture: 5 x 0 reports 0 x 0, not a width of 5.
    // Reading from it still returns a default colour, although there is no edge pixel to clamp to.
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{4, -1}}) {
        const Texture2D e(w, h);
        EXPECT_TRUE(e.Empty());
        EXPECT_EQ(e.Width(), 0);
        EXPECT_EQ(e.Height(), 0);
        EXPECT_EQ(e.GetPixel32(0, 0), Color32{});
    }
}

TEST(Texture2D, OversizedSideIsClampedAndLogged) {
    // The capture must exist before the texture is built, because the error is logged during
    // construction.
    engine::LogCapture log;
    const Texture2D t(Texture2D::kMaxSide + 1, 1);
    EXPECT_EQ(t.Width(), Texture2D::kMaxSide);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(Texture2D, LayoutIsBottomRowFirstAndRgbaBytes) {
    Texture2D t(3, 2);
    t.SetPixel32(2, 1, {10, 20, 30, 40});
    // Pixel (2, 1) is at index y * width + x = 1 * 3 + 2 = 5, so its red byte is at 5 * 4 = 20 and
    // its alpha at 23.
    EXPECT_EQ(t.Pixels()[1 * 3 + 2], (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t.Row(1)[2], (Color32{10, 20, 30, 40}));
    const auto bytes = t.Bytes();
    EXPECT_EQ(bytes[(1 * 3 + 2) * 4 + 0], 10);
    EXPECT_EQ(bytes[(1 * 3 + 2) * 4 + 3], 40);
}

TEST(Texture2D, ReadsClampToTheEdgeAndWritesOutsideAreIgnored) {
    Texture2D t = Coordinates(4, 3);
    // The axes clamp separately: x = -5 becomes 0 while y = 1 stays, and (9, 9) becomes the far
    // corner (3, 2).
    EXPECT_EQ(t.GetPixel32(-5, 1), (Color32{0, 1, 0, 255}));
    EXPECT_EQ(t.GetPixel32(9, 9), (Color32{3, 2, 0, 255}));
    const Texture2D before = t;
    // One step past each side. Checking the index alone would not be enough: (4, 0) gives index 4,
    // which is the valid pixel (0, 1).
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, -1}, std::pair{0, 3}})
        t.SetPixel32(x, y, {99, 99, 99, 99});
    EXPECT_TRUE(t == before);
}

struct ColorCase {
    Color in;
    Color32 out;
};

TEST(Texture2D, FloatColoursRoundToTheNearestStepAndClamp) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A channel is scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.4 / 255 falls to 0 and
    // 0.6 / 255 rises to 1. Values beyond 0..1 stop at the ends, and NaN, which no comparison
    // would clamp, has to come out as 0.
    for (const auto& [in, out] :
         {ColorCase{{0, 1, 0.5f, 1}, {0, 255, 128, 255}},
          ColorCase{{1.0f / 255, 0.4f / 255, 0.6f / 255, 254.5f / 255}, {1, 0, 1, 255}},
          ColorCase{{-1, 2, -0.0f, 1e30f}, {0, 255, 0, 255}}, ColorCase{{nan, nan, 1, 0}, {0, 0, 255, 0}}}) {
        Texture2D t(1, 1);
        t.SetPixel(0, 0, in);
        EXPECT_EQ(t.GetPixel32(0, 0), out);
    }
    Texture2D t(1, 1);
    t.SetPixel32(0, 0, {51, 102, 0, 255});
    EXPECT_EQ(t.GetPixel(0, 0), (Color{0.2f, 0.4f, 0.0f, 1.0f}));
}

TEST(Texture2D, BilinearSamplesPixelCentresExactlyAndBlendsBetween) {
    Texture2D t(2, 1);
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.SetPixel32(1, 0, {255, 255, 255, 255});
    // With two pixels across, the centres are at 0.25 and 0.75, and the blend position is u * 2 -
    // 0.5. So 0.5 lies halfway, coordinates far outside take the nearest edge pixel, and NaN reads
    // as the first pixel.
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.75f, 0.5f).r, 1.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(-3.0f, 7.0f).r, 0.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(3.0f, -7.0f).r, 1.0f);
    EXPECT_FLOAT_EQ(t.GetPixelBilinear(std::nanf(""), std::nanf("")).r, 0.0f);
    EXPECT_EQ(Texture2D().GetPixelBilinear(0.5f, 0.5f), Color::Clear());
}

TEST(Texture2D, FillOfARectangleStaysInside) {
    Texture2D t(4, 4, Color32{0, 0, 0, 255});
    // Columns 2..11 and rows -1..0 are asked for; what lies inside is columns 2..3 of row 0.
    t.Fill(RectInt{2, -1, 10, 2}, Color32{9, 9, 9, 9});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(t.GetPixel32(x, y).r, (x >= 2 && y == 0) ? 9 : 0) << x << "," << y;
    t.Fill(RectInt{0, 0, 0, 4}, Color32{5, 5, 5, 5});
    EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
}

TEST(Texture2D, CopyOfARectangleIsClipped) {
    const Texture2D t = Coordinates(5, 4);
    const Texture2D inside = t.Copy({1, 2, 3, 2});
    ASSERT_EQ(inside.Width(), 3);
    ASSERT_EQ(inside.Height(), 2);
    EXPECT_EQ(inside.GetPixel32(0, 0), (Color32{1, 2, 0, 255}));
    EXPECT_EQ(inside.GetPixel32(2, 1), (Color32{3, 3, 0, 255}));
    // Columns 3..12 and rows -2..1 are cut to columns 3..4 and rows 0..1. The result shrinks to 2
    // x 2 and is not padded, so its first pixel is source pixel (3, 0).
    const Texture2D clipped = t.Copy({3, -2, 10, 4});
    EXPECT_EQ(clipped.Width(), 2);
    EXPECT_EQ(clipped.Height(), 2);
    EXPECT_EQ(clipped.GetPixel32(0, 0), (Color32{3, 0, 0, 255}));
    EXPECT_TRUE(t.Copy({7, 7, 2, 2}).Empty());
}

struct ReadCase {
    // Also the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores, as gtest requires.
    const char* name;
    RectInt source;
    int destX, destY;
    // The expected return value: true when the full rectangle was copied, false when part of it
    // was cut off or it was empty.
    bool whole;
    // The destination's coverage: which pixels were written, as the source pixel each came from.
    int firstX, firstY, width, height, fromX, fromY;
};

class ReadPixels : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPixels, CopiesTheClippedRectangleOnly) {
    const auto& c = GetParam();
    const Texture2D source = Coordinates(6, 5);
    // Source pixels have alpha 255, so this background with alpha 0 cannot be mistaken for a
    // copied pixel.
    Texture2D dest(4, 4, Color32{200, 200, 200, 0});
    EXPECT_EQ(dest.ReadPixels(source, c.source, c.destX, c.destY), c.whole);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool written =
                x >= c.firstX && x < c.firstX + c.width && y >= c.firstY && y < c.firstY + c.height;
            const Color32 want = written ? Color32{static_cast<std::uint8_t>(c.fromX + x - c.firstX),
                                                   static_cast<std::uint8_t>(c.fromY + y - c.firstY), 0, 255}
                                         : Color32{200, 200, 200, 0};
            ASSERT_EQ(dest.GetPixel32(x, y), want) << x << "," << y;
        }
}

// Clipping at one end must shift the other. StartsLeftOfTheSource asks for columns -2..0, of which
// only column 0 exists, and it lands in destination column 2, not 0. NegativeDestination loses one
// column and two rows, so writing starts from source pixel (1, 2) and 2 x 1 pixels remain. FarAway
// has offsets near the ends of int's range and must write nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPixels,
    testing::Values(ReadCase{"Inside", {1, 1, 2, 3}, 1, 0, true, 1, 0, 2, 3, 1, 1},
                    ReadCase{"WholeDestination", {2, 1, 4, 4}, 0, 0, true, 0, 0, 4, 4, 2, 1},
                    ReadCase{"LeavesTheSource", {4, 3, 4, 4}, 0, 0, false, 0, 0, 2, 2, 4, 3},
                    ReadCase{"StartsLeftOfTheSource", {-2, 0, 3, 1}, 0, 0, false, 2, 0, 1, 1, 0, 0},
                    ReadCase{"LeavesTheDestination", {0, 0, 3, 3}, 2, 3, false, 2, 3, 2, 1, 0, 0},
                    ReadCase{"NegativeDestination", {0, 0, 3, 3}, -1, -2, false, 0, 0, 2, 1, 1, 2},
                    ReadCase{"Empty", {0, 0, 0, 3}, 0, 0, false, 0, 0, 0, 0, 0, 0},
                    ReadCase{"FarAway", {0, 0, 2, 2}, 2000000000, -2000000000, false, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Texture2D, ReadPixelsWithinOneTextureHandlesOverlap) {
    Texture2D t = Coordinates(5, 1);
    // The row 0 1 2 3 4 must become 0 0 1 2 3. Copying in place from left to right would read
    // pixels already overwritten and smear the first 0 along the row.
    EXPECT_TRUE(t.ReadPixels(t, {0, 0, 4, 1}, 1, 0));
    for (int x = 1; x < 5; ++x) EXPECT_EQ(t.GetPixel32(x, 0).r, x - 1);
}

TEST(Texture2D, BlitAtTheSameSizeIsAnExactCopy) {
    const Texture2D source = image_test::MakePattern(9, 7);
    // At equal size the destination centres fall on source centres, so bilinear has nothing to
    // blend and must match the point filter to the byte.
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        Texture2D dest(9, 7);
        dest.Blit(source, dest.Bounds(), filter);
        EXPECT_TRUE(dest == source);
    }
}

TEST(Texture2D, HalvingAveragesEachTwoByTwoBlock) {
    Texture2D t(4, 2);
    const std::uint8_t values[2][4] = {{0, 10, 100, 101}, {20, 30, 200, 202}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel32(x, y, {values[y][x], 0, 0, 255});
    const Texture2D half = t.Resized(2, 1);
    EXPECT_EQ(half.GetPixel32(0, 0).r, 15);   // (0 + 10 + 20 + 30) / 4
    EXPECT_EQ(half.GetPixel32(1, 0).r, 151);  // 150.75 rounds up
    EXPECT_EQ(half.GetPixel32(1, 0).a, 255);
}

// The rounded mean of a 2 x 2 block, channel by channel.
Color32 BlockMean(const Texture2D& t, int x, int y) {
    // Reads clamp at the edge, so the block must lie inside the texture, or edge pixels would be
    // counted twice.
    const Color32 p[4] = {t.GetPixel32(x, y), t.GetPixel32(x + 1, y), t.GetPixel32(x, y + 1),
                          t.GetPixel32(x + 1, y + 1)};
    auto mean = [&](auto channel) {
        // Starting at 2, half the divisor, makes the shift round to nearest with halves going up:
        // a block summing to 603 gives 605 >> 2 = 151, where plain truncation gives 150. The
        // largest sum is 1022, which still yields 255.
        unsigned sum = 2;
        for (const Color32& c : p) sum += c.*channel;
        return static_cast<std::uint8_t>(sum >> 2);
    };
    return {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
}

// Fills the picture with a repeatable sequence: the state wraps in 32-bit unsigned arithmetic and
// each step supplies one pixel's four bytes. The same size and seed give the same picture on each
// run, so a failure can be reproduced.
Texture2D Noise(int width, int height, unsigned seed) {
    Texture2D t(width, height);
    std::uint32_t state = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            t.SetPixel32(x, y,
                         {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state)});
        }
    return t;
}

TEST(Texture2D, HalvingIsTheRoundedMeanOfEveryBlockAtAnyWidth) {
    // Source rows run from 2 to 18 pixels, so lengths that are and are not multiples of 4, 8 and
    // 16 are covered.
    for (int halfWidth = 1; halfWidth <= 9; ++halfWidth) {
        const Texture2D source = Noise(2 * halfWidth, 6, static_cast<unsigned>(halfWidth));
        const Texture2D half = source.Resized(halfWidth, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < halfWidth; ++x)
                ASSERT_EQ(half.GetPixel32(x, y), BlockMean(source, 2 * x, 2 * y))
                    << halfWidth << ": " << x << "," << y;
    }
    // Halving into a rectangle partly off the texture starts at the source's matching column.
    const Texture2D source = Noise(8, 8, 99);
    Texture2D dest(4, 4);
    // The 4 x 4 target starts at -2, so destination pixel (0, 0) is the target's column 2 and row
    // 2, whose block begins at source pixel (4, 4). The rest of the destination is left unchecked.
    dest.Blit(source, {-2, -2, 4, 4});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(dest.GetPixel32(x, y), BlockMean(source, 2 * (x + 2), 2 * (y + 2)));
}

TEST(Texture2D, PointUpscaleRepeatsEachPixel) {
    const Texture2D t = Coordinates(2, 2);
    // Width doubles and height triples, so source pixel (1, 1) fills columns 2..3 and rows 3..5.
    const Texture2D big = t.Resized(4, 6, FilterMode::Point);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.GetPixel32(x, y), t.GetPixel32(x / 2, y / 3)) << x << "," << y;
}

TEST(Texture2D, BilinearUpscaleKeepsTheEdgesAndInterpolatesInside) {
    Texture2D t(2, 1);
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.SetPixel32(1, 0, {200, 0, 0, 255});
    const Texture2D big = t.Resized(4, 1);
    // Centres at 0.125, 0.375, 0.625, 0.875 of the width: clamped, a quarter, three quarters, clamped.
    EXPECT_EQ(big.GetPixel32(0, 0).r, 0);
    // 0.375 * 2 - 0.5 = 0.25 of the way from the first pixel to the second, and 200 * 0.25 = 50.
    EXPECT_EQ(big.GetPixel32(1, 0).r, 50);
    EXPECT_EQ(big.GetPixel32(2, 0).r, 150);
    EXPECT_EQ(big.GetPixel32(3, 0).r, 200);
}

TEST(Texture2D, BlitIntoAPartlyOutsideRectangleScalesAsIfWhole) {
    const Texture2D source = Coordinates(4, 4);
    Texture2D dest(4, 4);
    // An 8 x 8 target whose lower-left quarter is off the texture: the visible part is source pixels 2..3.
    dest.Blit(source, {-4, -4, 8, 8}, FilterMode::Point);
    // Destination (3, 3) is the target's (7, 7), which at double size shows source pixel 7 / 2 =
    // 3.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dest.GetPixel32(x, y), source.GetPixel32(2 + x / 2, 2 + y / 2)) << x << "," << y;
}

TEST(Texture2D, BlitOfItselfReadsTheOriginal) {
    Texture2D t = Coordinates(4, 4);
    const Texture2D original = t;
    t.Blit(t, {0, 0, 2, 2}, FilterMode::Point);
    // Centre 1.5 of two scales to 1.5 * 4 / 2 = 3, so this pixel comes from column 3 and row 3.
    // Pixel (3, 3) itself is outside the target rectangle and keeps its value.
    EXPECT_EQ(t.GetPixel32(1, 1), original.GetPixel32(3, 3));
    EXPECT_EQ(t.GetPixel32(3, 3), original.GetPixel32(3, 3));
}

TEST(Texture2D, HalfOfAnOddSideTruncates) {
    // A 1081-pixel-wide capture stored at half size is 540 wide.
    const Texture2D capture(1081, 3, Color32{10, 20, 30, 255});
    // The ratios are not exactly two: 1081 to 540 across and 3 to 1 up. A single-colour picture
    // must still keep its colour, so the weights of the pixels blended have to add up to one.
    const Texture2D half = capture.Resized(capture.Width() / 2, capture.Height() / 2);
    EXPECT_EQ(half.Width(), 540);
    EXPECT_EQ(half.Height(), 1);
    EXPECT_EQ(half.GetPixel32(539, 0), (Color32{10, 20, 30, 255}));
}

TEST(Texture2D, EqualityComparesSizeAndEveryByte) {
    Texture2D a(2, 2), b(2, 2);
    EXPECT_TRUE(a == b);
    b.SetPixel32(1, 1, {0, 0, 0, 1});
    EXPECT_FALSE(a == b);
    // Both hold sixteen zero bytes, so only the shape tells them apart. The 0 x 7 texture below
    // collapses to 0 x 0 and so equals a default one.
    EXPECT_FALSE(Texture2D(4, 1) == Texture2D(2, 2));
    EXPECT_TRUE(Texture2D() == Texture2D(0, 7));
}

TEST(Texture2D, ReinitializeDropsTheContent) {
    Texture2D t = Coordinates(3, 3);
    // Nine pixels become ten in another shape, so neither the old rows nor the extra pixel may
    // show through.
    t.Reinitialize(2, 5, Color32{7, 7, 7, 7});
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.Height(), 5);
    for (const Color32 c : t.Pixels()) EXPECT_EQ(c, (Color32{7, 7, 7, 7}));
}

TEST(RenderTexture, DepthStartsFarAndClearsSeparatelyFromColour) {
    engine::RenderTexture rt(3, 2, 32);
    EXPECT_TRUE(rt.HasDepth());
    EXPECT_EQ(rt.DepthBits(), 32);
    EXPECT_EQ(rt.DepthBuffer().size(), 6u);
    for (const float d : rt.DepthBuffer()) EXPECT_EQ(d, 1.0f);

    rt.SetDepth(2, 1, 0.25f);
    EXPECT_EQ(rt.DepthBuffer()[1 * 3 + 2], 0.25f);
    EXPECT_EQ(rt.GetDepth(2, 1), 0.25f);
    // Depth outside reads as far and does not clamp as colours do: clamping (3, 1) would give the
    // 0.25 stored at (2, 1).
    EXPECT_EQ(rt.GetDepth(3, 1), 1.0f);
    rt.SetDepth(-1, 0, 0.0f);

    // The first flag selects depth and the second colour. This call turns the picture red and
    // keeps the depth; the next sets the depth to 0.5 and ignores its green.
    rt.Clear(false, true, Color{1, 0, 0, 1});
    EXPECT_EQ(rt.GetDepth(2, 1), 0.25f);
    EXPECT_EQ(rt.ColorBuffer().GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    rt.Clear(true, false, Color{0, 1, 0, 1}, 0.5f);
    EXPECT_EQ(rt.GetDepth(2, 1), 0.5f);
    EXPECT_EQ(rt.ColorBuffer().GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(RenderTexture, WithoutDepthBufferReadsFar) {
    engine::RenderTexture rt(2, 2, 0);
    EXPECT_FALSE(rt.HasDepth());
    // With no buffer the write has nowhere to go and is dropped, and asking for a depth clear must
    // not stop the colour clear.
    rt.SetDepth(0, 0, 0.1f);
    EXPECT_EQ(rt.GetDepth(0, 0), 1.0f);
    rt.Clear(true, true, Color::Black());
    EXPECT_EQ(rt.ColorBuffer().GetPixel32(1, 1), (Color32{0, 0, 0, 255}));
}

TEST(Sprite, CoversARectangleOfASharedTexture) {
    auto texture = std::make_shared<Texture2D>(8, 4);
    const auto sprite = engine::Sprite::Create(texture, {0, 0, 8, 4}, {0.5f, 0.5f});
    ASSERT_TRUE(sprite.has_value());
    // The pivot is given as a fraction of the rectangle: 0.5 of 8 x 4 is (4, 2) in pixels.
    EXPECT_EQ(sprite->PivotPixels(), (engine::Vec2{4, 2}));
    EXPECT_EQ(sprite->NormalizedPivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->GetRect(), (engine::Rect{0, 0, 8, 4}));

    // The sprite keeps the picture alive after its other owner lets go.
    texture->SetPixel32(1, 1, {1, 2, 3, 4});
    texture.reset();
    EXPECT_EQ(sprite->Texture()->GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
}

TEST(Sprite, RefusesAMissingTextureOrARectangleOutsideIt) {
    const auto texture = std::make_shared<const Texture2D>(8, 4);
    const float nan = std::nanf("");
    EXPECT_FALSE(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {}));
    // In turn: one column too wide, starting left of the texture, one row too high (2 + 3 > 4),
    // zero width, and NaN. Comparisons with NaN are false, so a check that only looks for values
    // out of range would let the last one through.
    for (const engine::Rect r :
         {engine::Rect{0, 0, 9, 4}, engine::Rect{-1, 0, 2, 2}, engine::Rect{4, 2, 4, 3},
          engine::Rect{0, 0, 0, 4}, engine::Rect{nan, 0, 1, 1}})
        EXPECT_FALSE(engine::Sprite::Create(texture, r, {0.5f, 0.5f})) << r.x << " " << r.width;
    // The far corner is exactly (8, 4), so touching the texture's edge still counts as inside.
    EXPECT_TRUE(engine::Sprite::Create(texture, {4, 2, 4, 2}, {0, 0}));
}

}  // namespace
