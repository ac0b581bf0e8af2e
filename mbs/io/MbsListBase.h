#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "mbs/core/ComposedType.h"
#include "mbs/core/MbsObject.h"
#include "mbs/io/MbsDynamic.h"
#include "mbs/io/MbsIO.h"

namespace mbs::io {

// A view of one list block: int32 length, int32 element typecode, then the packed elements.
// The reads advance a cursor and do not compare it with the length: callers read exactly
// length() elements. On a reader, setAddress checks the head against the file, so a damaged
// length or element typecode fails there with an MbsError instead of walking off the data.
class MbsListBase : public core::MbsObject {
public:
    MbsListBase(MbsIO& data, const core::MbsType* elementType);

    void setAddress(int32_t newAddress) override;
    int32_t length() const { return _length; }
    // Writer side: a new block of that many elements, with the cursor on the first one.
    int32_t allocateNew(int32_t count);

    const core::MbsType* type = nullptr; // element type; from the block head once pointed
    int32_t elementAddress = 0;         // cursor: the next element to read or write
    int32_t elementSize = 0;
    int32_t _length = 0;

protected:
    // Runs one element access at the cursor, then moves the cursor past the element.
    template <class Access>
    auto atCursor(Access access)
    {
        int32_t at = elementAddress;
        elementAddress = addressPlus(elementAddress, elementSize);
        return access(at);
    }
};

// A list of records. It has one element view, re-pointed by every getNextObject: a caller copies
// what it needs from an element before asking for the next one.
class MbsList : public MbsListBase {
public:
    MbsList(MbsIO& data, const core::MbsType* elementType, std::unique_ptr<core::MbsObject> element);
    core::MbsObject& getNextObject();

protected:
    std::unique_ptr<core::MbsObject> obj;
};

// The list of records that a record view caches for a list field, with its element view typed.
template <class View>
class MbsListOf : public MbsList {
public:
    explicit MbsListOf(MbsIO& data) : MbsList(data, View::staticType(), std::make_unique<View>(data)) {}
    View& getNextObject() { return static_cast<View&>(MbsList::getNextObject()); }
};

class MbsIntList : public MbsListBase {
public:
    explicit MbsIntList(MbsIO& data) : MbsListBase(data, core::MbsTypes::INTEGER) {}
    int32_t readInt();
    void writeInt(int32_t value);
};

class MbsFloatList : public MbsListBase {
public:
    explicit MbsFloatList(MbsIO& data) : MbsListBase(data, core::MbsTypes::FLOAT) {}
    double readFloat();
    void writeFloat(double value);
};

class MbsBoolList : public MbsListBase {
public:
    explicit MbsBoolList(MbsIO& data) : MbsListBase(data, core::MbsTypes::BOOLEAN) {}
    bool readBool();
    void writeBool(bool value);
};

class MbsStringList : public MbsListBase {
public:
    explicit MbsStringList(MbsIO& data) : MbsListBase(data, core::MbsTypes::STRING) {}
    std::string readString();
    void writeString(const std::string& value);
};

// Object pool: one record view per record type, re-pointed by each pooled read.
using MbsObjectPool = std::unordered_map<const core::MbsType*, std::shared_ptr<core::MbsObject>>;

class MbsDynamicList : public MbsListBase {
public:
    explicit MbsDynamicList(MbsIO& data) : MbsListBase(data, core::MbsTypes::DYNAMIC) {}
    MbsDynamic readObject();
    MbsDynamic readObjectUsingPool(MbsObjectPool& pool);
    void writeObject(const MbsDynamic& value);
};

} // namespace mbs::io
