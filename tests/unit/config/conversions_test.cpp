/*
 * Pins which texts StrToInt and StrToBool accept, what they return, and the exact message of the
 * Error thrown for refused text. Each test walks a table: a row with a value is compared with the
 * result, and a row holding nullopt must throw.
 */
#include "config/conversions.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/error.h"

namespace autorun {
namespace {

TEST(Conversions, IntegerForms) {
    struct Case {
        const char* text;
        // An optional instead of a marker number, because 0 and -1 are both legitimate results.
        std::optional<std::int32_t> value;
    };
    // Hexadecimal text may use all 32 bits and then wraps to a negative number, so $FFFFFFFF gives
    // -1, while decimal 2147483648 is out of range. Leading spaces pass; a leading tab or a
    // trailing space does not.
    const Case cases[] = {
        {"0", 0},
        {"18", 18},
        {"  18", 18},
        {"+18", 18},
        {"-18", -18},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$00FF00", 0xFF00},
        {"x10", 16},
        {"X10", 16},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"16711680", 0xFF0000},
        {"$7fffffff", 2147483647},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"18px", std::nullopt},
        {"18 ", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"$FG", std::nullopt},
        {"1.0", std::nullopt},
        {"- 5", std::nullopt},
        {"\t5", std::nullopt},
        {"grey", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value) << c.text;
        } else {
            try {
                StrToInt(c.text);
                // Reached only if StrToInt returned. The failure is recorded without leaving the
                // loop, so later rows still run.
                ADD_FAILURE() << c.text;
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Conversions, BooleanForms) {
    struct Case {
        const char* text;
        std::optional<bool> value;
        char separator = '.';
    };
    // A number is true unless it is zero: 0.001 is true, -0,0e2 is false. Spaces may surround a
    // number but may not precede a word. Rows that name no separator use '.'.
    const Case cases[] = {
        {"0,0", false, ','},
        {"0,5", true, ','},
        {"-0,0e2", false, ','},
        {"0.5", std::nullopt, ','},
        {"True", true, ','},
        {"1", true},
        {"-1", true},
        {"2", true},
        {"0", false},
        {"0.0", false},
        {" 0 ", false},
        {"+0", false},
        {"1e3", true},
        {"0E-5", false},
        {".5", true},
        {"5.", true},
        {"0.001", true},
        {"True", true},
        {"TRUE", true},
        {"true", true},
        {"False", false},
        {"fAlSe", false},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"T", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"0,0", std::nullopt},
        {" True", std::nullopt},
        {"$1", std::nullopt},
    };
    for (const Case& c : cases) {
        // Asks whether a result is expected, not whether it is true: an optional holding false
        // also takes this branch.
        if (c.value) {
            EXPECT_EQ(StrToBool(c.text, 1252, c.separator), *c.value) << c.text;
        } else {
            try {
                StrToBool(c.text, 1252, c.separator);
                ADD_FAILURE() << c.text;
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid boolean value");
            }
        }
    }
}

}  // namespace
}  // namespace autorun
