/*
 * Checks small helpers by calling them with fixed input: the weighted and the skewed random pick,
 * texture scaling, rich-text markup, and array, vector and enum conversions. The picks are mostly
 * tested through functions that take the draw as an argument, so a boundary can be hit exactly;
 * one test also runs the real random source. Log captures show whether a pick reported an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Extensions.h"
#include "foundation/GameUtils.h"
#include "foundation/StringUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/image/Texture2D.h"

namespace {

using Ozmira::Extensions;

TEST(WeightedPick, DrawsMapToTheFirstIndexWhoseRunningSumReachesThem) {
    struct Case {
        float v;
        int index;
    };
    // The comparison includes the boundary: 0.25 still gives index 0, and 0.2500001, a few float
    // steps higher, gives 1. The last case is the largest float below 1.
    for (const Case c : {Case{0, 0}, Case{0.25f, 0}, Case{0.2500001f, 1}, Case{0.99f, 7},
                         Case{std::nextafter(1.0f, 0.0f), 7}}) {
        engine::LogCapture log;
        EXPECT_EQ(GameUtils::IndexForDraw(c.v), c.index) << c.v;
        EXPECT_FALSE(log.Contains("Error in probability calculation")) << c.v;
    }
    engine::LogCapture log;
    EXPECT_EQ(GameUtils::IndexForDraw(1), -1);
    EXPECT_TRUE(log.Contains("Error in probability calculation"));
}

// The draws are the multiples of 2^-24 in [0, 1); each of them, the largest (1 - 2^-24, which only the
// full sum of the weights reaches) included, is an index, never the error.
TEST(WeightedPick, EveryDrawGivesAnIndex) {
    engine::DeviceRandom::Seed(7);
    for (int i = 0; i < 20000; ++i) {
        const float v = Extensions::RandomValue();
        ASSERT_TRUE(v >= 0 && v < 1) << v;
        // Multiplying by a power of two changes only the exponent, so the product is exact and a
        // fractional part can come only from the draw itself.
        ASSERT_EQ(v * 0x1p24f, std::floor(v * 0x1p24f)) << v << " is not a multiple of 2^-24";
        const int index = GameUtils::GetRandomNumber();
        ASSERT_TRUE(index >= 0 && index < 8) << index;
    }
    engine::LogCapture log;
    // Whole numbers up to 2^24 are exact in a float, so the 16,777,216 draws are tested without
    // rounding or repeats.
    for (std::uint32_t steps = 0; steps < (1u << 24); ++steps) {
        const int index = GameUtils::IndexForDraw(static_cast<float>(steps) * 0x1p-24f);
        if (index < 0 || index >= 8) FAIL() << "the draw " << steps << " * 2^-24 gives " << index;
    }
    EXPECT_FALSE(log.Contains("Error in probability calculation"));
}

TEST(SkewedPick, HalvingWeightsFavourTheFirstIndex) {
    EXPECT_EQ(Extensions::IndexOfArrayForDraw(1, 0.999f), 0);
    // Three elements: weights 4/7, 2/7, 1/7; index 2 above 6/7, index 1 above 5/7, else 0.
    EXPECT_EQ(Extensions::IndexOfArrayForDraw(3, 0.9f), 2);
    // 6/7 is about 0.857 and 5/7 about 0.714, so 0.8 falls between them and 0.7 below both.
    EXPECT_EQ(Extensions::IndexOfArrayForDraw(3, 0.8f), 1);
    EXPECT_EQ(Extensions::IndexOfArrayForDraw(3, 0.7f), 0);
    EXPECT_EQ(Extensions::IndexOfArrayForDraw(3, 0), 0);
}

// Sides are cut, not rounded: 600 * 0.333 = 199.8 gives 199, and 1081 * 0.5 = 540.5 gives 540.
TEST(Resize, TruncatesTheScaledSides) {
    const engine::Texture2D source(1000, 600, {10, 20, 30, 255});
    for (const auto& [scale, w, h] :
         std::vector<std::tuple<float, int, int>>{{0.5f, 500, 300}, {0.333f, 333, 199}}) {
        const engine::Texture2D out = GameUtils::Resize(source, scale);
        EXPECT_EQ(out.Width(), w) << scale;
        EXPECT_EQ(out.Height(), h) << scale;
        EXPECT_EQ(out.GetPixel32(w / 2, h / 2), source.GetPixel32(0, 0));
    }
    EXPECT_EQ(GameUtils::Resize(engine::Texture2D(1081, 1920), 0.5f).Width(), 540);
    EXPECT_EQ(source.Width(), 1000) << "the source is left as it is";
}

TEST(RichText, MarksUpTexts) {
    const std::string& first = StringUtility::ToPercentString(5);
    EXPECT_EQ(first, "5%");
    // Equal addresses show that a repeated call hands out the same stored string.
    EXPECT_EQ(&StringUtility::ToPercentString(5), &first);
    // Channels round to the nearest byte: 0.5 * 255 = 127.5 becomes 128, written 80.
    EXPECT_EQ(StringUtility::ToColorString("hi", engine::Color{1, 0.5f, 0, 1}), "<color=#FF8000>hi</color>");
    EXPECT_EQ(StringUtility::ToColorString("hi", "red"), "<color=red>hi</color>");
    EXPECT_EQ(StringUtility::ToLinkString("a", "b"), "<link=b>a</link>");
    EXPECT_EQ(StringUtility::ToBoldString(StringUtility::ToItalicString("x")), "<b><i>x</i></b>");
}

TEST(ArrayHelpers, MakeNewArrays) {
    const std::vector<int> a{1, 2, 3};
    EXPECT_EQ(Extensions::AddItemToArray<int>(a, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Extensions::SubtractFirstItemToArray<int>(a), (std::vector<int>{2, 3}));
    EXPECT_EQ(Extensions::Reverse<int>(a), (std::vector<int>{3, 2, 1}));
    // Conversion cuts toward zero, so -1.9 gives -1 where rounding down would give -2.
    EXPECT_EQ(Extensions::ToVector3Int({1.9f, -1.9f, 0.5f}), (Extensions::Vector3Int{1, -1, 0}));
    enum class Mode { Single, Auto };
    const std::pair<std::string_view, Mode> names[] = {{"Single", Mode::Single}, {"Auto", Mode::Auto}};
    EXPECT_EQ(Extensions::ToEnum<Mode>("aUTO", names), Mode::Auto);
    // Letter case is ignored, but an unknown name gives an empty result, not the first enum value.
    EXPECT_FALSE(Extensions::ToEnum<Mode>("Burst", names));
}

}  // namespace
