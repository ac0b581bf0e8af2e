/*
 * Checks text for strict UTF-8, turns bytes into hex and back, and escapes map keys. Writing a key
 * uses the UTF-8 check to choose between plain, "$$" and "$#" spellings, and reading tells them
 * apart by the second character, so the two must change together.
 */
#include "zorvane/utils/SaveTextForm.h"

#include <cstdint>

namespace zorvane::utils {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

bool isUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the sequence's last byte; a cut-off sequence must fail here, before the
        // loop reads past the end.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if (!isContinuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: C0 80 decodes to 0, below 0x80, so it is
        // refused as overlong.
        constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string toHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        // A negative char would otherwise give a negative index into digits.
        const auto c = static_cast<unsigned char>(b);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // The even length checked above keeps i + 1 in range; "4a" gives 4 * 16 + 10 = 74. Empty
        // text gives an empty string.
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

std::string writeSaveKey(const std::string& key)
{
    // Tested first, so a key that is not UTF-8 takes the hex form even when it starts with "$".
    if (!isUtf8(key)) return "$#" + toHex(key);
    if (!key.empty() && key.front() == '$') return "$" + key;
    return key;
}

std::optional<std::string> readSaveKey(const std::string& key)
{
    if (key.empty() || key.front() != '$') return key;
    // Dropping one "$" turns "$$#x" back into "$#x", which is not taken for hex.
    if (key.size() >= 2 && key[1] == '$') return key.substr(1);
    if (key.size() >= 2 && key[1] == '#') return fromHex(std::string_view(key).substr(2));
    return std::nullopt;
}

} // namespace zorvane::utils
