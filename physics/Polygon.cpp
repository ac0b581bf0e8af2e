#include "physics/Polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace physics {

namespace {

constexpr float MAX_COORDINATE = 100000.0f; // metres

float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Monotone chain; drops collinear points, as the library's hull does.
std::vector<b2Vec2> hullOf(std::vector<b2Vec2> points) {
    std::sort(points.begin(), points.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// Drops vertices where the outline barely turns: the library's hull test is exact, and float
// rounding at such a vertex can make it walk the outline inconsistently.
void dropFlatVertices(std::vector<b2Vec2>& hull) {
    bool dropped = true;
    while (dropped && hull.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < hull.size(); ++i) {
            const b2Vec2 in = hull[i] - hull[(i + hull.size() - 1) % hull.size()];
            const b2Vec2 out = hull[(i + 1) % hull.size()] - hull[i];
            if (b2Cross(in, out) <= 1e-3f * in.Length() * out.Length()) {
                hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                break;
            }
        }
    }
}

float areaOf(const std::vector<b2Vec2>& hull) {
    float twice = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i) twice += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    return 0.5f * twice;
}

} // namespace

std::optional<b2PolygonShape> makePolygon(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return std::nullopt;
    std::vector<b2Vec2> welded;
    for (const b2Vec2& point : points) {
        // Far beyond any scene; keeps every product the hull needs well inside float range.
        if (!(std::abs(point.x) <= MAX_COORDINATE) || !(std::abs(point.y) <= MAX_COORDINATE)) return std::nullopt;
        // Wider than the library's own weld distance, so it never finds fewer points than we do.
        const bool duplicate = std::any_of(welded.begin(), welded.end(), [&](b2Vec2 kept) {
            return b2DistanceSquared(kept, point) < b2_linearSlop * b2_linearSlop;
        });
        if (!duplicate) welded.push_back(point);
    }
    if (welded.size() < 3) return std::nullopt;
    std::vector<b2Vec2> hull = hullOf(std::move(welded));
    dropFlatVertices(hull);
    // The library asserts on an area at or below float epsilon; keep well clear of it.
    if (hull.size() < 3 || areaOf(hull) <= 1000.0f * b2_epsilon) return std::nullopt;
    b2PolygonShape shape;
    shape.Set(hull.data(), static_cast<int32>(hull.size()));
    return shape;
}

} // namespace physics
