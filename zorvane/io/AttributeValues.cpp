/*
 * Converts attribute data into engine values and enabled placements into behaviour instances.
 * readBehaviors passes each placement's properties to readBehaviorProperties, and every attribute
 * then goes through byType, where the declared type text chooses between list, map and plain
 * conversion. Nested values recurse through toValue, mapValue and copyView, and the depth handed
 * along is what ends that recursion when data refers back to itself.
 */
#include "zorvane/io/AttributeValues.h"

#include "zorvane/io/DataView.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::io {

using ::mbs::io::MbsDynamic;
using ::mbs::io::viewOf;

lang::Value AttributeValues::toValue(const MbsDynamic& value, int depth)
{
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    // Lists and records stay what they are in the file.
    if (const auto* view = std::get_if<std::shared_ptr<::mbs::core::MbsObject>>(&value)) return copyView(*view, depth);
    return {};
}

lang::ListPtr AttributeValues::readList(::mbs::io::MbsDynamicList* list, int depth)
{
    if (!list) return nullptr;
    auto result = lang::makeList();
    // Each readObject call moves the list's cursor on, so it must run exactly once per pass.
    // Elements count as one level deeper than the list.
    for (int32_t i = 0; i < list->length(); ++i) result->push_back(toValue(list->readObject(), depth + 1));
    return result;
}

lang::MapPtr AttributeValues::readMap(::mbs::io::MbsList* list, int depth)
{
    if (!list) return nullptr;
    // Tested before the record type, so an empty list of any record type gives an empty map, not
    // null.
    if (list->length() == 0) return lang::makeMap();
    if (list->type != mbs::snippet::MbsMapElement::staticType()) {
        lang::trace("Data - a map value holds records that are not map elements; it reads as null.");
        return nullptr;
    }
    auto result = lang::makeMap();
    for (int32_t i = 0; i < list->length(); ++i) {
        // The cast relies on the type check above, which covers the whole list.
        auto& element = static_cast<mbs::snippet::MbsMapElement&>(list->getNextObject());
        std::string key = element.getKey();
        result->set(key, mapValue(element.getValue(), depth));
    }
    return result;
}

lang::Value AttributeValues::mapValue(const MbsDynamic& value, int depth)
{
    // A list of dynamic values becomes an array of its first level, and a list of records a
    // nested map; typed lists and records stay views like every other value.
    if (auto dynamics = viewOf<::mbs::io::MbsDynamicList>(value)) {
        if (nestedTooDeep(depth)) return {};
        return readList(dynamics.get(), depth);
    }
    if (auto records = viewOf<::mbs::io::MbsList>(value)) {
        if (nestedTooDeep(depth)) return {};
        // The added level bounds nested maps: a map at depth 31 can still open one at depth 32,
        // whose own nested lists and maps then read as null.
        return readMap(records.get(), depth + 1);
    }
    return toValue(value, depth);
}

namespace {

lang::Value byType(const std::string& type, const MbsDynamic& value)
{
    if (type == "list") return AttributeValues::readList(viewOf<::mbs::io::MbsDynamicList>(value).get());
    if (type == "map") {
        auto records = viewOf<::mbs::io::MbsList>(value);
        // Checked ahead of readMap, so a mismatch gives null without a trace, and so does an empty
        // list of other records.
        if (!records || records->type != mbs::snippet::MbsMapElement::staticType()) return {};
        return AttributeValues::readMap(records.get());
    }
    return AttributeValues::toValue(value);
}

} // namespace

lang::Value AttributeValues::readAttribute(const std::string& type, const mbs::snippet::MbsAttribute& attribute)
{
    return byType(type, attribute.getValue());
}

lang::Value AttributeValues::readAttributeDef(const std::string& type, const mbs::snippet::MbsAttributeDef& definition)
{
    return byType(type, definition.getDefaultValue());
}

BehaviorValues AttributeValues::readBehaviors(::mbs::io::MbsListOf<mbs::snippet::MbsSnippet>& snippets)
{
    BehaviorValues result;
    for (int32_t i = 0; i < snippets.length(); ++i) {
        auto& snippet = snippets.getNextObject();
        if (!snippet.getEnabled()) continue;
        int32_t id = snippet.getId();
        // The properties list is the snippet view's own; read it out before the next element.
        auto values = readBehaviorProperties(snippet.getProperties());
        // An id listed twice keeps its first place but takes the later instance: 7, 3, 7 gives the
        // order 7, 3 with the last 7's values.
        result[std::to_string(id)] = std::make_shared<behavior::BehaviorInstance>(id, values);
    }
    return result;
}

lang::MapPtr AttributeValues::readBehaviorProperties(::mbs::io::MbsListOf<mbs::snippet::MbsAttribute>& properties)
{
    auto result = lang::makeMap();
    for (int32_t i = 0; i < properties.length(); ++i) {
        auto& attribute = properties.getNextObject();
        result->set(std::to_string(attribute.getId()), readAttribute(attribute.getType(), attribute));
    }
    return result;
}

} // namespace zorvane::io
