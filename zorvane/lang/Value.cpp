/*
 * Gives the dynamic value its readings, text form, equality, copying and member access. Each
 * reading switches on the kind, which is the index of the variant's active alternative, and
 * answers something for a kind that does not fit instead of raising. TextErrors raised here are
 * for calling a non-function, copying a container that holds itself, and writing a member on
 * something that is neither map nor object. Containers are reached through shared pointers, so a
 * write made through one Value shows in each Value holding the same container.
 */
#include "zorvane/lang/Value.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/NumberText.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/ValueConvert.h"
#include "zorvane/lang/ValueMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zorvane::lang {

namespace {

// The leading number of a text ("12px" -> 12, "0x1F" -> 31, "abc" -> NaN).
double leadingNumber(const std::string& s)
{
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    char* end = nullptr;
    // strtod also reads exponents and hexadecimal, so "1e3px" gives 1000.
    double d = std::strtod(begin, &end);
    // An end that has not moved means nothing was converted; this is what tells "abc" (NaN) from
    // "0".
    if (end == begin) return std::numeric_limits<double>::quiet_NaN();
    return d;
}

std::string doubleText(double d)
{
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return shortestText(d);
}

// `path`: the lists and maps being copied, outermost first.
Value copyAllTheWayDown(const Value& value, std::vector<const void*>& path)
{
    // The container's address serves as its identity on the path. Scalars, texts, functions and
    // objects have none and are returned as they are, so functions and objects stay shared with
    // the original.
    const void* container = value.isList() ? static_cast<const void*>(value.list().get())
                            : value.isMap() ? static_cast<const void*>(value.map().get())
                                            : nullptr;
    if (!container) return value;
    // Only the lists and maps being copied right now: one shared by two branches is copied
    // twice, but one that holds itself would be copied for ever.
    if (std::find(path.begin(), path.end(), container) != path.end()) {
        throw TextError(std::string("Cannot copy a ") + (value.isList() ? "list" : "map") + " that contains itself");
    }
    path.push_back(container);
    Value copy;
    if (value.isList()) {
        auto list = std::make_shared<List>();
        list->reserve(value.list()->size());
        for (const Value& item : *value.list()) list->push_back(copyAllTheWayDown(item, path));
        copy = list;
    } else {
        auto map = std::make_shared<ValueMap>();
        for (const auto& [key, item] : *value.map()) map->set(key, copyAllTheWayDown(item, path));
        copy = map;
    }
    // Once finished, a container may turn up again in a sibling branch. Without this pop, [a, a]
    // holding one list twice would be reported as containing itself.
    path.pop_back();
    return copy;
}

} // namespace

Value::Value(ListPtr l)
{
    // A null pointer leaves the variant on its null alternative. The readers below rely on this:
    // they dereference a list, map, function or object without checking the pointer.
    if (l) data = std::move(l);
}

Value::Value(MapPtr m)
{
    if (m) data = std::move(m);
}

Value::Value(FunctionPtr f)
{
    if (f) data = std::move(f);
}

// The constructor template for classes derived from Object casts and then comes here, so a null
// object pointer also becomes the null kind.
Value Value::fromObject(ObjectPtr o)
{
    Value v;
    if (o) v.data = std::move(o);
    return v;
}

bool Value::asBool() const
{
    switch (kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return std::get<bool>(data);
    case Kind::Int: return std::get<int32_t>(data) != 0;
    case Kind::Double: return std::get<double>(data) != 0.0 && !std::isnan(std::get<double>(data));
    // Only the exact text "true" counts; "1" and "TRUE" are false, whereas flagTruth takes "1" as
    // true.
    case Kind::String: return std::get<std::string>(data) == "true";
    // Lists, maps, functions and objects are true by being there, even an empty list.
    default: return true;
    }
}

bool flagTruth(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Int: return value.asBool();
    case Value::Kind::Double: return wrapToInt32(value.asDouble()) != 0;
    case Value::Kind::String: {
        const std::string& text = value.string();
        std::size_t i = 0;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // One sign at most is skipped. "-07" passes the sign and the 0 and is true at the 7;
        // "0x1F" stops at the x and is false, although asInt reads it as 31.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // Only whether the number is 0 matters, so its digits need not be added up.
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            // Leaving at the first non-zero digit also means that a number too long for 32 bits
            // cannot overflow.
            if (text[i] != '0') return true;
        }
        return false;
    }
    default: return false;
    }
}

int32_t Value::asInt() const
{
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data) ? 1 : 0;
    case Kind::Int: return std::get<int32_t>(data);
    case Kind::Double: return clampToInt32(std::get<double>(data));
    // A text without a leading number arrives as NaN and so ends as 0.
    case Kind::String: return clampToInt32(leadingNumber(std::get<std::string>(data)));
    default: return 0;
    }
}

