/*
 * Converts outlines and circles from pixels into Box2D shapes in metres. createPolygon is the
 * branching point: region polygons are shifted to their box centre, put into the expected winding
 * and then checked and filled by polygonOf, while wireframes become a closed edge chain. The
 * winding must be settled before polygonOf runs, because the normals follow from the direction of
 * the edges.
 */
#include "zorvane/io/ShapeReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"

namespace zorvane::io {


namespace {

constexpr float FAR_OFF = 10000000.0f;

float metres(double pixels) { return static_cast<float>(Engine::toPhysicalUnits(pixels)); }

std::string verticesText(const std::vector<b2Vec2>& vertices)
{
    std::ostringstream text;
    text << "[";
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (i) text << ",";
        text << "(x=" << vertices[i].x << ", y=" << vertices[i].y << ")";
    }
    text << "]";
    return text.str();
}

EdgeChain chainOf(const std::vector<b2Vec2>& v)
{
    // Needs at least one vertex because of the modulo; createPolygon guarantees two.
    EdgeChain chain;
    chain.width = ShapeReader::getWidth(v);
    chain.height = ShapeReader::getHeight(v);
    const size_t n = v.size();
    // n + 1 edges: the chain closes on itself and its first edge comes twice.
    for (size_t i = 0; i <= n; ++i) {
        b2EdgeShape edge;
        // The outer two arguments are the ghost vertices. With n = 4, i = 0 gives ghost v3, edge
        // v0 to v1, ghost v2, and i = 4 wraps round to the same edge.
        edge.SetOneSided(v[(i + n - 1) % n], v[i % n], v[(i + 1) % n], v[(i + 2) % n]);
        chain.edges.push_back(edge);
    }
    return chain;
}

} // namespace

ShapePoint ShapeReader::readPoint(const mbs::shape::MbsPoint& point) { return {point.getX(), point.getY()}; }

std::vector<ShapePoint> ShapeReader::readPoints(::mbs::io::MbsListOf<mbs::shape::MbsPoint>& points)
{
    std::vector<ShapePoint> result;
    // A negative length would become a huge size_t in the cast and make reserve throw.
    result.reserve(static_cast<size_t>(std::max(0, points.length())));
    for (int32_t i = 0; i < points.length(); ++i) result.push_back(readPoint(points.getNextObject()));
    return result;
}

b2CircleShape ShapeReader::createCircle(double radius, double x, double y, double frameWidth, double frameHeight)
{
    b2CircleShape circle;
    circle.m_radius = metres(radius);
    // Moves the corner to the circle's centre and measures it from the middle of the frame. Radius
    // 8 at x = 12 in a frame 40 wide gives 12 - (40 - 16) / 2 = 0, a centred circle.
    circle.m_p.Set(metres(x - (frameWidth - 2 * radius) / 2), metres(y - (frameHeight - 2 * radius) / 2));
    return circle;
}

ShapeResult ShapeReader::createPolygon(const std::string& type, const std::vector<ShapePoint>& points, int width, int height)
{
    if (type == "MbsPolygon" || type == "MbsPolyRegion") {
        // Half the box is truncated to whole pixels: width 33 shifts by -16, so x = 0 and x = 33
        // land at -16 and 17.
        const double dx = std::trunc(-width * 0.5);
        const double dy = std::trunc(-height * 0.5);
        std::vector<b2Vec2> vertices;
        for (const ShapePoint& p : points) vertices.emplace_back(metres(p.x + dx), metres(p.y + dy));
        EnsureCorrectVertexDirection(vertices);
        if (auto polygon = polygonOf(vertices)) return *polygon;
        return {};
    }
    if (type == "MbsWireframe") {
        if (points.size() < 2) {
            lang::trace("Error: a terrain outline needs at least 2 points, it has " + std::to_string(points.size()) + ".");
            return {};
        }
        std::vector<b2Vec2> vertices;
        // These points are neither shifted nor rewound. Their order matters, since it decides
        // which side of the one-sided edges collides.
        for (const ShapePoint& p : points) vertices.emplace_back(metres(p.x), metres(p.y));
        return chainOf(vertices);
    }
    return {};
}

