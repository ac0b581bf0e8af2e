/*
 * Holds a colour transform of four rows (red, green, blue, alpha) and five columns, the last an
 * offset added on the 0 to 255 scale. An adjustment typically builds a small matrix, often the
 * identity with a few entries replaced, and hands it to combine, which stores the current matrix
 * times the new one. The newest operation therefore acts on a colour first, so the order of calls
 * matters. Hue rotation also uses two helper matrices built on first use. The last part exposes
 * the operations to scripts, with default arguments and chaining.
 */
#include "zorvane/utils/ColorMatrix.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/utils/ColorChannel.h"
#include "zorvane/utils/Mathematics.h"
#include "zorvane/utils/Utils.h"

#include <cassert>
#include <cmath>

namespace zorvane::utils {

namespace {

using Values = ColorMatrix::Values;

// The fields row by row, so m23 sits at index 7 (row 1, column 2, counted from 0). The array
// conversions go through this table, and registerClass pairs it with its names by position, so the
// order must not change.
constexpr double ColorMatrix::*FIELDS[20] = {
    &ColorMatrix::m11, &ColorMatrix::m12, &ColorMatrix::m13, &ColorMatrix::m14, &ColorMatrix::m15,
    &ColorMatrix::m21, &ColorMatrix::m22, &ColorMatrix::m23, &ColorMatrix::m24, &ColorMatrix::m25,
    &ColorMatrix::m31, &ColorMatrix::m32, &ColorMatrix::m33, &ColorMatrix::m34, &ColorMatrix::m35,
    &ColorMatrix::m41, &ColorMatrix::m42, &ColorMatrix::m43, &ColorMatrix::m44, &ColorMatrix::m45,
};

// The ones sit at indices 0, 6, 12 and 18, the diagonal of the 4 x 4 part.
constexpr Values IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// Row i (0 = red ... 3 = alpha), column j (0 to 4; 4 is the offset).
constexpr std::size_t at(std::size_t row, std::size_t column) { return row * 5 + column; }

// P = M N on the 4 x 4 part; P's offsets are N's offsets mapped through M, without M's own.
Values product(const Values& m, const Values& n)
{
    // The sums go to a fresh array, so no entry is overwritten while a later sum still needs it.
    Values p{};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 5; ++j) {
            p[at(i, j)] = m[at(i, 0)] * n[at(0, j)] + m[at(i, 1)] * n[at(1, j)] + m[at(i, 2)] * n[at(2, j)] +
                          m[at(i, 3)] * n[at(3, j)];
        }
    }
    return p;
}

// Identity with the red, green and blue rows replaced (offsets given separately).
Values withColourRows(const std::array<double, 3>& red, const std::array<double, 3>& green,
                      const std::array<double, 3>& blue, const std::array<double, 3>& offsets = {0, 0, 0})
{
    Values n = IDENTITY;
    const std::array<double, 3>* rows[3] = {&red, &green, &blue};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) n[at(i, j)] = (*rows[i])[j];
        n[at(i, 4)] = offsets[i];
    }
    return n;
}

// Red, green and blue rows all 0, 0, 0, 0, 255, and the given alpha row.
Values toAlpha(double r, double g, double b)
{
    Values n = IDENTITY;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 4; ++j) n[at(i, j)] = 0;
        n[at(i, 4)] = 255;
    }
    // Alpha becomes a weighted sum of red, green and blue; the previous alpha has no weight in it.
    n[at(3, 0)] = r;
    n[at(3, 1)] = g;
    n[at(3, 2)] = b;
    n[at(3, 3)] = 0;
    n[at(3, 4)] = 0;
    return n;
}

// Changes alpha alone, to scale * alpha + offset. With -1 and 255, as invertAlpha passes them,
// alpha 55 gives 200.
Values alphaRow(double scale, double offset)
{
    Values n = IDENTITY;
    n[at(3, 3)] = scale;
    n[at(3, 4)] = offset;
    return n;
}

