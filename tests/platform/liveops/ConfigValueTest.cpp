/*
 * Checks how configuration text is read as a boolean, a whole number or a double, and how typed
 * defaults are turned into such text. Each case feeds one text to the checked readings, which
 * return an optional, and to the throwing readings, which must agree with them. A second test goes
 * the other way, from value to text and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/remoteconfig/RemoteConfigService.h"

using engine::ConfigValue;
using engine::RemoteValueError;
using engine::ValueSource;

namespace {

// An empty optional means that the reading must refuse the text, not that the result is
// unimportant.
struct ReadingCase {
    std::string text;
    std::optional<bool> asBool;
    std::optional<std::int64_t> asLong;
    std::optional<double> asDouble;
};

class Readings : public testing::TestWithParam<ReadingCase> {};

TEST_P(Readings, CheckedReadingsAcceptOnlyTextOfTheirType) {
    const auto& c = GetParam();
    const ConfigValue value(c.text, ValueSource::Remote);
    EXPECT_EQ(value.AsBool(), c.asBool);
    EXPECT_EQ(value.AsLong(), c.asLong);
    EXPECT_EQ(value.AsDouble(), c.asDouble);
    // The SDK's typed readings agree where there is a value and throw where there is none.
    if (c.asBool)
        EXPECT_EQ(value.BooleanValue(), *c.asBool);
    else
        EXPECT_THROW((void)value.BooleanValue(), RemoteValueError);
    if (c.asLong)
        EXPECT_EQ(value.LongValue(), *c.asLong);
    else
        EXPECT_THROW((void)value.LongValue(), RemoteValueError);
    if (c.asDouble)
        EXPECT_EQ(value.DoubleValue(), *c.asDouble);
    else
        EXPECT_THROW((void)value.DoubleValue(), RemoteValueError);
}

// "1" and "0" read as all three types, while "30" is a number but no boolean. Empty text is false
// as a boolean and no number at all. 9223372036854775807 is the largest 64-bit integer; one more
// is left only as a double, and both texts give the same double, 2 to the power 63. "1e400"
// overflows a double and is refused instead of becoming infinity. Spaces, units and hexadecimal
// are refused too, so no reading takes just the leading part of a text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Readings,
    testing::Values(ReadingCase{"true", true, std::nullopt, std::nullopt},
                    ReadingCase{"TRUE", true, std::nullopt, std::nullopt},
                    ReadingCase{"on", true, std::nullopt, std::nullopt},
                    ReadingCase{"No", false, std::nullopt, std::nullopt},
                    ReadingCase{"", false, std::nullopt, std::nullopt}, ReadingCase{"1", true, 1, 1.0},
                    ReadingCase{"0", false, 0, 0.0}, ReadingCase{"30", std::nullopt, 30, 30.0},
                    ReadingCase{"-7", std::nullopt, -7, -7.0}, ReadingCase{"+5", std::nullopt, 5, 5.0},
                    ReadingCase{"12.5", std::nullopt, std::nullopt, 12.5},
                    ReadingCase{"1e3", std::nullopt, std::nullopt, 1000.0},
                    ReadingCase{"9223372036854775807", std::nullopt, INT64_MAX, 9223372036854775807.0},
                    ReadingCase{"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
                    ReadingCase{"1e400", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"inf", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"nan", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{" 30", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"30s", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"0x10", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"+-1", std::nullopt, std::nullopt, std::nullopt},
                    ReadingCase{"yes please", std::nullopt, std::nullopt, std::nullopt}));

TEST(ConfigText, DefaultsAreStoredAsTheTextTheirReadingsGiveBack) {
    EXPECT_EQ(engine::ToConfigText(true), "true");
    EXPECT_EQ(engine::ToConfigText(std::int64_t{-42}), "-42");
    EXPECT_EQ(engine::ToConfigText(std::string("ca-app-pub-1/2")), "ca-app-pub-1/2");
    // The comparison is exact on purpose: the text must carry enough digits to give back the same
    // double, for 0.1 as well as for 1e-300.
    for (const double d : {0.1, 30.0, 1e-300, 123456.789, -2.5}) {
        const ConfigValue value(engine::ToConfigText(d), ValueSource::Default);
        EXPECT_EQ(value.DoubleValue(), d);
    }
}

}  // namespace
