/*
 * Holds the two portable number conversions to the results of the standard ones. shortestText is
 * compared with std::to_chars over picked values and a long random run, and leadingNumber with
 * std::from_chars over awkward texts. The standard functions supply the expected answers, so no
 * table of results has to be kept.
 */
#include "zorvane/lang/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace number_text_test {

using namespace zorvane::lang;

std::string standardText(double value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters. to_chars writes no terminator, so the string ends at result.ptr.
    char text[40];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

// The browser build writes numbers (into saves, texts, cache keys) with printf, the desktop with
// std::to_chars: the two must give the same text for every double.
TEST(NumberText, ThePrintfFormWritesEveryNumberAsToCharsDoes)
{
    // Many of these sit where fixed and exponent forms compete. The shorter wins and a tie stays
    // fixed: 0.0001 becomes 1e-04, while 0.000123 is as long as 1.23e-04 and stays as it is.
    const double chosen[] = {0.0, -0.0, 1, -1, 0.1, 0.2, 0.3, 1.0 / 3, 2.5, 10, 100, 123456, 1234567,
                             1e15, 1e16, 1e17, 1e20, 1e21, 1e22, 1e23, 123456789012345680000.0, 5e-324,
                             2.2250738585072014e-308, 1.7976931348623157e308, 0.000123, 0.0001, 1e-5, 1e-7,
                             9007199254740993.0, 4.35, 1.005, 320, 480, 0.01, 16.666666666666668,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : chosen) EXPECT_EQ(portable::shortestText(value), standardText(value)) << value;

    // The fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937_64 random(20261228);
    for (int i = 0; i < 200000; ++i) {
        // Every kind of double: any bit pattern that is a finite number...
        const uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(portable::shortestText(value), standardText(value)) << bits;
        // ...and the short decimals a game is made of.
        const double decimal = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) /
                               std::pow(10.0, static_cast<double>(random() % 8));
        ASSERT_EQ(portable::shortestText(decimal), standardText(decimal)) << decimal;
    }
}

TEST(NumberText, TheStrtodFormReadsTheLeadingNumberAsFromCharsDoes)
{
    // strtod by itself would accept a leading space, a plus sign and hexadecimal, which from_chars
    // does not: "+1" and " 1" must give nothing, and "0x1A" only its 0, with length 1.
    const char* texts[] = {"12", "12px", "-3.5", "3.", ".5", ".", "-", "", "+1", " 1", "1e5", "1e", "1e+",
                           "1e-3x", "2E+02", "0x1A", "inf", "-Infinity", "INFx", "nan", "nan(0x)", "NaN(abc_1)",
                           "1e400", "-1e400", "1e-400", "0e999", "0.000", "007", "1.5.5", "12e3.4", "in"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        double expected = 0;
        const auto [end, error] = std::from_chars(text, text + std::strlen(text), expected);
        const auto read = portable::leadingNumber(text);
        // Out of range counts as unreadable too: 1e400 gives no value, not infinity.
        ASSERT_EQ(read.has_value(), error == std::errc());
        if (!read) continue;
        EXPECT_EQ(read->length, static_cast<std::size_t>(end - text));
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read->value));
        } else {
            EXPECT_EQ(read->value, expected);
        }
    }
}

} // namespace number_text_test
