/*
 * Computes the easing curves: each apply turns progress t into an eased value that starts at 0 and
 * ends at 1. The functions keep no state and share the power, bounce and wave helpers. Most InOut
 * and OutIn curves stretch t to u = 2t and join a half-height In and Out shape, which must meet at
 * 0.5. Nothing clamps t in general, so what happens outside 0 to 1 depends on the curve.
 */
#include "zorvane/utils/motion/EasingCurves.h"

#include "zorvane/utils/motion/EasingConstants.h"

#include <cmath>

namespace zorvane::utils::motion {

namespace {

using C = EasingConstants;

// overshoot + 1, and backInOut's own s = overshoot * 1.525 with s + 1.
constexpr double BACK_A = 2.70158;
constexpr double BACK_B = 1.70158;
constexpr double BACK_INOUT_A = 3.5949095;
constexpr double BACK_INOUT_B = 2.5949095;
// 20 ln 2, so exp(TWO_LN_2_10 * x) = 2^(20x): the expo curve run at double speed for a half.
constexpr double TWO_LN_2_10 = 13.862943611198906;
constexpr double TWO_PI = 6.283185307179586;
// A quarter of C::period; the two must change together.
constexpr double QUARTER_PERIOD = 0.000075;

double square(double x) { return x * x; }
double cube(double x) { return x * x * x; }
double fourth(double x) { return square(x) * square(x); }
double fifth(double x) { return fourth(x) * x; }

// Piecewise parabolas; each boundary value belongs to the following piece.
double bounce(double x)
{
    // 7.5625 is 2.75 squared, so the first parabola reaches 1 at 1/2.75 = 0.3636. The later pieces
    // dip to 0.75, 0.9375 and 0.984375, each dip a quarter as deep as the one before, and each
    // piece climbs back to 1.
    constexpr double k = 7.5625;
    if (x < 0.36363636363636365) return k * x * x;
    if (x < 0.7272727272727273) return k * square(x - 0.5454545454545454) + 0.75;
    if (x < 0.9090909090909091) return k * square(x - 0.8181818181818182) + 0.9375;
    return k * square(x - 0.9545454545454546) + 0.984375;
}

// Period 0.3 in x, shifted by a quarter period; the evaluation order is kept so the
// rounding matches the tuned values.
double wave(double x) { return std::sin((x * 0.001 - QUARTER_PERIOD) * TWO_PI / C::period); }

} // namespace

double Linear::apply(double t) const { return t; }

double SineIn::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    return 1 - std::cos(t * C::PI_H);
}

double SineOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    return std::sin(t * C::PI_H);
}

double SineInOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    // Half a cosine wave, turned over and scaled to 0..1: t 0.25 gives about 0.146.
    return -0.5 * (std::cos(C::PI * t) - 1);
}

double SineOutIn::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    // Two quarter waves that both give 0.5 at the seam, where u is 1.
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * std::sin(u * C::PI_H);
    return 1 - 0.5 * std::cos((u - 1) * C::PI_H);
}

double QuadIn::apply(double t) const { return t * t; }
// Equal to 1 - (1 - t)^2, the mirror image of QuadIn: t 0.5 gives 0.75.
double QuadOut::apply(double t) const { return -t * (t - 2); }

double QuadInOut::apply(double t) const
{
    if (t < 0.5) return 2 * t * t;
    return 1 - 2 * square(t - 1);
}

double QuadOutIn::apply(double t) const
{
    const double u = 2 * t;
    // Rises to 0.5 with its slope falling to zero; t 0.25 gives 0.375 and, by symmetry, t 0.75
    // gives 0.625.
    if (t < 0.5) return -0.5 * u * (u - 2);
    return 0.5 * square(u - 1) + 0.5;
}

double CubicIn::apply(double t) const { return cube(t); }
// t - 1 runs from -1 to 0 and an odd power keeps the sign, hence the + 1. QuartOut's even power
// loses it and must be subtracted from 1.
double CubicOut::apply(double t) const { return cube(t - 1) + 1; }

