#pragma once

#include <cstdint>
#include <string_view>

namespace zorvane::debug {

// The statistics overlay's colours (0xRRGGBB) and the same as HTML colours.
struct Colors {
    static constexpr int32_t bg = 0x000033;
    static constexpr int32_t fps = 0xffff00;
    static constexpr int32_t ms = 0x00ff00;
    static constexpr int32_t mem = 0x00ffff;
    static constexpr int32_t memmax = 0xff0070;
    static constexpr std::string_view bgCSS = "#000033";
    static constexpr std::string_view msCSS = "#00ff00";
    static constexpr std::string_view fpsCSS = "#ffff00";
    static constexpr std::string_view memCSS = "#00ffff";
    static constexpr std::string_view memmaxCSS = "#ff0070";
};

} // namespace zorvane::debug
