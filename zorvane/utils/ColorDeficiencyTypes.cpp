/*
 * Converts between the enum and its names through one table, in which a name's position is the
 * enum's number.
 */
#include "zorvane/utils/ColorDeficiencyTypes.h"

#include <array>

namespace zorvane::utils {

namespace {

// Keep this order in step with the enum, since both functions cast between index and value.
constexpr std::array<std::string_view, 8> NAMES = {"Protanopia",    "Protanomaly", "Deuteranopia",  "Deuteranomaly",
                                                   "Tritanopia",    "Tritanomaly", "Achromatopsia", "Achromatomaly"};

} // namespace

std::optional<ColorDeficiencyTypes> colorDeficiencyTypeByName(std::string_view name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<ColorDeficiencyTypes>(i);
    }
    return std::nullopt;
}

std::string toString(ColorDeficiencyTypes type)
{
    const auto index = static_cast<std::size_t>(type);
    // A negative number becomes a huge index here, so it too prints as "?".
    const std::string_view name = index < NAMES.size() ? NAMES[index] : std::string_view("?");
    return "ColorDeficiencyTypes." + std::string(name);
}

} // namespace zorvane::utils
