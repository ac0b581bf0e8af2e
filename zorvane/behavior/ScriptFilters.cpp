// The filter factories of the script API: colour-matrix filters for shown images, images and
// actors.
#include "zorvane/behavior/Script.h"

#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/utils/ColorMatrix.h"

#include <vector>

namespace zorvane::behavior {

namespace {

// A new filter over its own copy of the 20 numbers, so no two calls share a matrix.
Script::FilterRef fixedFilter(std::vector<double> rows)
{
    return std::make_shared<utils::ColorMatrixFilter>(std::make_shared<std::vector<double>>(std::move(rows)));
}

} // namespace

Script::FilterRef Script::createGrayscaleFilter()
{
    // Each colour weighs 0.5: the rows sum to 1.5, so grey brightens.
    return fixedFilter({0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0, 0, 0, 1, 0});
}

Script::FilterRef Script::createSepiaFilter()
{
    return fixedFilter({0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0});
}

Script::FilterRef Script::createNegativeFilter()
{
    return fixedFilter({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

Script::FilterRef Script::createTintFilter(int32_t color, double amount)
{
    utils::ColorMatrix matrix;
    matrix.colorize(color, amount);
    return matrix.getFilter();
}

Script::FilterRef Script::createHueFilter(double degrees)
{
    utils::ColorMatrix matrix;
    matrix.adjustHue(degrees);
    matrix.adjustSaturation(1);
    return matrix.getFilter();
}

Script::FilterRef Script::createSaturationFilter(double saturation)
{
    utils::ColorMatrix matrix;
    matrix.adjustSaturation(saturation / 100);
    return matrix.getFilter();
}

Script::FilterRef Script::createBrightnessFilter(double brightness)
{
    utils::ColorMatrix matrix;
    matrix.adjustBrightness(brightness / 100);
    return matrix.getFilter();
}

void Script::registerFilterApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    addStatic(b, "createGrayscaleFilter", &Script::createGrayscaleFilter);
    addStatic(b, "createSepiaFilter", &Script::createSepiaFilter);
    addStatic(b, "createNegativeFilter", &Script::createNegativeFilter);
    api::addStaticWith(b, "createTintFilter", +[](const api::ApiArgs& a) {
        return lang::Value(createTintFilter(a.integer(0), a.number(1, 1)));
    });
    addStatic(b, "createHueFilter", &Script::createHueFilter);
    addStatic(b, "createSaturationFilter", &Script::createSaturationFilter);
    addStatic(b, "createBrightnessFilter", &Script::createBrightnessFilter);
}

} // namespace zorvane::behavior
