/*
 * Checks how script arguments become C++ values: toInt32 converts one value, and ApiArgs reads a
 * list by position with a fallback for positions past its end.
 */
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/models/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace api_arguments_test {

using namespace zorvane;
using behavior::api::ApiArgs;
using behavior::api::toInt32;
using lang::Value;

TEST(ApiArguments, IntegersAreTruncatedAndWrapAroundThe32BitRange)
{
    struct Case {
        Value in;
        int32_t out;
    };
    // Truncation goes toward zero, then whole multiples of 4294967296 drop out: -4294967297 leaves
    // -1, and 2147483648, one past the largest int32, becomes the smallest. NaN and null give 0.
    const Case cases[] = {
        {Value(3.9), 3},
        {Value(-3.9), -3},
        {Value(4294967296.0 + 5), 5},
        {Value(2147483648.0), std::numeric_limits<int32_t>::min()},
        {Value(-4294967297.0), -1},
        {Value(std::nan("")), 0},
        {Value(), 0},
        {Value("12"), 12},
        {Value(true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toString());
        EXPECT_EQ(toInt32(c.in), c.out);
    }
}

TEST(ApiArguments, DefaultsApplyOnlyToAbsentArgumentsAndWrongKindsAreNull)
{
    // Three arguments are given, so positions 3 and 4 are absent.
    const lang::Args given = {Value(), Value("text"), Value(7)};
    const ApiArgs args(given);
    EXPECT_EQ(args.number(0, 5), 0);       // a null the script passed is 0
    EXPECT_EQ(args.number(3, 5), 5);       // absent: the default
    EXPECT_EQ(args.integer(2, 1), 7);
    EXPECT_EQ(args.text(0), "");
    EXPECT_EQ(args.text(2), "7");
    EXPECT_EQ(args.object<models::Sound>(1), nullptr);
    EXPECT_TRUE(args.flag(4, true));
}

} // namespace api_arguments_test
