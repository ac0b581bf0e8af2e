#pragma once
#include <cstdint>

#include "mbs/core/MbsError.h"
#include "mbs/core/MbsType.h"

namespace mbs::io { class MbsIO; }

namespace mbs::core {

// Base of every view over MBS data. A view reads in place through `data` at `address`;
// it owns no bytes and may be re-pointed any number of times.
class MbsObject {
public:
    explicit MbsObject(io::MbsIO& data) : data(&data) {}
    virtual ~MbsObject() = default;
    MbsObject(const MbsObject&) = delete;
    MbsObject& operator=(const MbsObject&) = delete;

    io::MbsIO& getMbs() const { return *data; }
    int32_t getAddress() const { return address; }
    virtual void setAddress(int32_t newAddress) { address = newAddress; }
    virtual const MbsType* getMbsType() const
    {
        throw MbsError("Must override getMbsType in MbsObject subclasses");
    }

protected:
    io::MbsIO* data; // the reader or writer; its owner keeps it alive longer than every view
    int32_t address = 0;
};

} // namespace mbs::core
