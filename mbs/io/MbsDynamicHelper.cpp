/*
 * Turns dynamic slots into C++ values and back, choosing the case by comparing the slot's type
 * with the built-in types by address. Both reads resolve the typecode first and share one routine
 * for plain values and lists; they differ only in where a record's view comes from. Lists and
 * records are held as addresses, so a read points a view at the block instead of copying it, and a
 * write stores just the address the view has at that moment.
 */
#include "mbs/io/MbsDynamicHelper.h"

#include "mbs/core/MbsError.h"

namespace mbs::io {

namespace {

using core::MbsTypes;

const core::MbsType& slotType(MbsIO& data, int32_t address)
{
    // An unknown typecode raises here, so the callers can work with a reference and need no null
    // check.
    const core::MbsType* type = data.readTypecode(address);
    if (!type) {
        throw core::MbsError("Can't read mbs. Unknown typecode " + std::to_string(data.readInt(address)) +
                             " in the slot at " + std::to_string(address));
    }
    return *type;
}

// Scalars, texts and lists into `value`; false for a record slot, which the callers handle
// their own way.
bool readPlain(MbsIO& data, int32_t address, const core::MbsType& type, MbsDynamic& value)
{
    // The payload follows the 4-byte typecode: a slot at 100 has its payload at 104.
    int32_t payload = addressPlus(address, 4);
    if (&type == MbsTypes::NULL_) value = std::monostate{};
    else if (&type == MbsTypes::BOOLEAN) value = data.readBool(payload);
    else if (&type == MbsTypes::FLOAT) value = data.readFloat(payload);
    else if (&type == MbsTypes::INTEGER) value = data.readInt(payload);
    else if (&type == MbsTypes::STRING) value = data.readString(payload);
    else if (&type == MbsTypes::LIST) {
        int32_t listAddress = data.readInt(payload);
        if (listAddress == 0) value = std::monostate{};
        else value = std::shared_ptr<core::MbsObject>(MbsDynamicHelper::createListView(data, listAddress));
    } else {
        // DYNAMIC ends up here too, although it is no record; the caller's createInstance then
        // raises, as it does for built-in types.
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<MbsListBase> MbsDynamicHelper::createListView(MbsIO& data, int32_t listAddress)
{
    // The element typecode is the second word of the block, after the length: for a block at 200
    // it is read at 204.
    const core::MbsType& element = slotType(data, addressPlus(listAddress, 4));
    std::shared_ptr<MbsListBase> list;
    // The scalar, text and dynamic lists need no element view. Any other element type has to make
    // one through createInstance, which raises if the type cannot be viewed.
    if (&element == MbsTypes::BOOLEAN) list = std::make_shared<MbsBoolList>(data);
    else if (&element == MbsTypes::FLOAT) list = std::make_shared<MbsFloatList>(data);
    else if (&element == MbsTypes::INTEGER) list = std::make_shared<MbsIntList>(data);
    else if (&element == MbsTypes::STRING) list = std::make_shared<MbsStringList>(data);
    else if (&element == MbsTypes::DYNAMIC) list = std::make_shared<MbsDynamicList>(data);
    else list = std::make_shared<MbsList>(data, &element, element.createInstance(data));
    // This comes last because it checks the block's head and puts the cursor on the first element;
    // a damaged length raises here, before the list reaches the caller.
    list->setAddress(listAddress);
    return list;
}

MbsDynamic MbsDynamicHelper::readDynamic(MbsIO& data, int32_t address)
{
    const core::MbsType& type = slotType(data, address);
    MbsDynamic value;
    if (readPlain(data, address, type, value)) return value;
    std::shared_ptr<core::MbsObject> view = type.createInstance(data);
    view->setAddress(data.readInt(addressPlus(address, 4)));
    value = std::move(view);
    return value;
}

MbsDynamic MbsDynamicHelper::readDynamicUsingPool(MbsIO& data, int32_t address, MbsObjectPool& pool)
{
    const core::MbsType& type = slotType(data, address);
    MbsDynamic value;
    if (readPlain(data, address, type, value)) return value;
    // A type met for the first time gets an empty entry, filled on the next line. The pool and the
    // returned value share the view, so the next pooled read of the same type also moves the
    // record seen through earlier values.
    std::shared_ptr<core::MbsObject>& view = pool[&type];
    if (!view) view = type.createInstance(data);
    view->setAddress(data.readInt(addressPlus(address, 4)));
    value = view;
    return value;
}

void MbsDynamicHelper::writeDynamic(MbsIO& data, int32_t address, const MbsDynamic& value)
{
    int32_t payload = addressPlus(address, 4);
    if (std::holds_alternative<std::monostate>(value)) {
        // Only the typecode is written for null; the payload keeps its bytes, which readPlain does
        // not look at.
        data.writeTypecode(address, MbsTypes::NULL_);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        data.writeTypecode(address, MbsTypes::BOOLEAN);
        data.writeBool(payload, *flag);
    } else if (const int32_t* number = std::get_if<int32_t>(&value)) {
        data.writeTypecode(address, MbsTypes::INTEGER);
        data.writeInt(payload, *number);
    } else if (const double* real = std::get_if<double>(&value)) {
        data.writeTypecode(address, MbsTypes::FLOAT);
        data.writeFloat(payload, *real);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        data.writeTypecode(address, MbsTypes::STRING);
        data.writeString(payload, *text);
    } else {
        const auto& view = std::get<std::shared_ptr<core::MbsObject>>(value);
        // An empty pointer is not the same as the null alternative above. It is refused before
        // anything is written, so the slot stays as it was.
        if (!view) throw core::MbsError("Can't write an empty view into a dynamic slot");
        data.writeTypecode(address, view->getMbsType());
        data.writeInt(payload, view->getAddress());
    }
}

void MbsDynamicHelper::writeListSlot(MbsIO& data, int32_t address, int32_t listAddress)
{
    data.writeTypecode(address, MbsTypes::LIST);
    data.writeInt(addressPlus(address, 4), listAddress);
}

} // namespace mbs::io
