#pragma once

#include "mbs/core/MbsObject.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorvane::io {

// Attribute values may hold list blocks and records of the data file that the engine's values
// have no form for: a typed list (of integers, numbers, booleans or texts), a list nested in a
// list, a record. Scripts read them as what they are in the file, a list or a record, not as
// an array or a map. These are copies made when the value is read: the file and its cursor
// views may go away afterwards.

// A list block: its kind in the data format and its elements. Elements that are themselves
// lists or records are DataList and DataRecord values.
class DataList : public lang::Object {
public:
    // "MbsIntList", "MbsFloatList", "MbsBoolList", "MbsStringList", "MbsDynamicList" or "MbsList".
    std::string type;
    lang::List items;

    int32_t length() const { return static_cast<int32_t>(items.size()); }
    // Null outside the list.
    lang::Value get(int32_t index) const;

    static void registerClass();
};

// A record: its type name and its fields by name.
class DataRecord : public lang::Object {
public:
    std::string type;
    lang::MapPtr fields;

    // Null for a field the record does not have.
    lang::Value get(const std::string& field) const;

    static void registerClass();
};

// A copy of a list or record view, nested views included, down to `depth` levels below the
// attribute value (past AttributeValues::MAX_DEPTH it is null, traced).
lang::Value copyView(const std::shared_ptr<::mbs::core::MbsObject>& view, int depth);
// True, traced, at AttributeValues::MAX_DEPTH and below: a list slot may point back at its own block.
bool nestedTooDeep(int depth);

} // namespace zorvane::io