double CubicInOut::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * cube(u);
    // u - 2 runs from -1 to 0 here: t 0.75 gives 0.5 * (-0.125 + 2) = 0.9375.
    return 0.5 * (cube(u - 2) + 2);
}

// Both halves reduce to one expression, so there is no seam at 0.5.
double CubicOutIn::apply(double t) const { return 0.5 * (cube(2 * t - 1) + 1); }

double QuartIn::apply(double t) const { return fourth(t); }
double QuartOut::apply(double t) const { return 1 - fourth(t - 1); }

double QuartInOut::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * fourth(u);
    return -0.5 * (fourth(u - 2) - 2);
}

double QuartOutIn::apply(double t) const
{
    const double u = 2 * t;
    // The fourth power is positive on both sides of the middle, so each half needs its own sign;
    // the odd powers of CubicOutIn and QuintOutIn do without the split.
    if (t < 0.5) return 0.5 - 0.5 * fourth(u - 1);
    return 0.5 + 0.5 * fourth(u - 1);
}

double QuintIn::apply(double t) const { return fifth(t); }
double QuintOut::apply(double t) const { return fifth(t - 1) + 1; }

double QuintInOut::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * fifth(u);
    return 0.5 * fifth(u - 2) + 1;
}

double QuintOutIn::apply(double t) const { return 0.5 * (fifth(2 * t - 1) + 1); }

// Without its guard expoIn would answer 2^-10 at 0; expoOut likewise 1 - 2^-10 at 1.
double ExpoIn::apply(double t) const
{
    if (t == 0) return 0;
    return std::exp(C::LN_2_10 * (t - 1));
}

double ExpoOut::apply(double t) const
{
    if (t == 1) return 1;
    return 1 - std::exp(-C::LN_2_10 * t);
}

double ExpoInOut::apply(double t) const
{
    // Without the guards the ends would miss by 2^-11, half of what the full-length curves miss
    // by.
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * std::exp(C::LN_2_10 * (u - 1));
    return 0.5 * (2 - std::exp(-C::LN_2_10 * (u - 1)));
}

// The two halves miss each other slightly at 0.5, so the seam answers exactly 0.5.
double ExpoOutIn::apply(double t) const
{
    // Just below the middle this nears 0.5 - 2^-11, just above it 0.5 + 2^-11. The outer ends come
    // out exact without guards.
    if (t < 0.5) return 0.5 * (1 - std::exp(-TWO_LN_2_10 * t));
    if (t == 0.5) return 0.5;
    return 0.5 * (std::exp(TWO_LN_2_10 * (t - 1)) + 1);
}

// The circ curves answer fixed values outside their ranges instead of a NaN square root.
double CircIn::apply(double t) const
{
    if (t < -1 || t > 1) return 0;
    return 1 - std::sqrt(1 - t * t);
}

double CircOut::apply(double t) const
{
    if (t < 0 || t > 2) return 0;
    return std::sqrt(t * (2 - t));
}

double CircInOut::apply(double t) const
{
    // Beyond these limits 2t or 2t - 2 leaves -1..1 and the square root would get a negative
    // number.
    if (t < -0.5 || t > 1.5) return 0.5;
    const double u = 2 * t;
    if (t < 0.5) return -0.5 * (std::sqrt(1 - u * u) - 1);
    return 0.5 * (std::sqrt(1 - square(u - 2)) + 1);
}

double CircOutIn::apply(double t) const
{
    if (t < 0) return 0;
    if (t > 1) return 1;
    // Height of a half circle over 0..1, which peaks at 1 in the middle, so both branches meet at
    // 0.5. The guards above keep the root's argument from going negative.
    const double s = std::sqrt(1 - square(2 * t - 1));
    if (t < 0.5) return 0.5 * s;
    return 1 - 0.5 * s;
}

