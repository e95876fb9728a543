#include <gtest/gtest.h>

#include <string>

#include "platform/json/BoundedJson.h"

namespace {

TEST(BoundedJson, RefusesWhatIsTooLargeOrTooDeepBeforeParsing) {
    struct Case {
        std::string text;
        const char* error;  // empty: parses
    };
    const Case cases[] = {
        {R"({"a": [1, {"b": "[[[[ not nesting ]]]]"}]})", ""},
        {std::string(40, '[') + std::string(40, ']'), "nested deeper than 32 levels"},
        {std::string(100000, '['), "nested deeper than 32 levels"},
        {"\"" + std::string(2 << 20, 'x') + "\"", "larger than 1048576 bytes"},
        {R"({"a": )", "not valid JSON (byte 7)"},
        {R"({"code": 1e999})", "holds a number out of range"},
        {R"({"escaped \" [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[": 1})", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::ParseBoundedJson(c.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(std::holds_alternative<nlohmann::json>(parsed)) << c.text.substr(0, 60);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text.substr(0, 60);
            EXPECT_EQ(std::get<std::string>(parsed), c.error);
        }
    }
}

}  // namespace
