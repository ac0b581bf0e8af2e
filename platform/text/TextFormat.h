#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::text {

// Character formatting; an unset property takes the value of the format below it.
struct TextFormat {
    std::optional<std::string> font;
    // Pixels.
    std::optional<double> size;
    // 0xRRGGBB.
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    // Extra pixels between lines; may be negative.
    std::optional<double> leading;

    // This format with the unset properties taken from `below`.
    TextFormat over(const TextFormat& below) const;
};

// A piece of text in one format; "\n" in the text breaks the line.
struct TextRun {
    std::string text;
    TextFormat format;
};

} // namespace platform::text
