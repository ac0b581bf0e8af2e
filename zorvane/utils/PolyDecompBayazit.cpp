#include "zorvane/utils/PolyDecompBayazit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace zorvane::utils {

namespace {

constexpr double SMALLEST_NORMAL = 2.2250738585072014e-308;
constexpr double LARGEST = 1.7976931348623157e308;

// Outlines that are not simple polygons can make the recursion go on without end; these
// bound the work per outline. Real region outlines need a handful of splits.
constexpr int MAX_SPLITS = 10000;
constexpr int MAX_DEPTH = 200;

} // namespace

PolyDecompBayazit::PolyDecompBayazit(std::vector<PolyPoint> outline) : points(std::move(outline))
{
    combineClosePoints();
    combineColinearPoints();
    makeCCW();
}

double PolyDecompBayazit::area(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool PolyDecompBayazit::left(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c) { return area(a, b, c) > 0; }
bool PolyDecompBayazit::leftOn(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c) { return area(a, b, c) >= 0; }
bool PolyDecompBayazit::right(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c) { return area(a, b, c) < 0; }
bool PolyDecompBayazit::rightOn(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c) { return area(a, b, c) <= 0; }

double PolyDecompBayazit::sqdist(const PolyPoint& a, const PolyPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

std::optional<PolyPoint> PolyDecompBayazit::getIntersection(const PolyPoint& p1, const PolyPoint& p2,
                                                            const PolyPoint& q1, const PolyPoint& q2)
{
    const double a1 = p2.y - p1.y;
    const double b1 = p1.x - p2.x;
    const double c1 = a1 * p1.x + b1 * p1.y;
    const double a2 = q2.y - q1.y;
    const double b2 = q1.x - q2.x;
    const double c2 = a2 * q1.x + b2 * q1.y;
    const double det = a1 * b2 - a2 * b1;
    if (!(std::fabs(det) > SMALLEST_NORMAL)) return std::nullopt;
    return PolyPoint{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

const PolyPoint& PolyDecompBayazit::at(int i) const
{
    assert(!points.empty());
    const int n = static_cast<int>(points.size());
    return points[static_cast<std::size_t>(((i % n) + n) % n)];
}

bool PolyDecompBayazit::isReflex(int i) const { return right(at(i - 1), at(i), at(i + 1)); }

// Of two coinciding neighbours the later one stays; a repeated closing vertex goes.
void PolyDecompBayazit::combineClosePoints()
{
    const std::size_t n = points.size();
    std::vector<PolyPoint> kept;
    for (std::size_t i = 1; i <= n; ++i) {
        if (sqdist(points[i - 1], points[i % n]) > SMALLEST_NORMAL) kept.push_back(points[i - 1]);
    }
    points = std::move(kept);
}

// Tested against the outline as it was before this step: of a run of vertices on one line
// only the two ends stay.
void PolyDecompBayazit::combineColinearPoints()
{
    const std::size_t n = points.size();
    std::vector<PolyPoint> kept;
    for (std::size_t i = 1; i <= n; ++i) {
        const PolyPoint& a = points[(i + n - 2) % n];
        const PolyPoint& b = points[(i + n - 1) % n];
        const PolyPoint& c = points[i % n];
        if (getIntersection(a, b, b, c)) kept.push_back(b);
    }
    points = std::move(kept);
}

void PolyDecompBayazit::makeCCW()
{
    // An outline the clean-up emptied has no lowest vertex.
    if (points.size() < 2) return;
    int lowest = 0;
    for (int i = 1; i < static_cast<int>(points.size()); ++i) {
        const PolyPoint& p = points[static_cast<std::size_t>(i)];
        const PolyPoint& best = points[static_cast<std::size_t>(lowest)];
        if (p.y < best.y || (p.y == best.y && p.x > best.x)) lowest = i;
    }
    if (!left(at(lowest - 1), at(lowest), at(lowest + 1))) std::reverse(points.begin(), points.end());
}

PolyDecompBayazit PolyDecompBayazit::polyFromRange(int lower, int upper) const
{
    const int n = static_cast<int>(points.size());
    std::vector<PolyPoint> range;
    if (lower < upper) {
        for (int i = lower; i <= upper; ++i) range.push_back(at(i));
    } else {
        for (int i = lower; i < n; ++i) range.push_back(at(i));
        for (int i = 0; i <= upper; ++i) range.push_back(at(i));
    }
    return PolyDecompBayazit(std::move(range));
}

void PolyDecompBayazit::decompose(const Callback& callback) const
{
    Budget budget{MAX_SPLITS};
    decompose(callback, budget, 0);
}

void PolyDecompBayazit::decompose(const Callback& callback, Budget& budget, int depth) const
{
    const int n = static_cast<int>(points.size());
    if (n < 3) return;
    for (int i = 0; i < n; ++i) {
        if (isReflex(i)) {
            split(i, callback, budget, depth);
            return;
        }
    }
    callback(*this);
}

void PolyDecompBayazit::split(int i, const Callback& callback, Budget& budget, int depth) const
{
    if (--budget.splits < 0 || depth >= MAX_DEPTH) return;
    const int n = static_cast<int>(points.size());
    double lowerDistance = LARGEST, upperDistance = LARGEST;
    int lowerIndex = 0, upperIndex = 0;
    std::optional<PolyPoint> lowerHit, upperHit;
    for (int j = 0; j < n; ++j) {
        // The extension of the edge at(i - 1) -> at(i) beyond the reflex vertex.
        if (left(at(i - 1), at(i), at(j)) && rightOn(at(i - 1), at(i), at(j - 1))) {
            const auto p = getIntersection(at(i - 1), at(i), at(j), at(j - 1));
            if (p && right(at(i + 1), at(i), *p)) {
                const double d = sqdist(at(i), *p);
                if (d < lowerDistance) {
                    lowerDistance = d;
                    lowerHit = p;
                    lowerIndex = j;
                }
            }
        }
        // The extension of the edge at(i + 1) -> at(i).
        if (left(at(i + 1), at(i), at(j + 1)) && rightOn(at(i + 1), at(i), at(j))) {
            const auto p = getIntersection(at(i + 1), at(i), at(j), at(j + 1));
            if (p && left(at(i - 1), at(i), *p)) {
                const double d = sqdist(at(i), *p);
                if (d < upperDistance) {
                    upperDistance = d;
                    upperHit = p;
                    upperIndex = j;
                }
            }
        }
    }
    // Only an outline whose edges cross misses a hit; it is outside what can be split.
    if (!lowerHit || !upperHit) return;

    std::optional<PolyDecompBayazit> first, second;
    if (lowerIndex == (upperIndex + 1) % n) {
        const PolyPoint steiner{(lowerHit->x + upperHit->x) * 0.5, (lowerHit->y + upperHit->y) * 0.5};
        // Appended after the pieces' clean-up, never itself cleaned; the end is right in
        // either orientation because it lies between the two ends of the piece's run.
        first = polyFromRange(i, upperIndex);
        first->points.push_back(steiner);
        second = polyFromRange(lowerIndex, i);
        second->points.push_back(steiner);
    } else {
        if (lowerIndex > upperIndex) upperIndex += n;
        double nearestDistance = LARGEST;
        int nearest = 0;
        for (int j = lowerIndex; j <= upperIndex; ++j) {
            if (leftOn(at(i - 1), at(i), at(j)) && rightOn(at(i + 1), at(i), at(j))) {
                const double d = sqdist(at(i), at(j));
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = j % n;
                }
            }
        }
        first = polyFromRange(i, nearest);
        second = polyFromRange(nearest, i);
    }
    // A piece larger than the split polygon means no progress (a crossing outline); the
    // budget and the depth limit stop the subtler cases.
    const std::size_t size = points.size();
    if (first->points.size() > size || second->points.size() > size) return;
    if (first->points.size() < second->points.size()) {
        first->decompose(callback, budget, depth + 1);
        second->decompose(callback, budget, depth + 1);
    } else {
        second->decompose(callback, budget, depth + 1);
        first->decompose(callback, budget, depth + 1);
    }
}

} // namespace zorvane::utils