// A plane rotation: cos on the two diagonal entries, -sin at `negative`, sin at `positive`.
Values rotation(double degrees, std::size_t first, std::size_t second, std::size_t negative, std::size_t positive)
{
    const double radians = degrees * Utils::RAD;
    Values n = IDENTITY;
    // The four positions are flat indices into the array: rotateBlue passes 0, 6, 1 and 5, which
    // are m11, m22, m12 and m21.
    n[first] = std::cos(radians);
    n[second] = std::cos(radians);
    n[negative] = -std::sin(radians);
    n[positive] = std::sin(radians);
    return n;
}

// Adds shares of two other channels to one channel, when both flat indices lie in the same row and
// off the diagonal. The diagonal keeps its ones, so the channel itself stays in full.
Values shear(std::size_t first, double a, std::size_t second, double b)
{
    Values n = IDENTITY;
    n[first] = a;
    n[second] = b;
    return n;
}

// Gives exactly 20 numbers: missing ones become 0 and extra ones are ignored. An empty list
// therefore gives all zeros, not the identity.
std::vector<double> padded(const std::vector<double>& values)
{
    std::vector<double> out(20, 0.0);
    for (std::size_t i = 0; i < values.size() && i < 20; ++i) out[i] = values[i];
    return out;
}

// The red, green and blue rows of each colour-vision simulation, by type index.
constexpr double DEFICIENCY[8][9] = {
    {0.567, 0.433, 0, 0.558, 0.442, 0, 0, 0.242, 0.758},
    {0.817, 0.183, 0, 0.333, 0.667, 0, 0, 0.125, 0.875},
    {0.625, 0.375, 0, 0.7, 0.3, 0, 0, 0.3, 0.7},
    {0.8, 0.2, 0, 0.258, 0.742, 0, 0, 0.142, 0.858},
    {0.95, 0.05, 0, 0, 0.433, 0.567, 0, 0.475, 0.525},
    {0.967, 0.033, 0, 0, 0.733, 0.267, 0, 0.183, 0.817},
    {0.299, 0.587, 0.114, 0.299, 0.587, 0.114, 0.299, 0.587, 0.114},
    {0.618, 0.32, 0.062, 0.163, 0.775, 0.062, 0.163, 0.32, 0.516},
};

// initHue applies both angles in preHue and undoes them with opposite signs in postHue, so the two
// matrices must share these constants.
constexpr double HUE_RED_ANGLE = 45;
constexpr double HUE_GREEN_ANGLE = 39.182655;

} // namespace

ColorMatrix::Values ColorMatrix::values() const
{
    Values out{};
    for (std::size_t i = 0; i < 20; ++i) out[i] = this->*FIELDS[i];
    return out;
}

void ColorMatrix::setValues(const Values& v)
{
    for (std::size_t i = 0; i < 20; ++i) this->*FIELDS[i] = v[i];
}

// Multiplies the operation in on the right. Starting from the identity, setAlpha(0.5) and then
// invertAlpha leave an alpha scale of -0.5 and an offset of 0.5 * 255 = 127.5. Alpha 55 then gives
// 100: it is inverted to 200 first and halved second, the reverse of the call order.
ColorMatrix& ColorMatrix::combine(const Values& operation)
{
    setValues(product(values(), operation));
    return *this;
}

ColorMatrix& ColorMatrix::identity()
{
    setValues(IDENTITY);
    return *this;
}

// Overwrites the matrix with the given numbers, whereas mul multiplies them into it.
void ColorMatrix::set(const std::vector<double>& v)
{
    const std::vector<double> all = padded(v);
    for (std::size_t i = 0; i < 20; ++i) this->*FIELDS[i] = all[i];
}

