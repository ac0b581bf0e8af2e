#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::graphics {

// How the logical stage is fitted to the device screen; stored as a plain int in the
// configuration.
struct ScaleMode {
    static constexpr int32_t NO_SCALING = 0;
    static constexpr int32_t FULLSCREEN = 1;
    static constexpr int32_t STRETCH_TO_FIT = 2;
    static constexpr int32_t SCALE_TO_FIT_LETTERBOX = 3;
    static constexpr int32_t SCALE_TO_FIT_FILL = 4;
    static constexpr int32_t SCALE_TO_FIT_FULLSCREEN = 5;

    // Exact, case-sensitive; anything else is NO_SCALING.
    static int32_t fromString(std::optional<std::string_view> text);
    // "NO_SCALING" for every value outside 1 to 5.
    static std::string toString(int32_t mode);
};

} // namespace zorvane::graphics
