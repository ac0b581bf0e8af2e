#pragma once
#include <cstdint>
#include <vector>

#include "mbs/io/MbsIO.h"
#include "mbs/io/MbsListBase.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/io/mbs/snippet/MbsSnippet.h"

// Pieces that more than one data file writes: attribute values, shapes, behaviour placements.
namespace tools::builder {

// Writes a value into the 8-byte dynamic slot at `slot`. A list becomes a list of dynamic
// values, a map a list of MbsMapElement records; both nest. Functions and objects have no
// stored form and are written as null.
void writeValueSlot(mbs::io::MbsIO& data, int32_t slot, const Value& value);
// Writes the shape into the dynamic slot: an MbsCircle, or `polygon` (MbsPolygon, or the
// MbsPolyRegion that regions use, with its bounding width and height).
enum class PolygonRecord { Polygon, PolyRegion };
void writeShapeSlot(mbs::io::MbsIO& data, int32_t slot, const Shape& shape, PolygonRecord polygon);
void writeSnippets(mbs::io::MbsListOf<zorvane::io::mbs::snippet::MbsSnippet>& list, const std::vector<Snippet>& snippets);
void writeInts(mbs::io::MbsIntList& list, const std::vector<int32_t>& values);

} // namespace tools::builder
