#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// Hand-made big-endian bytes for format tests: ints(...) appends 32-bit values, text(...) raw
// characters, so a test spells out a file byte by byte as the format documents it.
class BigEndianBytes {
public:
    BigEndianBytes& ints(std::initializer_list<int64_t> values)
    {
        for (int64_t value : values) {
            auto bits = static_cast<uint32_t>(value);
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
        return *this;
    }
    BigEndianBytes& raw(std::initializer_list<uint8_t> values)
    {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    BigEndianBytes& text(const std::string& characters)
    {
        bytes.insert(bytes.end(), characters.begin(), characters.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// The engine's schema hash as it stands in every data file's header.
constexpr int64_t ENGINE_HASH = 0xAF9290C0;

} // namespace testing_support
