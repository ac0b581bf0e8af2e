#pragma once

#include "platform/geom/ColorMatrixFilter.h"
#include "zorvane/lang/Object.h"
#include "zorvane/utils/ARGB.h"
#include "zorvane/utils/ColorDeficiencyTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane::utils {

// What a colour-matrix filter of the display list is given: 20 values in row order
// (R' = m11 R + m12 G + m13 B + m14 A + m15, and so on for G', B', A'; channels 0 to 255).
// The filter keeps this very list, not a copy.
struct ColorMatrixFilter : lang::Object {
    explicit ColorMatrixFilter(std::shared_ptr<std::vector<double>> matrix) : matrix(std::move(matrix)) {}
    std::shared_ptr<std::vector<double>> matrix;

    // The values as they stand now, for the display list's filter (missing values are 0).
    platform::geom::ColorMatrixFilter current() const
    {
        platform::geom::ColorMatrixFilter filter;
        for (std::size_t i = 0; i < filter.matrix.size(); ++i) filter.matrix[i] = i < matrix->size() ? (*matrix)[i] : 0.0;
        return filter;
    }
};

// A 4 x 5 colour matrix built step by step. Each adjustment combines its own operation
// matrix N into the current one M as P = M N on the 4 x 4 part, with N's offsets mapped
// through M and M's own offsets dropped. So the adjustment combined last acts first on a
// pixel, and offsets put in by earlier adjustments (brightness, inversion) are replaced.
class ColorMatrix : public lang::Object {
public:
    // Makes the class reachable from scripts by its full name.
    static void registerClass();
    static constexpr double LUMA_R = 0.212671;
    static constexpr double LUMA_G = 0.71516;
    static constexpr double LUMA_B = 0.072169;
    static constexpr double LUMA_R2 = 0.3086;
    static constexpr double LUMA_G2 = 0.6094;
    static constexpr double LUMA_B2 = 0.082;
    static constexpr double INV3 = 0.3333333333333333;

    double m11 = 1, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0, m25 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0, m35 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1, m45 = 0;
    // Filled by getFilter and shared by every filter made from this matrix.
    std::shared_ptr<std::vector<double>> matrix = std::make_shared<std::vector<double>>();
    std::shared_ptr<ColorMatrix> preHue;
    std::shared_ptr<ColorMatrix> postHue;
    bool hueInitialized = false;

    using Values = std::array<double, 20>;

    ColorMatrix& identity();
    // Row order; missing values are 0.
    void set(const std::vector<double>& values);
    ColorMatrix& clearChannels(bool red = false, bool green = false, bool blue = false, bool alpha = false);
    // A later call changes the values seen by filters made earlier from this matrix.
    std::shared_ptr<ColorMatrixFilter> getFilter();
    std::vector<double>& toArray(std::vector<double>& list) const;
    // The first four elements (missing ones 0) as a column, transformed in place.
    std::vector<double>& transformVector(std::vector<double>& vector) const;
    // Reads `in` on the 0 to 255 scale; each channel rounded and clamped to 0..255.
    ARGB& applyMatrix(const ARGB& in, ARGB& out) const;
    // out may be a, but must not be b.
    static ColorMatrix& mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out);
    static ColorMatrix& blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t);

    ColorMatrix& invert();
    ColorMatrix& adjustSaturation(double s);
    ColorMatrix& desaturate();
    ColorMatrix& adjustBrightnessRGB(double r, double g, double b);
    ColorMatrix& adjustBrightness(double v);
    ColorMatrix& adjustContrastRGB(double r, double g, double b);
    ColorMatrix& adjustContrast(double v);
    ColorMatrix& adjustHue(double degrees);
    ColorMatrix& colorize(int32_t rgb, double amount = 1);
    ColorMatrix& threshold(double t, double factor = 256);
    ColorMatrix& average(double r = 0.33333333, double g = 0.33333333, double b = 0.33333333);
    // Bit masks of source channels: 1 red, 2 green, 4 blue, 8 alpha.
    ColorMatrix& setChannels(int32_t r = 1, int32_t g = 2, int32_t b = 4, int32_t a = 8);
    ColorMatrix& setMultiplicators(double r = 1, double g = 1, double b = 1, double a = 1);
    ColorMatrix& luminance2Alpha();
    ColorMatrix& averageRGB2Alpha();
    ColorMatrix& rgb2Alpha(double r, double g, double b);
    ColorMatrix& invertAlpha();
    ColorMatrix& adjustAlphaContrast(double v);
    ColorMatrix& setAlpha(double v);
    ColorMatrix& thresholdAlpha(double t, double factor = 256);
    // A type outside the eight leaves the matrix unchanged.
    ColorMatrix& applyColorDeficiency(ColorDeficiencyTypes type);
    void mul(const std::vector<double>& values);

    // Hue rotation about the luminance axis, built from axis rotations and shears (degrees).
    ColorMatrix& rotateRed(double degrees);
    ColorMatrix& rotateGreen(double degrees);
    ColorMatrix& rotateBlue(double degrees);
    ColorMatrix& shearRed(double a, double b);
    ColorMatrix& shearGreen(double a, double b);
    ColorMatrix& shearBlue(double a, double b);
    void initHue();
    ColorMatrix& rotateHue(double degrees);

    Values values() const;
    void setValues(const Values& values);

private:
    ColorMatrix& combine(const Values& operation);
};

} // namespace zorvane::utils
