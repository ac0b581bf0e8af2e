#include "mbs/io/MbsListBase.h"

#include <algorithm>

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
    if (!data->isReader()) return;
    if (newAddress == 0) {
        type = nullptr;
        elementAddress = 0;
        elementSize = 0;
        _length = 0;
        return;
    }
    int32_t count = data->readInt(newAddress);
    const core::MbsType* headType = data->readTypecode(newAddress + 4);
    if (!headType) {
        throw core::MbsError("Can't read mbs. Unknown element typecode " + std::to_string(data->readInt(newAddress + 4)) +
                             " in the list at " + std::to_string(newAddress));
    }
    // Each element takes at least one byte of the file even when its type is empty, so a
    // count beyond the remaining bytes can only be damage, and would make callers loop for ages.
    int64_t room = data->byteLength() - (int64_t{newAddress} + 8);
    int64_t need = int64_t{count} * std::max<int64_t>(headType->getSize(), 1);
    if (count < 0 || (count > 0 && need > room)) {
        throw core::MbsError("Can't read mbs. Bad list length " + std::to_string(count) + " at " +
                             std::to_string(newAddress));
    }
    type = headType;
    _length = count;
    elementSize = headType->getSize();
    elementAddress = newAddress + 8;
}

int32_t MbsListBase::allocateNew(int32_t count)
{
    if (!data->isWriter()) throw core::MbsError("Can't allocate new objects when reading");
    int32_t newAddress = data->allocate(count * elementSize + 8);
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
    obj->setAddress(elementAddress);
    elementAddress += elementSize;
    return *obj;
}

int32_t MbsIntList::readInt()
{
    int32_t value = data->readInt(elementAddress);
    elementAddress += elementSize;
    return value;
}

void MbsIntList::writeInt(int32_t value)
{
    data->writeInt(elementAddress, value);
    elementAddress += elementSize;
}

double MbsFloatList::readFloat()
{
    double value = data->readFloat(elementAddress);
    elementAddress += elementSize;
    return value;
}

void MbsFloatList::writeFloat(double value)
{
    data->writeFloat(elementAddress, value);
    elementAddress += elementSize;
}

bool MbsBoolList::readBool()
{
    bool value = data->readBool(elementAddress);
    elementAddress += elementSize;
    return value;
}

void MbsBoolList::writeBool(bool value)
{
    data->writeBool(elementAddress, value);
    elementAddress += elementSize;
}

std::string MbsStringList::readString()
{
    std::string value = data->readString(elementAddress);
    elementAddress += elementSize;
    return value;
}

void MbsStringList::writeString(const std::string& value)
{
    data->writeString(elementAddress, value);
    elementAddress += elementSize;
}

MbsDynamic MbsDynamicList::readObject()
{
    MbsDynamic value = MbsDynamicHelper::readDynamic(*data, elementAddress);
    elementAddress += elementSize;
    return value;
}

MbsDynamic MbsDynamicList::readObjectUsingPool(MbsObjectPool& pool)
{
    MbsDynamic value = MbsDynamicHelper::readDynamicUsingPool(*data, elementAddress, pool);
    elementAddress += elementSize;
    return value;
}

void MbsDynamicList::writeObject(const MbsDynamic& value)
{
    MbsDynamicHelper::writeDynamic(*data, elementAddress, value);
    elementAddress += elementSize;
}

} // namespace mbs::io
