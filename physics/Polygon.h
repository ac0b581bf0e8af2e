#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <span>

namespace physics {

// The convex hull of 3 to b2_maxPolygonVertices points (metres, each coordinate within
// +-100000), or nothing when the points are too few or too many, out of range, or too close
// together or too nearly on one line to enclose an area: the library asserts on each of these.
// Hull vertices where the outline turns by less than about 0.06 degrees are dropped.
std::optional<b2PolygonShape> makePolygon(std::span<const b2Vec2> points);

} // namespace physics
