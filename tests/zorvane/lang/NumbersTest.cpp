/*
 * Pins down how doubles become integers, durations and angles, and how script arguments are read.
 * The plain conversions give a defined result for every input tried, including NaN and the
 * infinities. The argument readers are stricter: they throw RefusedArgument for a number that is
 * not finite.
 */
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace numbers_test {

using namespace zorvane::lang;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::nan("");

} // namespace

TEST(Numbers, EveryDoubleHasADefinedIntegerWhetherWrappedOrHeld)
{
    struct Case {
        double in;
        int32_t wrapped, held;
    };
    // Both forms drop the fraction toward zero and part ways outside the int range. 4294967296 + 5
    // wraps to 5 but is held at 2147483647; 2147483648 wraps round to the lowest int. The
    // infinities wrap to 0 and are held at the nearest end.
    const Case cases[] = {
        {3.9, 3, 3},
        {-3.9, -3, -3},
        {4294967296.0 + 5, 5, 2147483647},
        {2147483648.0, -2147483647 - 1, 2147483647},
        {-2147483649.0, 2147483647, -2147483647 - 1},
        {1e300, 0, 2147483647},
        {-1e300, 0, -2147483647 - 1},
        {inf, 0, 2147483647},
        {-inf, 0, -2147483647 - 1},
        {notANumber, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(wrapToInt32(c.in), c.wrapped);
        EXPECT_EQ(clampToInt32(c.in), c.held);
    }
}

TEST(Numbers, DurationsRunFromNoTimeToTheLongestTimer)
{
    struct Case {
        double seconds;
        int32_t ms;
    };
    // The part below a millisecond is dropped, not rounded: 1.2345 s is 1234.5 ms and gives 1234.
    // Negative times become 0.
    const Case cases[] = {{0.5, 500}, {1.2345, 1234}, {0.0005, 0}, {-1, 0}, {-2147483648.0, 0},
                          {notANumber, 0},   {1e300, 2147483647}, {inf, 2147483647}, {-inf, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(durationMilliseconds(c.seconds), c.ms);
    }
}

TEST(Numbers, AnglesTurnByWholeTurnsIntoOneTurnEitherSide)
{
    EXPECT_EQ(wrapDegrees(90), 90);
    EXPECT_EQ(wrapDegrees(-90), -90);
    EXPECT_EQ(wrapDegrees(720 + 45), 45);
    // 5965232 whole turns make 2147483520 degrees, which leaves 128; the sign of the input is
    // kept.
    EXPECT_EQ(wrapDegrees(-2147483648.0), -128);
    EXPECT_EQ(wrapDegrees(notANumber), 0);
    EXPECT_EQ(wrapDegrees(-inf), 0);
    // The exact remainder of so large a number is not of interest, only that it lies within one
    // turn.
    const double far = wrapDegrees(1e300);
    EXPECT_GT(far, -360);
    EXPECT_LT(far, 360);
}

TEST(Arguments, NumbersThatAreNotFiniteAreRefusedAndTheRestRead)
{
    struct Case {
        Value in;
        double number;
    };
    const Case cases[] = {{Value(), 0}, {Value(true), 1}, {Value(2.5), 2.5}, {Value("12px"), 12},
                          {Value(makeList()), 0}, {Value(7), 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toString());
        EXPECT_EQ(finiteArgument(c.in, 0), c.number);
    }
    // "soon" has no leading number and is refused, unlike "12px" above, which reads as 12.
    for (const Value& bad : {Value(notANumber), Value(inf), Value(-inf), Value("soon")}) {
        SCOPED_TRACE(bad.toString());
        EXPECT_THROW(finiteArgument(bad, 2), RefusedArgument);
        EXPECT_THROW(integerArgument(bad, 2), RefusedArgument);
    }
    // The loop above has shown that this call throws; it is repeated here to read the message,
    // where index 2 appears as argument 3.
    try {
        finiteArgument(Value(notANumber), 2);
    } catch (const RefusedArgument& refusal) {
        EXPECT_EQ(refusal.text(), "argument 3 is not a finite number (NaN)");
    }
    // A finite number beyond the int range is wrapped, not refused.
    EXPECT_EQ(integerArgument(Value(4294967296.0 + 5), 0), 5);
    EXPECT_EQ(integerArgument(Value(-2147483647 - 1), 0), -2147483647 - 1);
}

TEST(Arguments, ANullTextIsEmptySoItNamesNothing)
{
    // A null value and the text "null" must stay apart.
    EXPECT_EQ(textArgument(Value()), "");
    EXPECT_EQ(textArgument(Value("null")), "null");
    EXPECT_EQ(textArgument(Value(3)), "3");
    EXPECT_EQ(textArgument(Value(false)), "false");
}

} // namespace numbers_test
