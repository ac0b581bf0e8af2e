#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <span>

namespace physics {

// A convex polygon around 3 to b2_maxPolygonVertices finite points (metres), or nothing when
// the points are too few or too many, not finite, or too close together or too nearly on one
// line to enclose an area: the library asserts on each of these.
std::optional<b2PolygonShape> makePolygon(std::span<const b2Vec2> points);

} // namespace physics
