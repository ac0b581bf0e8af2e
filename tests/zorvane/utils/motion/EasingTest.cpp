/*
 * Pins the easing curves to fixed numbers, so that a changed formula, guard or list of curves
 * fails a test. A curve maps progress, normally 0 to 1, to an eased value through apply(). The
 * table test looks curves up by name, while the others use the static curves or walk
 * Easing::all(). The tests only read the curves, so they can run in any order.
 */
#include "zorvane/utils/motion/Easing.h"
#include "zorvane/utils/motion/EasingCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace easing_test {

using namespace zorvane::utils::motion;

namespace {

// The ends are left out because the table test expects exactly 0 and 1 there. The quarter points
// show how the halves are built: quadInOut's 0.125 is half of quadIn's 0.25 at the middle, but
// backInOut's -0.0997 is not half of backIn's -0.0877.
struct Sample {
    const char* curve;
    double quarter;
    double half;
    double threeQuarters;
};

// Reference values rounded to 12 significant digits (maths libraries may differ in the last bit).
const Sample SAMPLES[] = {
        {"linear", 0.25, 0.5, 0.75},
        {"sineIn", 0.0761204674887, 0.292893218813, 0.617316567635},
        {"sineOut", 0.382683432365, 0.707106781187, 0.923879532511},
        {"sineInOut", 0.146446609407, 0.5, 0.853553390593},
        {"sineOutIn", 0.353553390593, 0.5, 0.646446609407},
        {"quadIn", 0.0625, 0.25, 0.5625},
        {"quadOut", 0.4375, 0.75, 0.9375},
        {"quadInOut", 0.125, 0.5, 0.875},
        {"quadOutIn", 0.375, 0.5, 0.625},
        {"cubicIn", 0.015625, 0.125, 0.421875},
        {"cubicOut", 0.578125, 0.875, 0.984375},
        {"cubicInOut", 0.0625, 0.5, 0.9375},
        {"cubicOutIn", 0.4375, 0.5, 0.5625},
        {"quartIn", 0.00390625, 0.0625, 0.31640625},
        {"quartOut", 0.68359375, 0.9375, 0.99609375},
        {"quartInOut", 0.03125, 0.5, 0.96875},
        {"quartOutIn", 0.46875, 0.5, 0.53125},
        {"quintIn", 0.0009765625, 0.03125, 0.2373046875},
        {"quintOut", 0.7626953125, 0.96875, 0.9990234375},
        {"quintInOut", 0.015625, 0.5, 0.984375},
        {"quintOutIn", 0.484375, 0.5, 0.515625},
        {"expoIn", 0.00552427172802, 0.03125, 0.176776695297},
        {"expoOut", 0.823223304703, 0.96875, 0.994475728272},
        {"expoInOut", 0.015625, 0.5, 0.984375},
        {"expoOutIn", 0.484375, 0.5, 0.515625},
        {"circIn", 0.0317541634481, 0.133974596216, 0.338562172234},
        {"circOut", 0.661437827766, 0.866025403784, 0.968245836552},
        {"circInOut", 0.0669872981078, 0.5, 0.933012701892},
        {"circOutIn", 0.433012701892, 0.5, 0.566987298108},
        {"bounceIn", 0.02734375, 0.234375, 0.52734375},
        {"bounceOut", 0.47265625, 0.765625, 0.97265625},
        {"bounceInOut", 0.1171875, 0.5, 0.8828125},
        {"bounceOutIn", 0.3828125, 0.5, 0.6171875},
        {"backIn", -0.0641365625, -0.0876975, 0.1825903125},
        {"backOut", 0.8174096875, 1.0876975, 1.0641365625},
        {"backInOut", -0.09968184375, 0.5, 1.09968184375},
        {"backOutIn", 0.54384875, 0.5, 0.45615125},
        {"elasticIn", -0.00552427172802, -0.015625, 0.0883883476483},
        {"elasticOut", 0.911611652352, 1.015625, 1.00552427173},
        {"elasticInOut", -0.0078125, 0.5, 1.0078125},
        {"elasticOutIn", 0.5078125, 0.5, 0.4921875},
        {"warpOut", 1, 1, 1},
        {"warpIn", 0, 0, 0},
        {"warpInOut", 0, 1, 1},
        {"warpOutIn", 0.5, 0.5, 0.5},
};

// The tolerance is absolute up to 1 and relative above it. It leaves room for the table's
// rounding: 1.00552427173 may be off by 5e-12.
void expectClose(double expected, double actual)
{
    EXPECT_NEAR(expected, actual, 1e-11 * std::max(1.0, std::fabs(expected)));
}

} // namespace

TEST(Easing, ListsEveryCurveOnceInDeclarationOrder)
{
    // A wrong count stops the test here, so index 41 below cannot run past the list. The four warp
    // curves follow 41 others.
    ASSERT_EQ(Easing::all().size(), 45u);
    EXPECT_EQ(Easing::all().front().first, "linear");
    EXPECT_EQ(Easing::all()[41].first, "warpOut");
    EXPECT_EQ(Easing::all().back().first, "warpOutIn");
    EXPECT_EQ(Easing::byName("elasticOut"), Easing::elasticOut);
    EXPECT_EQ(Easing::byName("nope"), nullptr);
}