double Value::asDouble() const
{
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data) ? 1.0 : 0.0;
    case Kind::Int: return std::get<int32_t>(data);
    case Kind::Double: return std::get<double>(data);
    // Here a text without a leading number stays NaN, unlike in asInt, so callers doing arithmetic
    // must expect it.
    case Kind::String: return leadingNumber(std::get<std::string>(data));
    default: return 0.0;
    }
}

std::string Value::toString() const
{
    switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return std::get<bool>(data) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<int32_t>(data));
    case Kind::Double: return doubleText(std::get<double>(data));
    case Kind::String: return std::get<std::string>(data);
    // Items are written without quotes or escapes: a list holding the one text "a,b" prints as
    // [a,b], just like a list of two texts. The form is for reading, not for parsing back.
    case Kind::List: {
        std::string text = "[";
        bool first = true;
        for (const Value& item : *std::get<ListPtr>(data)) {
            if (!first) text += ",";
            first = false;
            text += item.toString();
        }
        return text + "]";
    }
    case Kind::Map: {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, item] : *std::get<MapPtr>(data)) {
            if (!first) text += ", ";
            first = false;
            text += key + " => " + item.toString();
        }
        return text + "}";
    }
    case Kind::Function: return "<function>";
    case Kind::Object: return std::get<ObjectPtr>(data)->textForm();
    }
    return {};
}

const std::string& Value::string() const
{
    // The result is a reference, so the fallback must outlive the call. A reference to a real text
    // holds only while this Value lives and keeps that text.
    static const std::string empty;
    return isString() ? std::get<std::string>(data) : empty;
}

// These four hand out a shared pointer, which keeps the container alive even if this Value is
// overwritten meanwhile.
ListPtr Value::list() const { return isList() ? std::get<ListPtr>(data) : nullptr; }
MapPtr Value::map() const { return isMap() ? std::get<MapPtr>(data) : nullptr; }
FunctionPtr Value::function() const { return isFunction() ? std::get<FunctionPtr>(data) : nullptr; }
ObjectPtr Value::object() const { return isObject() ? std::get<ObjectPtr>(data) : nullptr; }

Value Value::call(const Args& args) const
{
    if (!isFunction()) throw TextError("Cannot call " + std::string(kindName(kind())) + " as a function");
    return std::get<FunctionPtr>(data)->call(args);
}

Value Value::deepCopy() const
{
    std::vector<const void*> path;
    return copyAllTheWayDown(*this, path);
}

bool operator==(const Value& a, const Value& b)
{
    using Kind = Value::Kind;
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
        // A 32-bit int fits a double exactly, so a mixed comparison loses nothing. NaN equals
        // nothing, itself included.
        return a.asDouble() == b.asDouble();
    }
    // Beyond numbers there is no conversion: "1" differs from 1, and null from false.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case Kind::Null: return true;
    case Kind::Bool: return a.asBool() == b.asBool();
    case Kind::String: return a.string() == b.string();
    // Two lists built separately with the same items are unequal.
    case Kind::List: return a.list() == b.list();
    case Kind::Map: return a.map() == b.map();
    case Kind::Function: return a.function() == b.function() || a.function()->sameAs(*b.function());
    case Kind::Object: return a.object() == b.object();
    // Int and Double never get here, as two numbers were compared above.
    default: return false;
    }
}

std::string_view kindName(Value::Kind kind)
{
    // The names differ from the enumerators for Double ("Float") and List ("Array"). They appear
    // in messages such as "Cannot call Array as a function".
    switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "Bool";
    case Value::Kind::Int: return "Int";
    case Value::Kind::Double: return "Float";
    case Value::Kind::String: return "String";
    case Value::Kind::List: return "Array";
    case Value::Kind::Map: return "Map";
    case Value::Kind::Function: return "Function";
    case Value::Kind::Object: return "Object";
    }
    return "?";
}

ListPtr makeList(std::initializer_list<Value> items) { return std::make_shared<List>(items); }

MapPtr makeMap() { return std::make_shared<ValueMap>(); }

Value getProperty(const Value& target, std::string_view name)
{
    if (MapPtr m = target.map()) return m->get(name);
    if (ObjectPtr o = target.object()) return getMember(o, name);
    return Value();
}

void setProperty(const Value& target, std::string_view name, const Value& value)
{
    // The target can be const because the write goes through its shared pointer and leaves the
    // Value itself unchanged.
    if (MapPtr m = target.map()) {
        m->set(name, value);
        return;
    }
    if (ObjectPtr o = target.object()) {
        setMember(*o, name, value);
        return;
    }
    throw TextError("Invalid field:" + std::string(name));
}

} // namespace zorvane::lang
