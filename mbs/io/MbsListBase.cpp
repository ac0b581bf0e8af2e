/*
 * Walks list blocks one element at a time, for reading and for writing. On a reader, setAddress
 * takes the element type, size and length from the block's head; on a writer, allocateNew writes a
 * head from the element type given at construction. Either way the cursor ends up on the first
 * element, and each typed access then moves it on by elementSize, so elements are visited strictly
 * in order.
 */
#include "mbs/io/MbsListBase.h"

#include <algorithm>
#include <cstdint>

#include "mbs/io/MbsDynamicHelper.h"

namespace mbs::io {

MbsListBase::MbsListBase(MbsIO& data, const core::MbsType* elementType) : core::MbsObject(data)
{
    if (elementType) {
        type = elementType;
        elementSize = elementType->getSize();
    }
}

void MbsListBase::setAddress(int32_t newAddress)
{
    core::MbsObject::setAddress(newAddress);
    // On a writer only the address changes; type, length and cursor stay as they were.
    if (!data->isReader()) return;
    // Address 0 stands for no list. The fields are cleared so that a reused view shows length 0
    // instead of the previous list's elements.
    if (newAddress == 0) {
        type = nullptr;
        elementAddress = 0;
        elementSize = 0;
        _length = 0;
        return;
    }
    int32_t count = data->readInt(newAddress);
    const core::MbsType* headType = data->readTypecode(addressPlus(newAddress, 4));
    if (!headType) {
        throw core::MbsError("Can't read mbs. Unknown element typecode " + std::to_string(data->readInt(addressPlus(newAddress, 4))) +
                             " in the list at " + std::to_string(newAddress));
    }
    // Each element takes at least one byte of the file even when its type is empty, so a
    // count beyond the remaining bytes can only be damage, and would make callers loop for ages.
    int64_t room = data->byteLength() - (int64_t{newAddress} + 8);
    // The 64-bit product cannot overflow. For a block at 100 in a file of 148 bytes, room is 40:
    // ten elements of size 4 fit and eleven are refused.
    int64_t need = int64_t{count} * std::max<int64_t>(headType->getSize(), 1);
    if (count < 0 || (count > 0 && need > room)) {
        throw core::MbsError("Can't read mbs. Bad list length " + std::to_string(count) + " at " +
                             std::to_string(newAddress));
    }
    // The fields change only after all checks, so a refused block leaves the old type, length and
    // cursor in place, though the address has already moved.
    type = headType;
    _length = count;
    elementSize = headType->getSize();
    elementAddress = addressPlus(newAddress, 8);
}

int32_t MbsListBase::allocateNew(int32_t count)
{
    if (!data->isWriter()) throw core::MbsError("Can't allocate new objects when reading");
    // The head adds 8 bytes: 3 elements of size 8 take 32. The sum is made in 64 bits so that a
    // huge count is caught by the limit below instead of wrapping.
    int64_t bytes = int64_t{count} * elementSize + 8;
    if (count < 0 || bytes > INT32_MAX) throw core::MbsError("Can't allocate a list of " + std::to_string(count));
    int32_t newAddress = data->allocate(static_cast<int32_t>(bytes));
    _length = count;
    address = newAddress;
    data->writeInt(newAddress, count);
    data->writeTypecode(newAddress + 4, type);
    elementAddress = newAddress + 8;
    return newAddress;
}

MbsList::MbsList(MbsIO& data, const core::MbsType* elementType, std::unique_ptr<core::MbsObject> element)
    : MbsListBase(data, elementType), obj(std::move(element))
{
}

core::MbsObject& MbsList::getNextObject()
{
    // Records lie inside the list block itself, one after another, so the cursor is the element's
    // own address and not a place that holds one.
    obj->setAddress(elementAddress);
    elementAddress = addressPlus(elementAddress, elementSize);
    return *obj;
}

int32_t MbsIntList::readInt()
{
    return atCursor([this](int32_t at) { return data->readInt(at); });
}

void MbsIntList::writeInt(int32_t value)
{
    atCursor([&](int32_t at) { data->writeInt(at, value); });
}

double MbsFloatList::readFloat()
{
    return atCursor([this](int32_t at) { return data->readFloat(at); });
}

void MbsFloatList::writeFloat(double value)
{
    atCursor([&](int32_t at) { data->writeFloat(at, value); });
}

bool MbsBoolList::readBool()
{
    return atCursor([this](int32_t at) { return data->readBool(at); });
}

void MbsBoolList::writeBool(bool value)
{
    atCursor([&](int32_t at) { data->writeBool(at, value); });
}

std::string MbsStringList::readString()
{
    // The cursor moves before the read, so after a bad string index raises it already stands on
    // the next element.
    return atCursor([this](int32_t at) { return data->readString(at); });
}

void MbsStringList::writeString(const std::string& value)
{
    atCursor([&](int32_t at) { data->writeString(at, value); });
}

MbsDynamic MbsDynamicList::readObject()
{
    // Each element is a full slot with its own typecode, so one list can mix types.
    return atCursor([this](int32_t at) { return MbsDynamicHelper::readDynamic(*data, at); });
}

MbsDynamic MbsDynamicList::readObjectUsingPool(MbsObjectPool& pool)
{
    return atCursor([&](int32_t at) { return MbsDynamicHelper::readDynamicUsingPool(*data, at, pool); });
}

void MbsDynamicList::writeObject(const MbsDynamic& value)
{
    atCursor([&](int32_t at) { MbsDynamicHelper::writeDynamic(*data, at, value); });
}

} // namespace mbs::io
