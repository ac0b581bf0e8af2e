#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace zorvane::utils {

struct PolyPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PolyPoint&) const = default;
};

// Splits a simple polygon into convex pieces (Bayazit's method): cut at the first reflex
// vertex, to a vertex it can see or to a new point in the middle of the far edge, until
// every piece is convex. The physics library takes only convex polygons. Construction
// cleans the outline (coinciding and collinear vertices dropped) and orients it so that
// convex vertices turn left (area > 0), which is clockwise on a y-down screen.
class PolyDecompBayazit {
public:
    using Callback = std::function<void(const PolyDecompBayazit& piece)>;

    explicit PolyDecompBayazit(std::vector<PolyPoint> points);

    // Calls back once per convex piece; an outline left with fewer than 3 vertices gives
    // none. An outline that is not a simple polygon ends without (all of) its pieces.
    void decompose(const Callback& callback) const;

    PolyDecompBayazit polyFromRange(int lower, int upper) const;
    void combineClosePoints();
    void combineColinearPoints();
    void makeCCW();
    const PolyPoint& at(int i) const;
    bool isReflex(int i) const;

    static double area(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c);
    static bool left(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c);
    static bool leftOn(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c);
    static bool right(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c);
    static bool rightOn(const PolyPoint& a, const PolyPoint& b, const PolyPoint& c);
    static double sqdist(const PolyPoint& a, const PolyPoint& b);
    // The crossing of the lines through p1, p2 and q1, q2; nothing for parallel lines.
    static std::optional<PolyPoint> getIntersection(const PolyPoint& p1, const PolyPoint& p2, const PolyPoint& q1,
                                                    const PolyPoint& q2);

    std::vector<PolyPoint> points;

private:
    struct Budget {
        int splits;
    };
    void decompose(const Callback& callback, Budget& budget, int depth) const;
    void split(int i, const Callback& callback, Budget& budget, int depth) const;
};

} // namespace zorvane::utils
