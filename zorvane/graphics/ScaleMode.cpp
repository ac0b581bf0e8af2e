/*
 * Converts between scale mode numbers and their names, with the position in one array serving as
 * the number.
 */
#include "zorvane/graphics/ScaleMode.h"

#include <array>

namespace zorvane::graphics {

namespace {

// The order must match the constants in ScaleMode: "SCALE_TO_FIT_FILL" at index 4 is mode 4.
constexpr std::array<std::string_view, 6> NAMES = {"NO_SCALING",     "FULLSCREEN",        "STRETCH_TO_FIT",
                                                   "SCALE_TO_FIT_LETTERBOX", "SCALE_TO_FIT_FILL",
                                                   "SCALE_TO_FIT_FULLSCREEN"};

} // namespace

int32_t ScaleMode::fromString(std::optional<std::string_view> text)
{
    if (!text) return NO_SCALING;
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == *text) return static_cast<int32_t>(i);
    }
    return NO_SCALING;
}

std::string ScaleMode::toString(int32_t mode)
{
    // Checked before indexing, so a stray number from a configuration cannot read past the array.
    if (mode < 1 || mode > 5) return std::string(NAMES[0]);
    return std::string(NAMES[static_cast<std::size_t>(mode)]);
}

} // namespace zorvane::graphics
