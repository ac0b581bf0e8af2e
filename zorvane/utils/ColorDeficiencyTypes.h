#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvane::utils {

// The colour-vision simulations of ColorMatrix::applyColorDeficiency, by index.
enum class ColorDeficiencyTypes {
    Protanopia = 0,
    Protanomaly = 1,
    Deuteranopia = 2,
    Deuteranomaly = 3,
    Tritanopia = 4,
    Tritanomaly = 5,
    Achromatopsia = 6,
    Achromatomaly = 7,
};

std::optional<ColorDeficiencyTypes> colorDeficiencyTypeByName(std::string_view name);
// "ColorDeficiencyTypes." followed by the name.
std::string toString(ColorDeficiencyTypes type);

} // namespace zorvane::utils
