#pragma once

#include <cstddef>
#include <string_view>

namespace platform::text {

// Bytes taken by the last character of a UTF-8 text: its lead byte and continuation bytes, or
// one byte where the text is not UTF-8 there. 0 for an empty text. Removing that many bytes from
// the end never leaves half a character behind.
inline std::size_t lastCharacterBytes(std::string_view text)
{
    std::size_t start = text.size();
    std::size_t continuations = 0;
    while (start > 0 && continuations < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) return text.size() - start;
        ++continuations;
    }
    // Only continuation bytes: not UTF-8, so the last byte alone.
    return text.empty() ? 0 : 1;
}

} // namespace platform::text
