/*
 * Checks the cutting of a polygon outline into convex pieces, which are handed one by one to a
 * callback. Before cutting, the outline loses repeated vertices and those on straight edges and is
 * turned to one orientation. Simple shapes are compared point by point, the complex one by
 * convexity and total area, and crossing outlines mainly by the fact that the cutting ends.
 */
#include "zorvane/utils/PolyDecompBayazit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zorvane::utils::PolyDecompBayazit;
using zorvane::utils::PolyPoint;

namespace {

using Outline = std::vector<PolyPoint>;

// The points are copied out, since the callback gets the piece only by reference.
std::vector<Outline> pieces(const Outline& outline)
{
    std::vector<Outline> out;
    PolyDecompBayazit(outline).decompose([&](const PolyDecompBayazit& piece) { out.push_back(piece.points); });
    return out;
}

bool isConvex(const Outline& piece)
{
    const PolyDecompBayazit p(piece);
    for (int i = 0; i < static_cast<int>(p.points.size()); ++i) {
        if (p.isReflex(i)) return false;
    }
    return true;
}

} // namespace

namespace zorvane::utils {
// GoogleTest finds this function in the namespace of PolyPoint and uses it to print points when a
// comparison fails.
void PrintTo(const PolyPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
} // namespace zorvane::utils

TEST(PolyDecompBayazit, CleansAndOrientsTheOutline)
{
    struct Case { const char* what; Outline outline; std::vector<Outline> expected; };
    const Outline square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The comparison is exact down to the starting vertex. Reversing the second outline as a whole
    // makes its last point, (10, 0), the first one.
    const Case cases[] = {
        {"a convex square is one piece", square, {square}},
        {"the other way round it is reversed", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{{10, 0}, {10, 10}, {0, 10}, {0, 0}}}},
        {"repeated and closing vertices go", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {square}},
        {"a vertex on a straight edge goes", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {square}},
        {"too few vertices give nothing", {{0, 0}, {1, 1}}, {}},
        {"all points on one line give nothing", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}},
        {"all points equal give nothing", {{4, 4}, {4, 4}, {4, 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pieces(c.outline), c.expected);
    }
}

TEST(PolyDecompBayazit, CutsAnLShapeToTheVertexItCanSee)
{
    const Outline l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    // The inner corner (10, 10) is joined to (0, 0), and both pieces contain the two ends of the
    // cut.
    const std::vector<Outline> expected = {{{0, 0}, {20, 0}, {20, 10}, {10, 10}}, {{10, 10}, {10, 20}, {0, 20}, {0, 0}}};
    EXPECT_EQ(pieces(l), expected);
}

TEST(PolyDecompBayazit, CutsANotchToANewPointOnTheFarEdge)
{
    const Outline notch = {{0, 0}, {30, 0}, {30, 10}, {16, 10}, {15, 5}, {14, 10}, {0, 10}};
    // The sides of the notch, carried on to y = 0, meet it at x = 14 and x = 16. No vertex lies
    // between them, so the cut goes to the midpoint (15, 0), which joins both pieces.
    const std::vector<Outline> expected = {{{30, 0}, {30, 10}, {16, 10}, {15, 5}, {15, 0}},
                                           {{15, 5}, {14, 10}, {0, 10}, {0, 0}, {15, 0}}};
    EXPECT_EQ(pieces(notch), expected);
}

TEST(PolyDecompBayazit, SplitsAComplexOutlineIntoConvexPiecesOnly)
{
    // A comb with four teeth.
    const Outline comb = {{0, 0}, {70, 0}, {70, 30}, {60, 30}, {60, 10}, {50, 10}, {50, 30}, {40, 30}, {40, 10},
                          {30, 10}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const std::vector<Outline> result = pieces(comb);
    // A lower bound only, so another valid way of cutting would pass too.
    EXPECT_GE(result.size(), 4u);
    double total = 0;
    for (const Outline& piece : result) {
        EXPECT_TRUE(isConvex(piece));
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const PolyPoint& a = piece[i];
            const PolyPoint& b = piece[(i + 1) % piece.size()];
            // The sum is twice the signed area; pieces of opposite orientation would cancel out
            // instead of adding up.
            total += a.x * b.y - b.x * a.y;
        }
    }
    // The base is 70 * 10 and the four teeth are 10 * 20 each, 1500 in all. Area lost or covered
    // twice would change the sum.
    EXPECT_NEAR(std::fabs(total) / 2, 70 * 10 + 4 * 10 * 20, 1e-9);
}

TEST(PolyDecompBayazit, EndsOnOutlinesWhoseEdgesCross)
{
    const Outline outlines[] = {
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},
        {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, -5}, {5, 15}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {20, 5}, {-5, 3}, {15, 12}},
        {{0, 0}, {NAN, 0}, {10, 10}, {0, 10}},
    };
    // Reaching the end of this loop is the main check, the last outline with its NaN included. An
    // outline may give no pieces, but a piece needs three points.
    for (const Outline& outline : outlines) {
        for (const Outline& piece : pieces(outline)) EXPECT_GE(piece.size(), 3u);
    }
}

TEST(PolyDecompBayazit, SplitsAtAVertexThatIsOnlyJustReflex)
{
    // The dent is 1e-12 deep, so the vertex has to be cut at and not dropped as one on a straight
    // edge.
    const Outline almost = {{0, 0}, {10, 0}, {10, 10}, {5, 10 - 1e-12}, {0, 10}};
    EXPECT_EQ(pieces(almost).size(), 2u);
}