ColorMatrix& ColorMatrix::clearChannels(bool red, bool green, bool blue, bool alpha)
{
    Values v = values();
    const bool clear[4] = {red, green, blue, alpha};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!clear[i]) continue;
        // The offset goes too, so a cleared channel comes out as 0 whatever the input.
        for (std::size_t j = 0; j < 5; ++j) v[at(i, j)] = 0;
    }
    setValues(v);
    return *this;
}

std::shared_ptr<ColorMatrixFilter> ColorMatrix::getFilter()
{
    // The filter is given the member array, not the twenty fields, so the array must be refreshed
    // first. The pointer must not be null.
    toArray(*matrix);
    return std::make_shared<ColorMatrixFilter>(matrix);
}

std::vector<double>& ColorMatrix::toArray(std::vector<double>& list) const
{
    // A short list grows to 20 elements; a longer one keeps whatever follows the first 20.
    if (list.size() < 20) list.resize(20);
    const Values v = values();
    for (std::size_t i = 0; i < 20; ++i) list[i] = v[i];
    return list;
}

std::vector<double>& ColorMatrix::transformVector(std::vector<double>& vector) const
{
    if (vector.size() < 4) vector.resize(4, 0.0);
    // Copied before the loop, because each result overwrites an element that later rows still
    // read.
    const double x[4] = {vector[0], vector[1], vector[2], vector[3]};
    const Values v = values();
    for (std::size_t k = 0; k < 4; ++k) {
        // The offset is added in full, and the result is neither rounded nor clamped, unlike in
        // applyMatrix.
        vector[k] = v[at(k, 4)] + v[at(k, 0)] * x[0] + v[at(k, 1)] * x[1] + v[at(k, 2)] * x[2] + v[at(k, 3)] * x[3];
    }
    return vector;
}

ARGB& ColorMatrix::applyMatrix(const ARGB& in, ARGB& out) const
{
    const Values v = values();
    // The matrix columns run red, green, blue, alpha, so alpha goes last here although ARGB takes
    // it first. The components are used as they stand, without conversion from the unit scale.
    const double source[4] = {in.r, in.g, in.b, in.a};
    double result[4];
    for (std::size_t k = 0; k < 4; ++k) {
        // The added 0.5 makes the truncation below round to the nearest whole number: 99.6 becomes
        // 100.1 and then 100. Sums below 0 or above 255 end at the limits.
        const double sum = v[at(k, 0)] * source[0] + v[at(k, 1)] * source[1] + v[at(k, 2)] * source[2] +
                           v[at(k, 3)] * source[3] + v[at(k, 4)] + 0.5;
        result[k] = Utils::clamp(Mathematics::truncate(sum), 0, 255);
    }
    // Written only after all four sums are done, so in and out may be the same colour.
    out.r = result[0];
    out.g = result[1];
    out.b = result[2];
    out.a = result[3];
    return out;
}

ColorMatrix& ColorMatrix::mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out)
{
    assert(&out != &b && "the second matrix is still read while the result is written");
    // b acts on a colour before a does. out may be a itself, which then holds the product.
    out.setValues(product(a.values(), b.values()));
    return out;
}

ColorMatrix& ColorMatrix::blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t)
{
    const Values x = a.values();
    const Values y = b.values();
    Values blended{};
    // t = 0 gives a and t = 1 gives b; entries 2 and 6 at t = 0.25 give 1.5 + 1.5 = 3. t isn't
    // clamped. Both inputs were copied above, so out may be either of them.
    for (std::size_t i = 0; i < 20; ++i) blended[i] = x[i] * (1 - t) + y[i] * t;
    out.setValues(blended);
    return out;
}

