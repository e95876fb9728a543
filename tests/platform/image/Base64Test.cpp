#include "platform/image/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/PngCodec.h"
#include "tests/platform/image/TestImages.h"

namespace {

using engine::Base64Decode;
using engine::Base64Encode;
using engine::Base64Error;

std::vector<std::uint8_t> BytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

struct Vector {
    const char* plain;
    const char* encoded;
};

class Base64Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodeAndDecodeMatchTheRfc) {
    const auto plain = BytesOf(GetParam().plain);
    EXPECT_EQ(Base64Encode(plain), GetParam().encoded);
    const auto decoded = Base64Decode(GetParam().encoded);
    ASSERT_TRUE(decoded.has_value()) << ToString(decoded.error());
    EXPECT_EQ(*decoded, plain);
}

// RFC 4648 section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                         Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                         Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}));

TEST(Base64, StandardAlphabetAtBothEnds) {
    // Symbols 62 and 63 are where the standard and URL-safe alphabets differ.
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0x00, 0x10, 0x83}), "ABCD");
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFF}), "/w==");
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    std::vector<std::uint8_t> all;
    for (int length = 0; length <= 300; ++length) {
        const std::string text = Base64Encode(all);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        const auto back = Base64Decode(text);
        ASSERT_TRUE(back.has_value()) << length;
        ASSERT_EQ(*back, all) << length;
        all.push_back(static_cast<std::uint8_t>(length * 151 + 7));
    }
}

TEST(Base64, PngSurvivesTheTextRoundTrip) {
    const auto png = engine::EncodePng(image_test::MakePattern(31, 17)).value();
    const auto back = Base64Decode(Base64Encode(png));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, png);
}

struct Bad {
    const char* name;
    std::string text;
    Base64Error expected;
};

class Base64Bad : public testing::TestWithParam<Bad> {};

TEST_P(Base64Bad, IsRejectedWithItsReason) {
    const auto result = Base64Decode(GetParam().text);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Bad,
    testing::Values(Bad{"OneChar", "Z", Base64Error::BadLength},
                    Bad{"Unpadded", "Zg", Base64Error::BadLength},
                    Bad{"ShortPadding", "Zg=", Base64Error::BadLength},
                    Bad{"TooMuchPadding", "Zg===", Base64Error::BadLength},
                    Bad{"TrailingNewline", "Zm9v\n", Base64Error::BadLength},
                    Bad{"LineBreakInside", "Zm9v\r\nZm9v", Base64Error::BadLength},
                    Bad{"LineBreakOfFour", "Zm9v\r\n\r\n", Base64Error::BadCharacter},
                    Bad{"Space", "Zm9 ", Base64Error::BadCharacter},
                    Bad{"UrlSafeMinus", "Zm-v", Base64Error::BadCharacter},
                    Bad{"UrlSafeUnderscore", "Zm_v", Base64Error::BadCharacter},
                    Bad{"NulByte", std::string("Zm\0v", 4), Base64Error::BadCharacter},
                    Bad{"HighByte", "Zm\xC3\xA9", Base64Error::BadCharacter},
                    Bad{"BadCharInLastGroup", "Zm9vY*==", Base64Error::BadCharacter},
                    Bad{"PaddingInTheMiddle", "Zg==Zm9v", Base64Error::BadPadding},
                    Bad{"PaddingFirst", "=Zm9", Base64Error::BadPadding},
                    Bad{"PaddingBetweenSymbols", "Zm=v", Base64Error::BadPadding},
                    Bad{"ThreePads", "Z===", Base64Error::BadPadding},
                    Bad{"OnlyPadding", "====", Base64Error::BadPadding},
                    // Bits past the last whole byte must be zero, as every encoder writes them.
                    Bad{"NonZeroBitsBeforeTwoPads", "Zh==", Base64Error::BadPadding},
                    Bad{"NonZeroBitsBeforeOnePad", "Zm9=", Base64Error::BadPadding}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
