#pragma once
#include <box2d/box2d.h>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "mbs/io/MbsListBase.h"
#include "zorvane/io/mbs/shape/MbsPoint.h"

namespace zorvane::io {

// A point of the data, in pixels with y pointing down.
struct ShapePoint {
    double x = 0.0;
    double y = 0.0;
};

// A terrain outline as a closed chain of one-sided edges with ghost vertices (metres).
struct EdgeChain {
    std::vector<b2EdgeShape> edges;
    float width = 0.0f;  // bounding box, metres
    float height = 0.0f;
};

// What createPolygon makes: nothing, a convex polygon, or an edge chain.
using ShapeResult = std::variant<std::monostate, b2PolygonShape, EdgeChain>;

// Turns the data's shapes (pixels, relative to a frame or a region box) into physics shapes
// (metres at the engine's physics scale, centred on that box).
class ShapeReader {
public:
    static ShapePoint readPoint(const mbs::shape::MbsPoint& point);
    static std::vector<ShapePoint> readPoints(::mbs::io::MbsListOf<mbs::shape::MbsPoint>& points);
    // x, y: top-left corner of the circle's bounding square, in frame pixels.
    static b2CircleShape createCircle(double radius, double x, double y, double frameWidth, double frameHeight);
    // "MbsPolygon" and "MbsPolyRegion" give a polygon centred on width x height; "MbsWireframe"
    // an edge chain. Outlines the physics library cannot take are traced and give nothing.
    static ShapeResult createPolygon(const std::string& type, const std::vector<ShapePoint>& points, int width = 0,
                                     int height = 0);
    static bool CheckVertexDirection(const std::vector<b2Vec2>& vertices);
    // False when the vertices had to be reversed (in place, with a trace).
    static bool EnsureCorrectVertexDirection(std::vector<b2Vec2>& vertices);
    static void ReverseVertices(std::vector<b2Vec2>& vertices);
    static float getWidth(const std::vector<b2Vec2>& vertices);
    static float getHeight(const std::vector<b2Vec2>& vertices);
    // A polygon with exactly these vertices, in this order; nothing (with a trace) when the
    // library would refuse them: too few or too many, or enclosing no area.
    static std::optional<b2PolygonShape> polygonOf(const std::vector<b2Vec2>& vertices);
};

} // namespace zorvane::io
