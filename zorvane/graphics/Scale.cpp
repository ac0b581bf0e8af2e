/*
 * Defines the five shared scales and converts between them and their folder names. Both directions
 * search one table, so a scale and its name are paired in a single place.
 */
#include "zorvane/graphics/Scale.h"

#include <array>

namespace zorvane::graphics {

const Scale Scale::_1X{1.0};
const Scale Scale::_1_5X{1.5};
const Scale Scale::_2X{2.0};
const Scale Scale::_3X{3.0};
const Scale Scale::_4X{4.0};

namespace {

struct Named {
    const Scale* scale;
    std::string_view text;
};

const std::array<Named, 5>& table()
{
    // The table holds addresses, so fromString returns the shared instances that comparing by
    // identity relies on.
    static const std::array<Named, 5> named{{{&Scale::_1X, "1x"},
                                             {&Scale::_1_5X, "1.5x"},
                                             {&Scale::_2X, "2x"},
                                             {&Scale::_3X, "3x"},
                                             {&Scale::_4X, "4x"}}};
    return named;
}

} // namespace

std::string Scale::toString() const
{
    for (const Named& n : table()) {
        // Exact comparison works because 1, 1.5, 2, 3 and 4 are all exact as doubles.
        if (n.scale->value == value) return std::string(n.text);
    }
    return "";
}

const Scale& Scale::fromString(std::optional<std::string_view> text)
{
    if (text) {
        for (const Named& n : table()) {
            if (n.text == *text) return *n.scale;
        }
    }
    return _1X;
}

} // namespace zorvane::graphics
