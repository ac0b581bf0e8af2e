#pragma once
#include <memory>
#include <vector>

#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

// A list that the data file stores with one element type (ints, floats, booleans or texts)
// instead of a dynamic slot per element. The engine reads such a list inside a map or another
// list as a list of that kind; an attribute of type "list" holding one reads as null. A
// description carries it as an object value made by typedList().
namespace tools::builder {

class TypedList : public zorvane::lang::Object {
public:
    enum class Kind { Int, Float, Bool, Text };
    TypedList(Kind kind, std::vector<zorvane::lang::Value> items) : kind(kind), items(std::move(items)) {}

    Kind kind;
    // Each item is read as the kind says (asInt, asDouble, asBool, toString).
    std::vector<zorvane::lang::Value> items;
};

inline zorvane::lang::Value typedList(TypedList::Kind kind, std::vector<zorvane::lang::Value> items)
{
    return zorvane::lang::Value(std::make_shared<TypedList>(kind, std::move(items)));
}

} // namespace tools::builder
