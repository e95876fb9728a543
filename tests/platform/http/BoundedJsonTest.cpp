/*
 * Gives ParseBoundedJson texts that are too large, too deep, malformed or out of range and
 * compares the exact error, beside texts that must parse although their strings hold brackets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/BoundedJson.h"

namespace {

TEST(BoundedJson, RefusesWhatIsTooLargeOrTooDeepBeforeParsing) {
    struct Case {
        std::string text;
        const char* error;  // said of the document, with its verb; empty: parses
    };
    // The first 64 brackets take bytes 0 to 63, so byte 64 holds the first one too deep. Brackets
    // inside a string do not count, even after an escaped quote.
    const Case cases[] = {
        {R"({"a": [1, {"b": "[[[[ not nesting ]]]]"}]})", ""},
        {std::string(80, '[') + std::string(80, ']'), "is nested deeper than 64 levels at byte 64"},
        {std::string(100000, '['), "is nested deeper than 64 levels at byte 64"},
        {"\"" + std::string(2 << 20, 'x') + "\"", "is larger than 1048576 bytes"},
        {R"({"a": )", "is not valid JSON at byte 7"},
        {R"({"code": 1e999})", "holds a number out of range"},
        {R"({"escaped \" [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[": 1})", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::ParseBoundedJson(c.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(parsed.has_value()) << c.text.substr(0, 60);
        } else {
            // Asserted, because error() may be read only when there is no value.
            ASSERT_FALSE(parsed.has_value()) << c.text.substr(0, 60);
            EXPECT_EQ(parsed.error().message, c.error);
        }
    }
}

}  // namespace
