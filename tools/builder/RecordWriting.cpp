/*
 * Turns attribute values, shapes and behaviour placements into records inside an MbsIO store, at a
 * slot or list the caller has already allocated. Writing a value picks its stored form by kind and
 * comes back to the same function for what a list or map holds, so nesting goes as deep as the
 * value does. A container is allocated at its full length, then filled, and only then linked from
 * its slot. The plain list writers step through a view's own cursor, so the list must have been
 * created for as many items as they are given.
 */
#include "tools/builder/RecordWriting.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "mbs/io/MbsDynamicHelper.h"
#include "zorvane/io/mbs/shape/MbsCircle.h"
#include "zorvane/io/mbs/shape/MbsPolyRegion.h"
#include "zorvane/io/mbs/shape/MbsPolygon.h"
#include "zorvane/io/mbs/snippet/MbsAttribute.h"
#include "zorvane/io/mbs/snippet/MbsMapElement.h"
#include "tools/builder/TypedList.h"
#include "zorvane/lang/ValueMap.h"

namespace tools::builder {

namespace views = zorvane::io::mbs;
using mbs::io::addressPlus;
using mbs::io::MbsDynamicHelper;

namespace {

// The record keeps a region's size in whole pixels. A description may hold any size (checkGame
// refuses those beyond int), so the conversion is capped to stay defined; the size is never negative.
int32_t wholePixels(double size)
{
    // The cast drops the fraction, so a width of 40.9 is kept as 40.
    return static_cast<int32_t>(std::min(size, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void writeList(mbs::io::MbsIO& data, int32_t slot, const zorvane::lang::List& items)
{
    mbs::io::MbsDynamicList list(data);
    // The block takes its final length here because the slots are addressed by index below; an
    // empty list still gets a block and a link to it.
    const int32_t block = list.allocateNew(lengthOf(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Eight bytes precede the slots and each slot takes eight, so item 2 lies at block + 24. A
        // nested list or map is written in full during this call, and its slot then points at it.
        writeValueSlot(data, addressPlus(block, 8 + static_cast<int32_t>(i) * 8), items[i]);
    }
    MbsDynamicHelper::writeListSlot(data, slot, block);
}

void writeMap(mbs::io::MbsIO& data, int32_t slot, const zorvane::lang::ValueMap& map)
{
    // The element view is re-pointed per element, so each slot address is taken before the
    // nested values (which allocate and use views of their own) are written.
    mbs::io::MbsListOf<views::snippet::MbsMapElement> list(data);
    // One element per entry, in the map's own iteration order; the length must match the number of
    // getNextObject() calls below.
    const int32_t block = list.allocateNew(lengthOf(map.size()));
    for (const auto& [key, value] : map) {
        auto& element = list.getNextObject();
        element.setKey(key);
        writeValueSlot(data, slotOf(element, views::snippet::MbsMapElement::value), value);
    }
    MbsDynamicHelper::writeListSlot(data, slot, block);
}

// Allocates a list of the given class and calls `write` once per item. `write` must write exactly
// one element, since it is the list's cursor, not an index, that decides where the next one goes.
template <class List, class Write>
void writeTypedItems(mbs::io::MbsIO& data, int32_t slot, const TypedList& typed, Write write)
{
    List list(data);
    const int32_t block = list.allocateNew(lengthOf(typed.items.size()));
    for (const Value& item : typed.items) write(list, item);
    MbsDynamicHelper::writeListSlot(data, slot, block);
}

void writeTypedList(mbs::io::MbsIO& data, int32_t slot, const TypedList& typed)
{
    using Kind = TypedList::Kind;
    // The list's kind decides the conversion, not the kind of each item: in a Text list an item
    // goes through toString() whatever it holds.
    switch (typed.kind) {
    case Kind::Int:
        writeTypedItems<mbs::io::MbsIntList>(data, slot, typed, [](auto& list, const Value& v) { list.writeInt(v.asInt()); });
        return;
    case Kind::Float:
        writeTypedItems<mbs::io::MbsFloatList>(data, slot, typed, [](auto& list, const Value& v) { list.writeFloat(v.asDouble()); });
        return;
    case Kind::Bool:
        writeTypedItems<mbs::io::MbsBoolList>(data, slot, typed, [](auto& list, const Value& v) { list.writeBool(v.asBool()); });
        return;
    case Kind::Text:
        writeTypedItems<mbs::io::MbsStringList>(data, slot, typed, [](auto& list, const Value& v) { list.writeString(v.toString()); });
        return;
    }
}

} // namespace

void writeValueSlot(mbs::io::MbsIO& data, int32_t slot, const Value& value)
{
    using Kind = Value::Kind;
    switch (value.kind()) {
    case Kind::Bool: MbsDynamicHelper::writeDynamic(data, slot, value.asBool()); return;
    case Kind::Int: MbsDynamicHelper::writeDynamic(data, slot, value.asInt()); return;
    case Kind::Double: MbsDynamicHelper::writeDynamic(data, slot, value.asDouble()); return;
    case Kind::String: MbsDynamicHelper::writeDynamic(data, slot, value.string()); return;
    case Kind::List: writeList(data, slot, *value.list()); return;
    case Kind::Map: writeMap(data, slot, *value.map()); return;
    case Kind::Object:
        // An object counts as a list only when it really is a TypedList; the cast gives null for
        // any other, which falls through to the empty dynamic.
        if (auto typed = value.as<TypedList>()) {
            writeTypedList(data, slot, *typed);
            return;
        }
        MbsDynamicHelper::writeDynamic(data, slot, mbs::io::MbsDynamic{});
        return;
    default: MbsDynamicHelper::writeDynamic(data, slot, mbs::io::MbsDynamic{}); return;
    }
}

void writeShapeSlot(mbs::io::MbsIO& data, int32_t slot, const Shape& shape, PolygonRecord polygon)
{
    // A circle keeps its centre and radius; any other kind is written from its points.
    if (shape.kind == Shape::Kind::Circle) {
        auto circle = std::make_shared<views::shape::MbsCircle>(data);
        circle->allocateNew();
        writePoint(circle->getPosition(), shape.position);
        circle->setRadius(shape.radius);
        MbsDynamicHelper::writeDynamic(data, slot, circle);
        return;
    }
    // Held as the base type so that both polygon forms share the point writing below; a region
    // only adds its size.
    std::shared_ptr<views::shape::MbsPolygon> record;
    if (polygon == PolygonRecord::PolyRegion) {
        auto region = std::make_shared<views::shape::MbsPolyRegion>(data);
        region->allocateNew();
        // The size reaches from the shape's origin to its furthest point, not from its smallest:
        // points (10, 5) and (40, 25) give 40 by 25. Starting at 0 keeps it from going negative.
        double width = 0, height = 0;
        for (const Point& p : shape.points) {
            width = std::max(width, p.x);
            height = std::max(height, p.y);
        }
        region->setWidth(wholePixels(width));
        region->setHeight(wholePixels(height));
        record = region;
    } else {
        record = std::make_shared<views::shape::MbsPolygon>(data);
        record->allocateNew();
    }
    writePoints(record->createPoints(lengthOf(shape.points.size())), shape.points);
    MbsDynamicHelper::writeDynamic(data, slot, record);
}

void writeSnippets(mbs::io::MbsListOf<views::snippet::MbsSnippet>& list, const std::vector<Snippet>& snippets)
{
    // The caller creates the list with snippets.size() elements. The view is re-pointed at each
    // step, so a snippet's properties are finished before the next one is fetched.
    for (const Snippet& s : snippets) {
        auto& snippet = list.getNextObject();
        snippet.setEnabled(s.enabled);
        snippet.setId(s.id);
        auto& properties = snippet.createProperties(lengthOf(s.properties.size()));
        for (const Property& p : s.properties) {
            auto& property = properties.getNextObject();
            property.setId(p.id);
            property.setType(p.type);
            // The value goes into the same store the list lives in; its slot address is worked out
            // before any nested value is allocated.
            writeValueSlot(list.getMbs(), slotOf(property, views::snippet::MbsAttribute::value), p.value);
        }
    }
}

void writePoint(views::shape::MbsPoint& view, const Point& point)
{
    view.setX(point.x);
    view.setY(point.y);
}

void writePoints(mbs::io::MbsListOf<views::shape::MbsPoint>& list, const std::vector<Point>& points)
{
    for (const Point& p : points) writePoint(list.getNextObject(), p);
}

void writeInts(mbs::io::MbsIntList& list, const std::vector<int32_t>& values)
{
    for (int32_t v : values) list.writeInt(v);
}

} // namespace tools::builder
