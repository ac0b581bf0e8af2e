/*
 * Sets fields of the window and context records by name from script values. Each record type has a
 * static table from attribute name to a small setter function; a shared lookup finds the setter
 * and runs it, or reports that the name is unknown. The context nested in the window record has no
 * entry in the window's table, so its attributes are set through their own function.
 */
#include "platform/app/WindowAttributes.h"

#include <functional>
#include <unordered_map>

namespace platform::app {

using zorvane::lang::Value;

namespace {

template <class Record>
using Setter = std::function<void(Record&, const Value&)>;

// Builds a setter from a pointer to member, so one template serves every bool field:
// flag(&W::resizable) yields a function that writes `resizable` of whichever record it is given.
template <class Record>
Setter<Record> flag(bool Record::*member)
{
    return [member](Record& r, const Value& v) { r.*member = v.asBool(); };
}

template <class Record>
Setter<Record> number(int Record::*member)
{
    return [member](Record& r, const Value& v) { r.*member = v.asInt(); };
}

template <class Record>
Setter<Record> optionalText(std::optional<std::string> Record::*member)
{
    return [member](Record& r, const Value& v) {
        // Null empties the field, so an attribute set earlier can be unset again.
        r.*member = v.isNull() ? std::nullopt : std::optional<std::string>(v.toString());
    };
}

Setter<WindowAttributes> optionalNumber(std::optional<int> WindowAttributes::*member)
{
    return [member](WindowAttributes& r, const Value& v) {
        r.*member = v.isNull() ? std::nullopt : std::optional<int>(v.asInt());
    };
}

template <class Record>
bool apply(const std::unordered_map<std::string_view, Setter<Record>>& table, Record& record, std::string_view name,
           const Value& value)
{
    auto found = table.find(name);
    // An unknown name leaves the record untouched.
    if (found == table.end()) return false;
    found->second(record, value);
    return true;
}

} // namespace

bool setWindowAttribute(WindowAttributes& attributes, std::string_view name, const Value& value)
{
    using W = WindowAttributes;
    // Built once, at the first call. The keys are views of string literals, which last as long as
    // the program, so the table need not own them. A null title or window class becomes empty
    // text.
    static const std::unordered_map<std::string_view, Setter<W>> table{
        {"resizable", flag(&W::resizable)},
        {"allowHighDPI", flag(&W::allowHighDPI)},
        {"width", number(&W::width)},
        {"height", number(&W::height)},
        {"fullscreen", flag(&W::fullscreen)},
        {"maximized", flag(&W::maximized)},
        {"minimized", flag(&W::minimized)},
        {"x", optionalNumber(&W::x)},
        {"y", optionalNumber(&W::y)},
        {"element", optionalText(&W::element)},
        {"title", [](W& w, const Value& v) { w.title = v.isNull() ? "" : v.toString(); }},
        {"alwaysOnTop", flag(&W::alwaysOnTop)},
        {"borderless", flag(&W::borderless)},
        {"hidden", flag(&W::hidden)},
        {"frameRate", number(&W::frameRate)},
        {"minWidth", number(&W::minWidth)},
        {"minHeight", number(&W::minHeight)},
        {"windowClass", [](W& w, const Value& v) { w.windowClass = v.isNull() ? "" : v.toString(); }},
        {"parameters", [](W& w, const Value& v) { w.parameters = v; }},
    };
    return apply(table, attributes, name, value);
}

bool setContextAttribute(ContextAttributes& attributes, std::string_view name, const Value& value)
{
    using C = ContextAttributes;
    // The background is read as a double because a colour with its top byte set, such as
    // 0xFF000000 (4278190080), exceeds the largest signed 32-bit integer, 2147483647.
    static const std::unordered_map<std::string_view, Setter<C>> table{
        {"stencil", flag(&C::stencil)},
        {"depth", flag(&C::depth)},
        {"colorDepth", number(&C::colorDepth)},
        {"background", [](C& c, const Value& v) { c.background = static_cast<uint32_t>(v.asDouble()); }},
        {"vsync", flag(&C::vsync)},
        {"antialiasing", number(&C::antialiasing)},
        {"type", optionalText(&C::type)},
        {"hardware", flag(&C::hardware)},
    };
    return apply(table, attributes, name, value);
}

} // namespace platform::app
