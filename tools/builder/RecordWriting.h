#pragma once
#include <cstdint>
#include <vector>

#include "mbs/core/MbsObject.h"
#include "mbs/core/MbsType.h"
#include "mbs/io/MbsIO.h"
#include "mbs/io/MbsListBase.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/io/mbs/shape/MbsPoint.h"
#include "zorvane/io/mbs/snippet/MbsSnippet.h"

// Pieces that more than one data file writes: attribute values, shapes, behaviour placements.
namespace tools::builder {

// List lengths in the format are int32; descriptions never come near the limit.
inline int32_t lengthOf(std::size_t size) { return static_cast<int32_t>(size); }

// The address of a field of the record the view points at, for the writers that fill a slot.
inline int32_t slotOf(const mbs::core::MbsObject& view, const mbs::core::MbsField* field)
{
    return mbs::io::addressPlus(view.getAddress(), field->getAddress());
}

// Writes a value into the 8-byte dynamic slot at `slot`. A list becomes a list of dynamic
// values, a map a list of MbsMapElement records; both nest. A TypedList object becomes a list
// of its element type. Functions and other objects have no stored form and are written as null.
void writeValueSlot(mbs::io::MbsIO& data, int32_t slot, const Value& value);
// Writes the shape into the dynamic slot: an MbsCircle, or `polygon` (MbsPolygon, or the
// MbsPolyRegion that regions use, with its bounding width and height).
enum class PolygonRecord { Polygon, PolyRegion };
void writeShapeSlot(mbs::io::MbsIO& data, int32_t slot, const Shape& shape, PolygonRecord polygon);
void writeSnippets(mbs::io::MbsListOf<zorvane::io::mbs::snippet::MbsSnippet>& list, const std::vector<Snippet>& snippets);
void writePoint(zorvane::io::mbs::shape::MbsPoint& view, const Point& point);
void writePoints(mbs::io::MbsListOf<zorvane::io::mbs::shape::MbsPoint>& list, const std::vector<Point>& points);
void writeInts(mbs::io::MbsIntList& list, const std::vector<int32_t>& values);

} // namespace tools::builder
