/*
 * Looks up blend-mode codes in a fixed table by comparing whole names, so "screen" gives 12 while
 * "Screen" gives nothing.
 */
#include "zorvane/graphics/BlendModes.h"

#include <array>
#include <utility>

namespace zorvane::graphics {

namespace {

// Codes 7 ("layer") and 13 ("shader") have no name in the data.
constexpr std::array<std::pair<std::string_view, int>, 13> stringBlendMap{{
    {"add", 0},
    {"alpha", 1},
    {"darken", 2},
    {"difference", 3},
    {"erase", 4},
    {"hardlight", 5},
    {"invert", 6},
    {"lighten", 8},
    {"multiply", 9},
    {"normal", 10},
    {"overlay", 11},
    {"screen", 12},
    {"subtract", 14},
}};

} // namespace

// The empty result keeps an unknown name apart from "add", whose code is 0.
std::optional<int> BlendModes::get(std::string_view name)
{
    for (const auto& [key, code] : stringBlendMap)
        if (key == name) return code;
    return std::nullopt;
}

} // namespace zorvane::graphics
