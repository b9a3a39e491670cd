/*
 * Runs a table of texts through engine::parseDecimal and compares each result, a number or
 * nullopt, with the expected one; two more tests cover a slice of a longer text and infinity.
 */
#include "engine/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    std::optional<double> value;
};

// What std::from_chars for double takes and refuses, which the readers relied on before.
constexpr Case kCases[] = {
    {"0", 0.0},
    {"2.5", 2.5},
    {"-1e3", -1000.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"1E-2", 0.01},
    {"", std::nullopt},
    {"-", std::nullopt},
    {"+2", std::nullopt},
    {" 2", std::nullopt},
    {"2 ", std::nullopt},
    {"0x10", std::nullopt},
    {"-0x1p3", std::nullopt},
    {"1e", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1e999", std::nullopt},
    {"abc", std::nullopt},
    {"3,5", std::nullopt},
};

TEST(DecimalText, ReadsWholeDecimalNumbersOnly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(engine::parseDecimal(c.text), c.value);
    }
}

TEST(DecimalText, ReadsOnlyItsSliceOfALongerText) {
    // The slice "12.5" is followed directly by ",7" in memory, so a parser that ran past the
    // view's end would not give 12.5.
    constexpr std::string_view line = "12.5,7";
    EXPECT_EQ(engine::parseDecimal(line.substr(0, 4)), 12.5);
}

TEST(DecimalText, InfinityIsReadAndLeftToTheCaller) {
    const std::optional<double> inf = engine::parseDecimal("inf");
    ASSERT_TRUE(inf.has_value());
    EXPECT_TRUE(std::isinf(*inf));
}

}  // namespace
