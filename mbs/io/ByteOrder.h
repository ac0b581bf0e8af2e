#pragma once
#include <bit>
#include <cstdint>
#include <vector>

namespace mbs::io {

// std::bit_cast, where the standard library has it; the browser build's library does not yet,
// and the compiler's own builtin does the same.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// Big-endian access to a byte buffer. Bytes outside the buffer read as 0, so a truncated file
// reads as if padded with zeros; the position is 64-bit so address + 3 never overflows.
inline uint8_t byteAt(const std::vector<uint8_t>& bytes, int64_t position)
{
    if (position < 0 || position >= static_cast<int64_t>(bytes.size())) return 0;
    return bytes[static_cast<size_t>(position)];
}

inline int32_t readBigEndianInt(const std::vector<uint8_t>& bytes, int32_t address)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | byteAt(bytes, int64_t{address} + i);
    return static_cast<int32_t>(value);
}

inline double readBigEndianFloat(const std::vector<uint8_t>& bytes, int32_t address)
{
    return static_cast<double>(bitCast<float>(static_cast<uint32_t>(readBigEndianInt(bytes, address))));
}

} // namespace mbs::io