std::optional<b2PolygonShape> ShapeReader::polygonOf(const std::vector<b2Vec2>& vertices)
{
    // The shape's fields are filled directly because b2PolygonShape::Set may reorder or drop
    // vertices. The normals point outward only if the vertices run in the direction
    // CheckVertexDirection accepts.
    const size_t n = vertices.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) {
        lang::trace("Error: a collision polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, it has " +
                    std::to_string(n) + ".");
        return std::nullopt;
    }
    double twiceArea = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % n];
        // Every point takes its turn as a, so this covers them all. NaN must be caught here, as it
        // would pass the area comparison below.
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            lang::trace("Error: a collision polygon has a point that is not a number.");
            return std::nullopt;
        }
        // Sums the shoelace terms, whose sign depends on the winding: the unit square gives 2 or
        // -2, hence the absolute value below.
        twiceArea += double(a.x) * b.y - double(a.y) * b.x;
    }
    // The library computes a centroid from the area and asserts on an empty one.
    if (std::abs(twiceArea) <= 2.0 * b2_epsilon) {
        lang::trace("Error: a collision polygon encloses no area.");
        return std::nullopt;
    }
    b2PolygonShape polygon;
    polygon.m_count = static_cast<int32>(n);
    for (size_t i = 0; i < n; ++i) polygon.m_vertices[i] = vertices[i];
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 edge = vertices[(i + 1) % n] - vertices[i];
        // An edge of no length has no direction to take a normal from.
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon) {
            lang::trace("Error: a collision polygon has two equal points in a row.");
            return std::nullopt;
        }
        // Turns the edge a quarter to its right: (1, 0) gives (0, -1).
        b2Vec2 normal = b2Cross(edge, 1.0f);
        normal.Normalize();
        polygon.m_normals[i] = normal;
    }
    b2Vec2 centroid(0.0f, 0.0f);
    for (size_t i = 0; i < n; ++i) centroid += vertices[i];
    // This is the mean of the vertices, not the area-weighted centroid; the two agree for
    // triangles and parallelograms but not in general.
    polygon.m_centroid = (1.0f / float(n)) * centroid;
    return polygon;
}

bool ShapeReader::CheckVertexDirection(const std::vector<b2Vec2>& v)
{
    if (v.size() < 3) return true;
    // The first corner that really turns decides, which is enough for a convex outline. For (0,0),
    // (1,0), (2,0), (2,1) the first corner gives 0 and is passed over, the second gives 1.
    // Outlines without a turn count as correct.
    for (size_t i = 0; i + 2 < v.size(); ++i) {
        b2Vec2 p = v[i + 1] - v[i];
        b2Vec2 q = v[i + 2] - v[i + 1];
        float w = p.x * q.y - p.y * q.x;
        if (w != 0.0f) return w >= 0.0f;
    }
    return true;
}

bool ShapeReader::EnsureCorrectVertexDirection(std::vector<b2Vec2>& vertices)
{
    if (CheckVertexDirection(vertices)) return true;
    lang::trace("HAD TO REVERSE VERTICES: " + verticesText(vertices));
    ReverseVertices(vertices);
    return false;
}

void ShapeReader::ReverseVertices(std::vector<b2Vec2>& vertices)
{
    const size_t n = vertices.size();
    // Stops at the middle without computing n - 1 on an empty vector: five vertices need two swaps
    // and the third stays.
    for (size_t j = 0; j + 1 + j < n; ++j) std::swap(vertices[j], vertices[n - 1 - j]);
}

namespace {
// The running maximum starts at 0 and the minimum at FAR_OFF, so an outline wholly below 0 is
// measured from 0.
float extent(const std::vector<b2Vec2>& vertices, float b2Vec2::*axis)
{
    if (vertices.empty()) return -FAR_OFF;
    // For values from -5 to -2 the result is 0 - (-5) = 5, not 3.
    float low = FAR_OFF, high = 0.0f;
    for (const b2Vec2& v : vertices) {
        low = std::min(low, v.*axis);
        high = std::max(high, v.*axis);
    }
    return high - low;
}
} // namespace

float ShapeReader::getWidth(const std::vector<b2Vec2>& vertices) { return extent(vertices, &b2Vec2::x); }

float ShapeReader::getHeight(const std::vector<b2Vec2>& vertices) { return extent(vertices, &b2Vec2::y); }

} // namespace zorvane::io
