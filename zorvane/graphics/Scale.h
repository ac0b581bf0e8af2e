#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvane::graphics {

// One of the five asset scales the game's images exist at, one folder per scale under
// "assets/graphics/". Only the five shared instances are used, so scales compare by identity.
class Scale {
public:
    static const Scale _1X;
    static const Scale _1_5X;
    static const Scale _2X;
    static const Scale _3X;
    static const Scale _4X;

    explicit constexpr Scale(double value) : value(value) {}

    // The folder name, or "" for a value that is none of the five.
    std::string toString() const;
    // The shared instance named exactly (case-sensitive); anything else is _1X.
    static const Scale& fromString(std::optional<std::string_view> text);

    double value;
};

} // namespace zorvane::graphics
