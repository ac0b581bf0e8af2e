#pragma once

#include <cstdint>

namespace zorvane::graphics::fonts {

// How a label places its lines; any other value places them as LEFT does.
struct TextAlign {
    static constexpr int32_t LEFT = 1;
    static constexpr int32_t RIGHT = 2;
    static constexpr int32_t CENTER = 3;
};

} // namespace zorvane::graphics::fonts
