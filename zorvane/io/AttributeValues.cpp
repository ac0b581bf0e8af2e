#include "zorvane/io/AttributeValues.h"

#include "zorvane/lang/Trace.h"

namespace zorvane::io {

using ::mbs::io::MbsDynamic;
using ::mbs::io::viewOf;

namespace {

bool tooDeep(int depth)
{
    if (depth < AttributeValues::MAX_DEPTH) return false;
    lang::trace("Data - a list value is nested too deeply; it reads as null.");
    return true;
}

template <class TypedList, class Read>
lang::ListPtr readTyped(TypedList& list, Read read)
{
    auto result = lang::makeList();
    for (int32_t i = 0; i < list.length(); ++i) result->push_back(read(list));
    return result;
}


lang::Value typedListValue(const std::shared_ptr<::mbs::core::MbsObject>& view, int depth)
{
    using namespace ::mbs::io;
    if (auto ints = std::dynamic_pointer_cast<MbsIntList>(view))
        return readTyped(*ints, [](MbsIntList& l) { return lang::Value(l.readInt()); });
    if (auto floats = std::dynamic_pointer_cast<MbsFloatList>(view))
        return readTyped(*floats, [](MbsFloatList& l) { return lang::Value(l.readFloat()); });
    if (auto bools = std::dynamic_pointer_cast<MbsBoolList>(view))
        return readTyped(*bools, [](MbsBoolList& l) { return lang::Value(l.readBool()); });
    if (auto texts = std::dynamic_pointer_cast<MbsStringList>(view))
        return readTyped(*texts, [](MbsStringList& l) { return lang::Value(l.readString()); });
    if (auto dynamics = std::dynamic_pointer_cast<MbsDynamicList>(view)) return AttributeValues::readList(dynamics.get(), depth);
    if (auto records = std::dynamic_pointer_cast<MbsList>(view)) return AttributeValues::readMap(records.get(), depth);
    return {}; // a record: the engine's values cannot hold a view of the data file
}

} // namespace

lang::Value AttributeValues::toValue(const MbsDynamic& value, int depth)
{
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* view = std::get_if<std::shared_ptr<::mbs::core::MbsObject>>(&value)) {
        if (tooDeep(depth)) return {};
        return typedListValue(*view, depth + 1);
    }
    return {};
}

lang::ListPtr AttributeValues::readList(::mbs::io::MbsDynamicList* list, int depth)
{
    if (!list) return nullptr;
    auto result = lang::makeList();
    for (int32_t i = 0; i < list->length(); ++i) result->push_back(toValue(list->readObject(), depth));
    return result;
}

lang::MapPtr AttributeValues::readMap(::mbs::io::MbsList* list, int depth)
{
    if (!list) return nullptr;
    if (list->length() == 0) return lang::makeMap();
    if (list->type != mbs::snippet::MbsMapElement::staticType()) {
        lang::trace("Data - a map value holds records that are not map elements; it reads as null.");
        return nullptr;
    }
    auto result = lang::makeMap();
    for (int32_t i = 0; i < list->length(); ++i) {
        auto& element = static_cast<mbs::snippet::MbsMapElement&>(list->getNextObject());
        std::string key = element.getKey();
        result->set(key, toValue(element.getValue(), depth));
    }
    return result;
}

namespace {

lang::Value byType(const std::string& type, const MbsDynamic& value)
{
    if (type == "list") return AttributeValues::readList(viewOf<::mbs::io::MbsDynamicList>(value).get());
    if (type == "map") {
        auto records = viewOf<::mbs::io::MbsList>(value);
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