TEST(Easing, EveryCurveMatchesItsReferenceValuesAndEndsExactly)
{
    for (const Sample& s : SAMPLES) {
        SCOPED_TRACE(s.curve);
        const EasingPtr curve = Easing::byName(s.curve);
        // The next lines dereference the pointer, so an unknown name has to end the test here.
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->apply(0.0), 0.0);
        expectClose(s.quarter, curve->apply(0.25));
        expectClose(s.half, curve->apply(0.5));
        expectClose(s.threeQuarters, curve->apply(0.75));
        EXPECT_EQ(curve->apply(1.0), 1.0);
    }
}

TEST(Easing, GuardsAnswerTheEndsAndSeamsWithoutTheFormula)
{
    EXPECT_EQ(Easing::expoIn->apply(0), 0.0);
    EXPECT_EQ(Easing::expoOut->apply(1), 1.0);
    EXPECT_EQ(Easing::expoOutIn->apply(0.5), 0.5);
    // Next to the middle the formula still falls short: 0.5 * (1 - 2^-10) = 0.49951171875 below
    // it, and as much too high above it. Only the guard at exactly 0.5 gives 0.5, so it must not
    // cover the neighbouring inputs.
    EXPECT_NEAR(Easing::expoOutIn->apply(std::nextafter(0.5, 0.0)), 0.49951171875, 1e-9);
    EXPECT_NEAR(Easing::expoOutIn->apply(std::nextafter(0.5, 1.0)), 0.50048828125, 1e-9);
    EXPECT_EQ(Easing::elasticOutIn->apply(0.5), 0.5);
    EXPECT_EQ(Easing::warpInOut->apply(0.5), 1.0);
}

TEST(Easing, InOutAndOutInCurvesPassThroughTheMiddle)
{
    for (const auto& [name, curve] : Easing::all()) {
        const std::string n(name);
        if (n.find("InOut") == std::string::npos && n.find("OutIn") == std::string::npos) continue;
        SCOPED_TRACE(n);
        EXPECT_NEAR(curve->apply(0.5), n == "warpInOut" ? 1.0 : 0.5, 1e-15);
    }
}

TEST(Easing, OvershootingCurvesReachTheirExtremes)
{
    // The input is the peak's rounded position. The curve is almost flat there, so the rounding
    // hardly moves the value.
    EXPECT_NEAR(Easing::elasticOut->apply(0.1347), 1.3731, 1e-4);
    EXPECT_EQ(Easing::elasticOut->apply(0.5), 1.015625);
    EXPECT_NEAR(Easing::backIn->apply(0.4199), -0.1000, 1e-4);
    EXPECT_NEAR(Easing::backInOut->apply(0.2406), -0.1002, 1e-4);
    EXPECT_NEAR(Easing::backOutIn->apply(0.2901), 0.5500, 1e-4);
}

// Beyond 1 the circle formula would take the root of a negative number, 1 - 1.5 * 1.5 = -1.25, and
// give NaN. Fixed answers keep NaN out of whatever is computed from the curve.
TEST(Easing, CircCurvesAnswerFixedValuesOutsideTheirRange)
{
    EXPECT_EQ(Easing::circIn->apply(1.5), 0.0);
    EXPECT_EQ(Easing::circOut->apply(-0.5), 0.0);
    EXPECT_EQ(Easing::circInOut->apply(2), 0.5);
    EXPECT_EQ(Easing::circOutIn->apply(1.2), 1.0);
    for (const auto& [name, curve] : Easing::all()) {
        if (std::string(name).rfind("circ", 0) != 0) continue;
        for (double t = -3; t <= 3; t += 0.125) EXPECT_FALSE(std::isnan(curve->apply(t))) << name << " at " << t;
    }
}

TEST(Easing, InputsOutsideTheUnitRangeAreNotClamped)
{
    // The first half's 2 * t * t also serves negative input, so callers that need a bounded result
    // must clamp first.
    EXPECT_EQ(Easing::quadInOut->apply(-1), 2.0);
    EXPECT_EQ(Easing::linear->apply(1.5), 1.5);
    EXPECT_EQ(Easing::warpOutIn->apply(0.01), 0.5);
    EXPECT_EQ(Easing::warpOutIn->apply(-0.01), 0.0);
}

// Contrast expoOutIn, which jumps by 2^-10 across the middle. Splitting these curves into halves
// would have to keep both sides equal to within 1e-15.
TEST(Easing, CurvesWithOneExpressionHaveNoSeam)
{
    const double below = std::nextafter(0.5, 0.0);
    const double above = std::nextafter(0.5, 1.0);
    EXPECT_NEAR(Easing::cubicOutIn->apply(below), Easing::cubicOutIn->apply(above), 1e-15);
    EXPECT_NEAR(Easing::quintOutIn->apply(below), Easing::quintOutIn->apply(above), 1e-15);
}

TEST(Easing, TheBareBaseCurveAnswersZero)
{
    const EasingFunction bare;
    EXPECT_EQ(bare.apply(0.0), 0.0);
    EXPECT_EQ(bare.apply(0.7), 0.0);
    EXPECT_EQ(bare.apply(1.0), 0.0);
}

} // namespace easing_test