ColorMatrix& ColorMatrix::invert()
{
    // Each colour channel becomes 255 minus itself, so 55 gives 200; alpha is untouched.
    return combine(withColourRows({-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {255, 255, 255}));
}

ColorMatrix& ColorMatrix::adjustSaturation(double s)
{
    // s = 1 makes t zero and the operation the identity; s = 0 leaves the luma weights in all
    // three rows, the same matrix as desaturate. Above 1, t turns negative and colours move away
    // from grey.
    const double t = 1 - s;
    const double r = t * LUMA_R, g = t * LUMA_G, b = t * LUMA_B;
    return combine(withColourRows({s + r, g, b}, {r, s + g, b}, {r, g, s + b}));
}

ColorMatrix& ColorMatrix::desaturate()
{
    const std::array<double, 3> luma = {LUMA_R, LUMA_G, LUMA_B};
    // Three equal rows give the three channels the same value, hence a grey.
    return combine(withColourRows(luma, luma, luma));
}

ColorMatrix& ColorMatrix::adjustBrightnessRGB(double r, double g, double b)
{
    // The amounts are fractions of full scale: 0.1 adds 25.5 to a channel.
    return combine(withColourRows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {255 * r, 255 * g, 255 * b}));
}

ColorMatrix& ColorMatrix::adjustBrightness(double v) { return adjustBrightnessRGB(v, v, v); }

ColorMatrix& ColorMatrix::adjustContrastRGB(double r, double g, double b)
{
    // The offset equals -128 times the amount, which keeps 128 fixed while other values move away
    // from it or towards it. With 0.5, a channel of 200 gives 1.5 * 200 - 64 = 236, and 128 gives
    // 192 - 64 = 128.
    return combine(withColourRows({1 + r, 0, 0}, {0, 1 + g, 0}, {0, 0, 1 + b},
                                  {(1 - (1 + r)) * 128, (1 - (1 + g)) * 128, (1 - (1 + b)) * 128}));
}

ColorMatrix& ColorMatrix::adjustContrast(double v) { return adjustContrastRGB(v, v, v); }

ColorMatrix& ColorMatrix::adjustHue(double degrees)
{
    const double a = degrees * Utils::RAD;
    const double s = std::sin(a), c = std::cos(a);
    const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
    // At 0 degrees the sine is 0 and the cosine 1, so the rows reduce to the identity. The green
    // row's three sine factors, 0.143, 0.14 and -0.283, add up to 0 and so cancel for equal red,
    // green and blue; a change to one needs a matching change in the others.
    return combine(withColourRows({lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb)},
                                  {lr - c * lr + 0.143 * s, lg + c * (1 - lg) + 0.14 * s, lb - c * lb - 0.283 * s},
                                  {lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb}));
}

ColorMatrix& ColorMatrix::colorize(int32_t rgb, double amount)
{
    // toUnit keeps only the low 8 bits, so the shifted values need no mask: 0xFF8000 >> 8 is
    // 0xFF80, of which 0x80 counts as green.
    const double components[3] = {colorchannel::toUnit(rgb >> 16), colorchannel::toUnit(rgb >> 8),
                                  colorchannel::toUnit(rgb)};
    const double t = 1 - amount;
    Values n = IDENTITY;
    for (std::size_t k = 0; k < 3; ++k) {
        n[at(k, 0)] = components[k] * amount * LUMA_R;
        n[at(k, 1)] = components[k] * amount * LUMA_G;
        n[at(k, 2)] = components[k] * amount * LUMA_B;
        // Adds back the share of the original channel, after the three tint weights of the row
        // were assigned. With amount 0 the weights are 0 and the diagonal is 1, the identity; with
        // amount 1 only the tinted luma remains.
        n[at(k, k)] += t;
    }
    return combine(n);
}

ColorMatrix& ColorMatrix::threshold(double t, double factor)
{
    // Each channel becomes factor * (luma - t). With t = 100 and a factor of 256, luma 100 gives 0
    // and luma 101 gives 256, so once clamped the result is close to pure black and white.
    const std::array<double, 3> row = {factor * LUMA_R, factor * LUMA_G, factor * LUMA_B};
    return combine(withColourRows(row, row, row, {-factor * t, -factor * t, -factor * t}));
}

