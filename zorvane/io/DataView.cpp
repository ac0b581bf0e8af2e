/*
 * Copies cursor views of the data file into DataList and DataRecord objects that stand on their
 * own. copyView finds the kind of view, copyList drains a list through a reader callback, and
 * copyRecord walks the fields that the record's type describes. Elements and fields that are views
 * themselves lead back into copyView or copyRecord one level deeper, until nestedTooDeep stops
 * them.
 */
#include "zorvane/io/DataView.h"

#include "mbs/core/ComposedType.h"
#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsIO.h"
#include "mbs/io/MbsListBase.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane::io {

namespace {

using ::mbs::core::MbsTypes;
using ::mbs::io::MbsDynamic;

// Depth is passed on unchanged, since the callers have already added their level.
lang::Value scalarOrCopy(const MbsDynamic& value, int depth)
{
    if (const auto* view = std::get_if<std::shared_ptr<::mbs::core::MbsObject>>(&value)) return copyView(*view, depth);
    return AttributeValues::toValue(value, depth);
}

template <class TypedList, class Read>
lang::Value copyList(const char* type, TypedList& list, Read read)
{
    auto copy = std::make_shared<DataList>();
    copy->type = type;
    // The callback must advance the list by exactly one element per call, as no index is given to
    // it.
    for (int32_t i = 0; i < list.length(); ++i) copy->items.push_back(read(list));
    return copy;
}

lang::Value copyRecord(::mbs::core::MbsObject& record, int depth)
{
    // Tested here as well as in copyView, because list elements and embedded records arrive
    // without passing through copyView.
    if (nestedTooDeep(depth)) return {};
    const auto* type = dynamic_cast<const ::mbs::core::ComposedType*>(record.getMbsType());
    // Without a composed type there is no field table to walk, so the record reads as null.
    if (!type) return {};
    auto copy = std::make_shared<DataRecord>();
    copy->type = type->getName();
    copy->fields = lang::makeMap();
    ::mbs::io::MbsIO& data = record.getMbs();
    for (const ::mbs::core::MbsField* field : type->getFields()) {
        // A field's address is an offset from the start of its record: a record at 200 with a
        // field at 12 is read at 212.
        const int32_t at = ::mbs::io::addressPlus(record.getAddress(), field->getAddress());
        const ::mbs::core::MbsType* kind = field->getType();
        lang::Value value;
        // Kinds are compared by pointer, so each basic type must be the one shared MbsTypes
        // object.
        if (kind == MbsTypes::BOOLEAN) value = data.readBool(at);
        else if (kind == MbsTypes::INTEGER) value = data.readInt(at);
        else if (kind == MbsTypes::FLOAT) value = data.readFloat(at);
        else if (kind == MbsTypes::STRING) value = data.readString(at);
        else if (kind == MbsTypes::DYNAMIC) value = scalarOrCopy(::mbs::io::MbsDynamicHelper::readDynamic(data, at), depth + 1);
        else if (kind == MbsTypes::LIST) {
            // A list field holds the address of its block; 0 is no list.
            if (const int32_t block = data.readInt(at); block != 0)
                value = copyView(::mbs::io::MbsDynamicHelper::createListView(data, block), depth + 1);
        } else if (kind != MbsTypes::NULL_) {
            // A record field lies inside the record.
            std::shared_ptr<::mbs::core::MbsObject> inner = kind->createInstance(data);
            // The new instance has to be placed on the embedded bytes first, because copyRecord
            // computes every field position from its address.
            inner->setAddress(at);
            value = copyRecord(*inner, depth + 1);
        }
        // Fields that stayed null are set too, for example a list field whose block address is 0.
        copy->fields->set(field->getName(), value);
    }
    return copy;
}

} // namespace

bool nestedTooDeep(int depth)
{
    // Depth 31 is still read; depth 32 is refused.
    if (depth < AttributeValues::MAX_DEPTH) return false;
    lang::trace("Data - a list value is nested too deeply; it reads as null.");
    return true;
}

lang::Value DataList::get(int32_t index) const
{
    // The range test comes before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < length() ? items[static_cast<std::size_t>(index)] : lang::Value();
}

lang::Value DataRecord::get(const std::string& field) const { return fields ? fields->get(field) : lang::Value(); }

lang::Value copyView(const std::shared_ptr<::mbs::core::MbsObject>& view, int depth)
{
    using namespace ::mbs::io;
    // A missing view returns before the depth test and so leaves no trace.
    if (!view || nestedTooDeep(depth)) return {};
    // The list classes are tried one after another; a view that matches none of them is taken for
    // a record at the end.
    if (auto ints = std::dynamic_pointer_cast<MbsIntList>(view))
        return copyList("MbsIntList", *ints, [](MbsIntList& l) { return lang::Value(l.readInt()); });
    if (auto floats = std::dynamic_pointer_cast<MbsFloatList>(view))
        return copyList("MbsFloatList", *floats, [](MbsFloatList& l) { return lang::Value(l.readFloat()); });
    if (auto bools = std::dynamic_pointer_cast<MbsBoolList>(view))
        return copyList("MbsBoolList", *bools, [](MbsBoolList& l) { return lang::Value(l.readBool()); });
    if (auto texts = std::dynamic_pointer_cast<MbsStringList>(view))
        return copyList("MbsStringList", *texts, [](MbsStringList& l) { return lang::Value(l.readString()); });
    if (auto dynamics = std::dynamic_pointer_cast<MbsDynamicList>(view)) {
        return copyList("MbsDynamicList", *dynamics,
                        [depth](MbsDynamicList& l) { return scalarOrCopy(l.readObject(), depth + 1); });
    }
    if (auto records = std::dynamic_pointer_cast<MbsList>(view)) {
        // Each record is copied completely before the next getNextObject call, so a view reused by
        // the list does no harm.
        return copyList("MbsList", *records, [depth](MbsList& l) { return copyRecord(l.getNextObject(), depth + 1); });
    }
    return copyRecord(*view, depth);
}

void DataList::registerClass()
{
    // Called without an argument, get asks for index -1, which lies outside every list and gives
    // null.
    lang::ClassBuilder<DataList>("com.zorvane.io.DataList")
        ZV_FIELD(DataList, type)
        .property<int32_t>("length", [](DataList& l) { return l.length(); })
        .operation("get", [](DataList& l, const lang::Args& a) { return l.get(a.empty() ? -1 : a[0].asInt()); });
}

void DataRecord::registerClass()
{
    lang::ClassBuilder<DataRecord>("com.zorvane.io.DataRecord")
        ZV_FIELD(DataRecord, type)
        ZV_FIELD(DataRecord, fields)
        .operation("get", [](DataRecord& r, const lang::Args& a) { return r.get(a.empty() ? "" : a[0].toString()); });
}

} // namespace zorvane::io