// BounceOut turned round in time and value: t 0.5 gives 1 - 0.765625 = 0.234375.
double BounceIn::apply(double t) const { return 1 - bounce(1 - t); }
double BounceOut::apply(double t) const { return bounce(t); }

double BounceInOut::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * (1 - bounce(1 - u));
    return 0.5 * bounce(u - 1) + 0.5;
}

double BounceOutIn::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) return 0.5 * bounce(u);
    // 2 - u runs from 1 down to 0, so the second half is the first one mirrored; bounce(1) = 1
    // makes the seam 0.5.
    return 1 - 0.5 * bounce(2 - u);
}

double BackIn::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    // Negative until t passes BACK_B / BACK_A, about 0.63, which is the pull back before the
    // start: t 0.5 gives about -0.088.
    return t * t * (BACK_A * t - BACK_B);
}

double BackOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double v = t - 1;
    // Mirror of BackIn, so it passes the target: t 0.5 gives about 1.088.
    return v * v * (BACK_A * v + BACK_B) + 1;
}

double BackInOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double u = 2 * t;
    // Uses the larger overshoot pair, because halving the height would otherwise shrink the pull
    // back: t 0.25 gives about -0.1.
    if (t < 0.5) return 0.5 * u * u * (BACK_INOUT_A * u - BACK_INOUT_B);
    const double w = u - 2;
    return 0.5 * (w * w * (BACK_INOUT_A * w + BACK_INOUT_B) + 2);
}

double BackOutIn::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double w = 2 * t - 1;
    // Passes 0.5 before the middle and dips below it after: t 0.25 gives about 0.544, t 0.75 about
    // 0.456.
    if (t < 0.5) return 0.5 * (w * w * (BACK_A * w + BACK_B) + 1);
    return 0.5 * w * w * (BACK_A * w - BACK_B) + 0.5;
}

double ElasticIn::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double v = t - 1;
    // A sine whose size doubles with every 0.1 of t: at t 0.5 it is -2^-5 * 0.5 = -0.015625. At t
    // 0 the formula would give about -0.0005, hence the guard.
    return -std::exp(C::LN_2_10 * v) * wave(v);
}

double ElasticOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    // The swing dies away around 1: t 0.5 gives 1.015625. Without its guard t 1 would end about
    // 0.0005 too high.
    return std::exp(-C::LN_2_10 * t) * wave(t) + 1;
}

double ElasticInOut::apply(double t) const
{
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double v = 2 * t - 1;
    if (t < 0.5) return -0.5 * std::exp(C::LN_2_10 * v) * wave(v);
    // At the middle v is 0 and wave(0) is -1, so this gives 0.5, where the first half also
    // arrives.
    return 0.5 * std::exp(-C::LN_2_10 * v) * wave(v) + 1;
}

double ElasticOutIn::apply(double t) const
{
    const double u = 2 * t;
    if (t < 0.5) {
        if (t == 0) return 0;
        return 0.5 * std::exp(-C::LN_2_10 * u) * wave(u) + 0.5;
    }
    // The halves would miss the middle by about 0.00024 on either side, so it is set exactly.
    if (t == 0.5) return 0.5;
    if (t == 1) return 1;
    const double v = u - 2;
    return -0.5 * std::exp(C::LN_2_10 * v) * wave(v) + 0.5;
}

// Steps without interpolation.
double WarpOut::apply(double t) const { return t > 0 ? 1 : 0; }
// Stays at 0 until t reaches 1, whereas WarpOut jumps as soon as t leaves 0.
double WarpIn::apply(double t) const { return t < 1 ? 0 : 1; }
double WarpInOut::apply(double t) const { return t < 0.5 ? 0 : 1; }

double WarpOutIn::apply(double t) const
{
    if (t <= 0) return 0;
    // Holds the halfway value for the whole time between the two ends.
    if (t < 1) return 0.5;
    return 1;
}

} // namespace zorvane::utils::motion