ColorMatrix& ColorMatrix::average(double r, double g, double b)
{
    // The weights are used as given and not scaled to add up to 1, so larger ones also brighten.
    const std::array<double, 3> row = {r, g, b};
    return combine(withColourRows(row, row, row));
}

ColorMatrix& ColorMatrix::setChannels(int32_t r, int32_t g, int32_t b, int32_t a)
{
    const int32_t masks[4] = {r, g, b, a};
    // Starts from zeros, not the identity, so a channel receives nothing that its mask doesn't
    // select.
    Values n{};
    for (std::size_t k = 0; k < 4; ++k) {
        int selected = 0;
        for (std::size_t j = 0; j < 4; ++j) selected += (masks[k] >> j) & 1;
        // An empty mask leaves the row at zero and avoids the division by zero below. Bits above
        // the lowest four don't count.
        if (selected == 0) continue;
        for (std::size_t j = 0; j < 4; ++j) {
            // The selected inputs are averaged: bits 0 to 3 stand for red, green, blue and alpha,
            // so a mask of 6 takes half of green and half of blue.
            if ((masks[k] >> j) & 1) n[at(k, j)] = 1.0 / selected;
        }
    }
    return combine(n);
}

ColorMatrix& ColorMatrix::setMultiplicators(double r, double g, double b, double a)
{
    Values n = withColourRows({r, 0, 0}, {0, g, 0}, {0, 0, b});
    // withColourRows leaves the alpha row as in the identity, so the alpha factor is set
    // separately.
    n[at(3, 3)] = a;
    return combine(n);
}

ColorMatrix& ColorMatrix::luminance2Alpha() { return combine(toAlpha(LUMA_R, LUMA_G, LUMA_B)); }
ColorMatrix& ColorMatrix::averageRGB2Alpha() { return combine(toAlpha(INV3, INV3, INV3)); }
ColorMatrix& ColorMatrix::rgb2Alpha(double r, double g, double b) { return combine(toAlpha(r, g, b)); }
ColorMatrix& ColorMatrix::invertAlpha() { return combine(alphaRow(-1, 255)); }
// Scales around 128 as adjustContrastRGB does for colours, so alpha 128 stays 128.
ColorMatrix& ColorMatrix::adjustAlphaContrast(double v) { return combine(alphaRow(1 + v, (1 - (1 + v)) * 128)); }
ColorMatrix& ColorMatrix::setAlpha(double v) { return combine(alphaRow(v, 0)); }
// Gives factor * (alpha - t): with a positive factor, alpha at or below t ends at 0 or less.
ColorMatrix& ColorMatrix::thresholdAlpha(double t, double factor) { return combine(alphaRow(factor, -factor * t)); }

ColorMatrix& ColorMatrix::applyColorDeficiency(ColorDeficiencyTypes type)
{
    const auto index = static_cast<std::size_t>(type);
    // Keeps the table read in range. An unknown number, including a negative one, which turns into
    // a huge index, leaves the matrix unchanged.
    if (index >= 8) return *this;
    const double* rows = DEFICIENCY[index];
    return combine(withColourRows({rows[0], rows[1], rows[2]}, {rows[3], rows[4], rows[5]}, {rows[6], rows[7], rows[8]}));
}

void ColorMatrix::mul(const std::vector<double>& v)
{
    // Missing numbers count as 0 rather than as identity entries, so an empty list turns the whole
    // matrix to zeros.
    const std::vector<double> all = padded(v);
    Values n{};
    for (std::size_t i = 0; i < 20; ++i) n[i] = all[i];
    combine(n);
}

