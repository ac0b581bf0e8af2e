#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace zorvane::lang {

class Object;
class Function;
class ValueMap;
class Value;

using List = std::vector<Value>;
using ListPtr = std::shared_ptr<List>;
using MapPtr = std::shared_ptr<ValueMap>;
using FunctionPtr = std::shared_ptr<Function>;
using ObjectPtr = std::shared_ptr<Object>;
using Args = std::vector<Value>;

// The dynamic value of the engine and of the game's scripts. Lists and maps are shared:
// copying a Value copies the reference, so a script that changes a list it was handed
// changes it for every holder (deepCopy() makes an independent copy, as saving needs).
// Ints and doubles are kept apart: 3 and 3.0 are different kinds that compare equal.
class Value {
public:
    enum class Kind { Null, Bool, Int, Double, String, List, Map, Function, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i) : data(static_cast<int32_t>(i)) {}
    Value(double d) : data(d) {}
    Value(float f) : data(static_cast<double>(f)) {}
    Value(const char* s) : data(std::string(s ? s : "")) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(std::string_view s) : data(std::string(s)) {}
    Value(ListPtr l);
    Value(MapPtr m);
    Value(FunctionPtr f);
    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(std::shared_ptr<T> o) : Value(fromObject(std::static_pointer_cast<Object>(std::move(o)))) {}

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isFunction() const { return kind() == Kind::Function; }
    bool isObject() const { return kind() == Kind::Object; }

    // Lenient readings, for data and attribute values of uncertain kind.
    // Null reads as false / 0 / 0.0; a double reads as an int truncated towards zero
    // (NaN as 0, out-of-range values clamped); a text reads as its leading number.
    bool asBool() const;
    int32_t asInt() const;
    double asDouble() const;
    // The text form (a string is itself; null is "null"; 3.0 is "3").
    std::string toString() const;

    // Direct access; the empty pointer or empty string when the kind differs.
    const std::string& string() const;
    ListPtr list() const;
    MapPtr map() const;
    FunctionPtr function() const;
    ObjectPtr object() const;
    template <class T>
    std::shared_ptr<T> as() const
    {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Calls a function value; raises a TextError when the value is not a function.
    Value call(const Args& args = {}) const;

    // Lists and maps are copied all the way down; functions and objects stay shared. A list
    // or map that contains itself raises a TextError.
    Value deepCopy() const;

    // Numbers compare by value across int and double; texts by content; lists, maps and
    // objects by identity; functions by identity, or for bound members by object and member.
    friend bool operator==(const Value& a, const Value& b);

private:
    static Value fromObject(ObjectPtr o);

    std::variant<std::monostate, bool, int32_t, double, std::string, ListPtr, MapPtr, FunctionPtr, ObjectPtr> data;
};

std::string_view kindName(Value::Kind kind);

ListPtr makeList(std::initializer_list<Value> items = {});
MapPtr makeMap();

// Reads a member by name: a map's entry, or an object's data member or bound operation.
// Null when there is none.
Value getProperty(const Value& target, std::string_view name);
// Writes a map entry or an object's data member ("Invalid field:" for anything else).
void setProperty(const Value& target, std::string_view name, const Value& value);

} // namespace zorvane::lang
