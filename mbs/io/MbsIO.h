#pragma once
#include "mbs/io/ByteOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace mbs::core { class MbsType; }

namespace mbs::io {

// The byte source behind every view. Addresses are byte offsets from the start of the file.
//
// Views read one field at a time, millions of times per scene: a source whose bytes stay put
// (a reader) exposes them, and the scalar reads below then read in place without a virtual
// call. Bytes outside the data read as zeros either way.
class MbsIO {
public:
    virtual ~MbsIO() = default;
    // The in-place path is a range check and a load, small enough to inline at every getter;
    // anything else (no exposed bytes, an address outside them) takes the out-of-line path.
    bool readBool(int32_t address)
    {
        if (exposes(address, 1)) [[likely]] return inPlace[address] != 0;
        return readBoolOutside(address);
    }
    // The stored single, widened.
    double readFloat(int32_t address)
    {
        if (exposes(address, 4)) [[likely]] return static_cast<double>(bitCast<float>(wordAt(address)));
        return readFloatOutside(address);
    }
    int32_t readInt(int32_t address)
    {
        if (exposes(address, 4)) [[likely]] return static_cast<int32_t>(wordAt(address));
        return readIntOutside(address);
    }
    // Valid while the source lives and keeps the same data.
    virtual const std::string& readString(int32_t address) = 0;
    virtual void writeInt(int32_t address, int32_t value) = 0;
    virtual void writeBool(int32_t address, bool value) = 0;
    virtual void writeFloat(int32_t address, double value) = 0;
    virtual void writeString(int32_t address, const std::string& value) = 0;
    virtual bool isReader() const = 0;
    virtual bool isWriter() const = 0;
    virtual int32_t allocate(int32_t size) = 0;
    virtual void writeTypecode(int32_t address, const core::MbsType* type) = 0;
    // The type named by the typecode stored at the address; null when the table has none.
    virtual const core::MbsType* readTypecode(int32_t address) = 0;
    // Bytes the data holds now; lets list views refuse a block that claims more than exists.
    virtual int64_t byteLength() const = 0;

protected:
    // The reads of a source that exposes no bytes.
    virtual bool readBoolAt(int32_t address) = 0;
    virtual double readFloatAt(int32_t address) = 0;
    virtual int32_t readIntAt(int32_t address) = 0;
    // The bytes to read in place (not owned); they must not move or change until exposed again.
    // Null for none.
    void exposeBytes(const uint8_t* start, int64_t size)
    {
        inPlace = size > 0 ? start : nullptr;
        inPlaceSize = size > 0 ? size : 0;
        inPlaceLimit = static_cast<uint32_t>(std::min<int64_t>(inPlaceSize, INT32_MAX));
    }

private:
    const uint8_t* inPlace = nullptr;
    int64_t inPlaceSize = 0;
    uint32_t inPlaceLimit = 0; // inPlaceSize, at most INT32_MAX: the bytes the fast path reads

    // Whether the exposed bytes hold all `size` bytes at the address; never true with none exposed.
    // A negative address turns into 2^31 or more, past the limit, so one comparison does.
    bool exposes(int32_t address, uint32_t size) const
    {
        return uint64_t{static_cast<uint32_t>(address)} + size <= inPlaceLimit;
    }
    // The big-endian word at an address that exposes() accepted.
    uint32_t wordAt(int32_t address) const
    {
        uint32_t word;
        std::memcpy(&word, inPlace + address, 4);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
        return word;
    }
    // Rare: the virtual reads, or a field that runs past the end of the exposed bytes (the bytes
    // beyond read as zeros). Kept out of line so the getters stay small.
    [[gnu::cold, gnu::noinline]] bool readBoolOutside(int32_t address);
    [[gnu::cold, gnu::noinline]] double readFloatOutside(int32_t address);
    [[gnu::cold, gnu::noinline]] int32_t readIntOutside(int32_t address);
    uint32_t partialWordAt(int32_t address) const;
};

// Address arithmetic on untrusted addresses wraps like the format's 32-bit ints; a wrapped
// address lies outside the data and reads as zeros instead of overflowing.
inline int32_t addressPlus(int32_t base, int64_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(offset));
}

struct MbsInternalVersion {
    static constexpr int32_t VERSION = 2;
};

} // namespace mbs::io
