#pragma once

#include "zorvane/lang/Function.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <memory>
#include <string>
#include <type_traits>

namespace zorvane::lang {

// How a C++ type crosses to and from Value, for registered members. `kind` is the declared
// type that member writes convert to (Null: any value). Reading is lenient in the way data
// and attribute values need: null gives the type's empty value.
template <class T, class Enable = void>
struct ValueConvert;

template <>
struct ValueConvert<Value> {
    static constexpr Value::Kind kind = Value::Kind::Null;
    static Value to(const Value& v) { return v; }
    static Value from(const Value& v) { return v; }
};

// The truth of a value written into a script's flag field by name: a boolean is itself; an
// integer is true when not 0; a number with a fraction is truncated toward zero to a 32-bit
// integer first (0.5 false, -1.5 true); a text is true when the integer its leading characters
// spell (blanks skipped, an optional sign, decimal digits) is not 0 ("1" true, "true" and "yes"
// false); null and every other kind are false. Value::asBool is the looser reading of data.
bool flagTruth(const Value& value);

template <>
struct ValueConvert<bool> {
    static constexpr Value::Kind kind = Value::Kind::Bool;
    static Value to(bool b) { return b; }
    static bool from(const Value& v) { return v.asBool(); }
};

template <class T>
struct ValueConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr Value::Kind kind = Value::Kind::Int;
    static Value to(T i) { return Value(static_cast<int32_t>(i)); }
    static T from(const Value& v) { return static_cast<T>(v.asInt()); }
};

template <class T>
struct ValueConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr Value::Kind kind = Value::Kind::Double;
    static Value to(T d) { return Value(static_cast<double>(d)); }
    static T from(const Value& v) { return static_cast<T>(v.asDouble()); }
};

template <>
struct ValueConvert<std::string> {
    static constexpr Value::Kind kind = Value::Kind::String;
    static Value to(const std::string& s) { return s; }
    // Null stays an empty text; anything else is its text form.
    static std::string from(const Value& v) { return v.isNull() ? std::string() : v.toString(); }
};

template <>
struct ValueConvert<ListPtr> {
    static constexpr Value::Kind kind = Value::Kind::List;
    static Value to(const ListPtr& l) { return l ? Value(l) : Value(); }
    static ListPtr from(const Value& v) { return v.list(); }
};

template <>
struct ValueConvert<MapPtr> {
    static constexpr Value::Kind kind = Value::Kind::Map;
    static Value to(const MapPtr& m) { return m ? Value(m) : Value(); }
    static MapPtr from(const Value& v) { return v.map(); }
};

template <>
struct ValueConvert<FunctionPtr> {
    static constexpr Value::Kind kind = Value::Kind::Function;
    static Value to(const FunctionPtr& f) { return f ? Value(f) : Value(); }
    static FunctionPtr from(const Value& v) { return v.function(); }
};

template <class T>
struct ValueConvert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr Value::Kind kind = Value::Kind::Object;
    static Value to(const std::shared_ptr<T>& o) { return o ? Value(o) : Value(); }
    // An object of another class reads as null.
    static std::shared_ptr<T> from(const Value& v) { return v.as<T>(); }
};

} // namespace zorvane::lang