// Red axis: m22, m23, m32, m33 (negative sine at m23); green axis: m11, m13, m31, m33
// (negative at m31); blue axis: m11, m12, m21, m22 (negative at m12).
ColorMatrix& ColorMatrix::rotateRed(double degrees) { return combine(rotation(degrees, 6, 12, 7, 11)); }
ColorMatrix& ColorMatrix::rotateGreen(double degrees) { return combine(rotation(degrees, 0, 12, 10, 2)); }
ColorMatrix& ColorMatrix::rotateBlue(double degrees) { return combine(rotation(degrees, 0, 6, 1, 5)); }
// Indices 1 and 2 are m12 and m13, so red gains a times green and b times blue. The two shears
// below do the same for the green and blue rows.
ColorMatrix& ColorMatrix::shearRed(double a, double b) { return combine(shear(1, a, 2, b)); }
ColorMatrix& ColorMatrix::shearGreen(double a, double b) { return combine(shear(5, a, 7, b)); }
ColorMatrix& ColorMatrix::shearBlue(double a, double b) { return combine(shear(10, a, 11, b)); }

// preHue and postHue are exact inverses of each other (the same rotations and shear, undone
// in reverse order), so a rotation by 0 degrees leaves the matrix as it was.
void ColorMatrix::initHue()
{
    if (hueInitialized) return;
    // rotateHue relies on this flag meaning that preHue and postHue have been built.
    hueInitialized = true;
    preHue = std::make_shared<ColorMatrix>();
    preHue->rotateRed(HUE_RED_ANGLE);
    preHue->rotateGreen(-HUE_GREEN_ANGLE);
    std::vector<double> luma = {LUMA_R2, LUMA_G2, LUMA_B2, 1.0};
    preHue->transformVector(luma);
    // After the two rotations, x and y are the red and green weights relative to the blue one, so
    // the rotated blue weight must not be 0.
    const double x = luma[0] / luma[2];
    const double y = luma[1] / luma[2];
    preHue->shearBlue(x, y);
    // combine multiplies on the right, so preHue times postHue puts the two shears side by side,
    // where they cancel, then the green rotations, then the red ones. Another order here would
    // break the inverse.
    postHue = std::make_shared<ColorMatrix>();
    postHue->shearBlue(-x, -y);
    postHue->rotateGreen(HUE_GREEN_ANGLE);
    postHue->rotateRed(-HUE_RED_ANGLE);
}

ColorMatrix& ColorMatrix::rotateHue(double degrees)
{
    initHue();
    // The matrix ends up as itself times preHue, the blue-axis rotation and postHue. A colour thus
    // meets postHue first, is rotated, and is brought back by preHue.
    combine(preHue->values());
    rotateBlue(degrees);
    return combine(postHue->values());
}

} // namespace zorvane::utils

namespace zorvane::utils {

namespace {

// A missing or null argument takes the default.
double number(const lang::Args& args, std::size_t i, double fallback = 0)
{
    return i < args.size() && !args[i].isNull() ? args[i].asDouble() : fallback;
}

std::vector<double> numbers(const lang::Args& args, std::size_t i)
{
    std::vector<double> out;
    // Anything but a list gives an empty result, which the caller then pads.
    if (i >= args.size() || !args[i].isList()) return out;
    for (const lang::Value& v : *args[i].list()) out.push_back(v.asDouble());
    return out;
}

// The matrix must already be owned by a shared_ptr for shared_from_this to work; the cast leads
// back to the matrix type.
lang::Value self(ColorMatrix& m) { return lang::Value(std::dynamic_pointer_cast<ColorMatrix>(m.shared_from_this())); }

// Scripts chain the adjustments: each answers the matrix itself.
template <class Apply>
std::function<lang::Value(ColorMatrix&, const lang::Args&)> chained(Apply apply)
{
    // apply is captured by value because the returned function outlives this call.
    return [apply](ColorMatrix& m, const lang::Args& a) {
        apply(m, a);
        return self(m);
    };
}

// Writes the numbers back into a script list, growing it to at least `size` elements.
void writeBack(const lang::Value& target, const std::vector<double>& values)
{
    const lang::ListPtr list = target.list();
    if (!list) return;
    if (list->size() < values.size()) list->resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) (*list)[i] = values[i];
}

} // namespace

