/*
 * Measures how much of a box a list of triangles covers, by geometry alone. Each triangle is cut
 * by the box's four sides in turn, and the area of the polygon left over is added to the sum.
 * Triangles that overlap are counted once each, so the total can exceed the area of the box.
 */
#include "platform/render/gles2/DrawStatistics.h"

#include <cmath>

namespace platform::render::gles2 {

namespace {

struct Corner {
    double x;
    double y;
};

// Keeps the part of the convex polygon `in` (n corners) where side(corner) >= 0; returns the
// corner count of `out`. A triangle cut by four lines has at most seven corners.
template <class Side>
int cut(const Corner* in, int n, Corner* out, Side side)
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        double sa = side(a), sb = side(b);
        if (sa >= 0.0)
            out[count++] = a;
        if ((sa >= 0.0) != (sb >= 0.0)) {
            // The signs differ here, so the divisor is never zero. Distances of 2 and -6 give t =
            // 0.25, a quarter of the way from a to b.
            double t = sa / (sa - sb);
            out[count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return count;
}

double triangleAreaWithin(const Corner (&triangle)[3], const geom::Rectangle& box)
{
    // The two buffers take turns as input and output, since cut() cannot work in place; after four
    // cuts the result is in b.
    Corner a[8], b[8];
    int n = cut(triangle, 3, a, [&](const Corner& c) { return c.x - box.left(); });
    n = cut(a, n, b, [&](const Corner& c) { return box.right() - c.x; });
    n = cut(b, n, a, [&](const Corner& c) { return c.y - box.top(); });
    n = cut(a, n, b, [&](const Corner& c) { return box.bottom() - c.y; });
    double twice = 0.0;
    // The shoelace sum is signed by the winding, which abs() removes. With no corners left the
    // loop does not run, so `% n` never divides by zero.
    for (int i = 0; i < n; ++i)
        twice += b[i].x * b[(i + 1) % n].y - b[(i + 1) % n].x * b[i].y;
    return std::abs(twice) / 2.0;
}

} // namespace

double coveredArea(const float* vertices, size_t vertexCount, size_t stride, const geom::Rectangle& box)
{
    double area = 0.0;
    // An incomplete triangle at the end is ignored: 7 vertices give two triangles.
    for (size_t first = 0; first + 3 <= vertexCount; first += 3) {
        Corner triangle[3];
        for (size_t i = 0; i < 3; ++i) {
            const float* v = vertices + (first + i) * stride;
            triangle[i] = {v[0], v[1]};
        }
        area += triangleAreaWithin(triangle, box);
    }
    return area;
}

} // namespace platform::render::gles2
