/*
 * Turns bytes into Base64 text three at a time and back again one character at a time. Encoding
 * looks up six-bit values in the alphabet; decoding uses a reverse table built from that same
 * alphabet at compile time, so the two can't drift apart.
 */
#include "zorvane/utils/Base64.h"

#include <array>
#include <cstdint>

namespace zorvane::utils {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse()
{
    std::array<int8_t, 256> reverse{};
    // 0 is the real value of "A", so characters outside the alphabet need -1 as their mark.
    for (auto& entry : reverse) entry = -1;
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) reverse[static_cast<unsigned char>(ALPHABET[i])] = int8_t(i);
    return reverse;
}

constexpr std::array<int8_t, 256> REVERSE = makeReverse();

} // namespace

std::string encodeBase64(std::string_view bytes)
{
    std::string text;
    // The exact final length, padding included: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) text += ALPHABET[(group >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        // One character per six bits that carry data: 2 for one byte, 3 for two.
        for (std::size_t c = 0; c <= rest; ++c) text += ALPHABET[(group >> (18 - 6 * c)) & 63];
    }
    if (text.size() % 4 == 2) text += "==";
    if (text.size() % 4 == 3) text += "=";
    return text;
}

std::string decodeBase64(std::string_view text)
{
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        text.remove_suffix(2);
    } else if (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int8_t value = REVERSE[static_cast<unsigned char>(c)];
        if (value < 0) continue;
        // Used bits are never cleared; they move up and out, and the 0xFF mask below picks the new
        // byte. For "TQ", 19 and 16 make 1232 with 12 bits; 1232 >> 4 is 77, "M", and the 4 left
        // over are dropped.
        bits = bits << 6 | uint32_t(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

} // namespace zorvane::utils
