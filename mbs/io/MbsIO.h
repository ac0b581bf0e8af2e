#pragma once
#include <cstdint>
#include <string>

namespace mbs::core { class MbsType; }

namespace mbs::io {

// The byte source behind every view. Addresses are byte offsets from the start of the file.
class MbsIO {
public:
    virtual ~MbsIO() = default;
    virtual bool readBool(int32_t address) = 0;
    virtual double readFloat(int32_t address) = 0; // the stored single, widened
    virtual int32_t readInt(int32_t address) = 0;
    virtual std::string readString(int32_t address) = 0;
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