void ColorMatrix::registerClass()
{
    using A = const lang::Args&;
    // Must follow the order of FIELDS, as the loop below pairs the two by index.
    static const char* const NAMES[20] = {"m11", "m12", "m13", "m14", "m15", "m21", "m22", "m23", "m24", "m25",
                                          "m31", "m32", "m33", "m34", "m35", "m41", "m42", "m43", "m44", "m45"};
    lang::ClassBuilder<ColorMatrix> builder("com.zorvane.utils.ColorMatrix");
    builder.constructor<>() ZV_FIELD(ColorMatrix, hueInitialized);
    for (std::size_t i = 0; i < 20; ++i) builder.field(NAMES[i], FIELDS[i]);
    builder.operation("identity", chained([](ColorMatrix& m, A) { m.identity(); }))
        .operation("set", [](ColorMatrix& m, A a) {
            std::vector<double> v;
            // Missing arguments become 0, so a call without any sets all twenty numbers to 0.
            for (std::size_t i = 0; i < 20; ++i) v.push_back(number(a, i));
            m.set(v);
            return lang::Value();
        })
        .operation("mul", [](ColorMatrix& m, A a) {
            std::vector<double> v;
            for (std::size_t i = 0; i < 20; ++i) v.push_back(number(a, i));
            m.mul(v);
            return lang::Value();
        })
        .operation("clearChannels", chained([](ColorMatrix& m, A a) {
            auto flag = [&](std::size_t i) { return i < a.size() && a[i].asBool(); };
            m.clearChannels(flag(0), flag(1), flag(2), flag(3));
        }))
        .operation("getFilter", [](ColorMatrix& m, A) { return lang::Value(m.getFilter()); })
        .operation("toArray", [](ColorMatrix& m, A a) {
            // Filled in a local array and then copied into the caller's list, which is also the
            // answer.
            std::vector<double> v;
            m.toArray(v);
            if (!a.empty()) writeBack(a[0], v);
            return a.empty() ? lang::Value() : a[0];
        })
        .operation("transformVector", [](ColorMatrix& m, A a) {
            // Works on a copy of the script list and writes it back, so the caller's own list
            // changes and grows to at least four elements.
            std::vector<double> v = numbers(a, 0);
            m.transformVector(v);
            if (!a.empty()) writeBack(a[0], v);
            return a.empty() ? lang::Value() : a[0];
        })
        .operation("applyMatrix", [](ColorMatrix& m, A a) {
            auto in = a.size() > 0 ? a[0].as<ARGB>() : nullptr;
            auto out = a.size() > 1 ? a[1].as<ARGB>() : nullptr;
            // Both colours are needed; otherwise nothing is written and the answer is empty.
            if (!in || !out) return lang::Value();
            m.applyMatrix(*in, *out);
            return a[1];
        })
        .operation("invert", chained([](ColorMatrix& m, A) { m.invert(); }))
        .operation("adjustSaturation", chained([](ColorMatrix& m, A a) { m.adjustSaturation(number(a, 0)); }))
        .operation("desaturate", chained([](ColorMatrix& m, A) { m.desaturate(); }))
        .operation("adjustBrightnessRGB", chained([](ColorMatrix& m, A a) {
            m.adjustBrightnessRGB(number(a, 0), number(a, 1), number(a, 2));
        }))
        .operation("adjustBrightness", chained([](ColorMatrix& m, A a) { m.adjustBrightness(number(a, 0)); }))
        .operation("adjustContrastRGB", chained([](ColorMatrix& m, A a) {
            m.adjustContrastRGB(number(a, 0), number(a, 1), number(a, 2));
        }))
        .operation("adjustContrast", chained([](ColorMatrix& m, A a) { m.adjustContrast(number(a, 0)); }))
        .operation("adjustHue", chained([](ColorMatrix& m, A a) { m.adjustHue(number(a, 0)); }))
        .operation("colorize", chained([](ColorMatrix& m, A a) {
            // A missing amount means 1, the full tint, and a missing colour means 0, black.
            m.colorize(a.empty() ? 0 : a[0].asInt(), number(a, 1, 1));
        }))
        .operation("threshold", chained([](ColorMatrix& m, A a) { m.threshold(number(a, 0), number(a, 1, 256)); }))
        .operation("average", chained([](ColorMatrix& m, A a) {
            m.average(number(a, 0, 0.33333333), number(a, 1, 0.33333333), number(a, 2, 0.33333333));
        }))
        .operation("setChannels", chained([](ColorMatrix& m, A a) {
            auto mask = [&](std::size_t i, int32_t fallback) {
                // By default each channel selects its own bit (1, 2, 4, 8), so a call without
                // arguments changes no channel.
                return i < a.size() && !a[i].isNull() ? a[i].asInt() : fallback;
            };
            m.setChannels(mask(0, 1), mask(1, 2), mask(2, 4), mask(3, 8));
        }))
        .operation("setMultiplicators", chained([](ColorMatrix& m, A a) {
            m.setMultiplicators(number(a, 0, 1), number(a, 1, 1), number(a, 2, 1), number(a, 3, 1));
        }))
        .operation("luminance2Alpha", chained([](ColorMatrix& m, A) { m.luminance2Alpha(); }))
        .operation("averageRGB2Alpha", chained([](ColorMatrix& m, A) { m.averageRGB2Alpha(); }))
        .operation("rgb2Alpha", chained([](ColorMatrix& m, A a) { m.rgb2Alpha(number(a, 0), number(a, 1), number(a, 2)); }))
        .operation("invertAlpha", chained([](ColorMatrix& m, A) { m.invertAlpha(); }))
        .operation("adjustAlphaContrast", chained([](ColorMatrix& m, A a) { m.adjustAlphaContrast(number(a, 0)); }))
        .operation("setAlpha", chained([](ColorMatrix& m, A a) { m.setAlpha(number(a, 0)); }))
        .operation("thresholdAlpha", chained([](ColorMatrix& m, A a) {
            m.thresholdAlpha(number(a, 0), number(a, 1, 256));
        }))
        .operation("applyColorDeficiency", chained([](ColorMatrix& m, A a) {
            if (a.empty()) return;
            // A text is looked up by name, and an unknown name leaves the matrix alone. A number
            // is cast unchecked, because applyColorDeficiency tests the range itself.
            const auto type = a[0].isString() ? colorDeficiencyTypeByName(a[0].string())
                                              : std::optional(static_cast<ColorDeficiencyTypes>(a[0].asInt()));
            if (type) m.applyColorDeficiency(*type);
        }))
        .operation("rotateRed", chained([](ColorMatrix& m, A a) { m.rotateRed(number(a, 0)); }))
        .operation("rotateGreen", chained([](ColorMatrix& m, A a) { m.rotateGreen(number(a, 0)); }))
        .operation("rotateBlue", chained([](ColorMatrix& m, A a) { m.rotateBlue(number(a, 0)); }))
        .operation("shearRed", chained([](ColorMatrix& m, A a) { m.shearRed(number(a, 0), number(a, 1)); }))
        .operation("shearGreen", chained([](ColorMatrix& m, A a) { m.shearGreen(number(a, 0), number(a, 1)); }))
        .operation("shearBlue", chained([](ColorMatrix& m, A a) { m.shearBlue(number(a, 0), number(a, 1)); }))
        .operation("initHue", [](ColorMatrix& m, A) {
            // Answers nothing, so unlike the adjustments it can't be chained.
            m.initHue();
            return lang::Value();
        })
        .operation("rotateHue", chained([](ColorMatrix& m, A a) { m.rotateHue(number(a, 0)); }));
    // Registers the filter's name without adding a constructor, field or operation here; scripts
    // get filters from getFilter.
    lang::ClassBuilder<ColorMatrixFilter>("com.zorvane.utils.ColorMatrixFilter");
}

} // namespace zorvane::utils
