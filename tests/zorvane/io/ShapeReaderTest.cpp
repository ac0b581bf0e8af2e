/*
 * Checks how shapes drawn in pixels become Box2D shapes at 10 pixels to the metre. Points come in
 * measured from a corner of the frame and come out measured from its middle, so a frame size goes
 * along with them where it matters. The polygon call answers with a variant: a polygon, a chain of
 * edges for wireframes, or std::monostate when there is nothing to build. A TraceCapture that is
 * alive during a call collects the messages about reversed or refused points.
 */
#include <gtest/gtest.h>

#include "zorvane/io/ShapeReader.h"
#include "zorvane/lang/Trace.h"

namespace shape_reader_test {

namespace {

using zorvane::io::EdgeChain;
using zorvane::io::ShapePoint;
using zorvane::io::ShapeReader;
using zorvane::lang::TraceCapture;

// The count is asserted first because the loop indexes the polygon by the expected size. A failed
// assert leaves only this helper; the calling test goes on.
void expectVertices(const b2PolygonShape& polygon, const std::vector<b2Vec2>& expected)
{
    ASSERT_EQ(polygon.m_count, static_cast<int32>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(polygon.m_vertices[i].x, expected[i].x, 1e-5);
        EXPECT_NEAR(polygon.m_vertices[i].y, expected[i].y, 1e-5);
    }
}

TEST(ShapeReader, CirclesAreCentredOnTheFrame)
{
    // The centre is the corner plus the radius minus half the frame, over 10: (0 + 8 - 16) / 10 =
    // -0.8.
    b2CircleShape circle = ShapeReader::createCircle(8, 0, 0, 32, 32);
    EXPECT_FLOAT_EQ(circle.m_radius, 0.8f);
    EXPECT_FLOAT_EQ(circle.m_p.x, -0.8f);
    EXPECT_FLOAT_EQ(circle.m_p.y, -0.8f);
}

TEST(ShapeReader, SquaresKeepTheirOrderOrAreReversedWithATrace)
{
    TraceCapture trace;
    auto right = ShapeReader::createPolygon("MbsPolygon", {{0, 0}, {32, 0}, {32, 32}, {0, 32}}, 32, 32);
    ASSERT_TRUE(std::holds_alternative<b2PolygonShape>(right));
    expectVertices(std::get<b2PolygonShape>(right), {{-1.6f, -1.6f}, {1.6f, -1.6f}, {1.6f, 1.6f}, {-1.6f, 1.6f}});
    EXPECT_TRUE(trace.lines().empty());

    // The same square wound the other way. Taken backwards it starts at (32, 0), so the first
    // vertex is ((32 - 16) / 10, (0 - 16) / 10) = (1.6, -1.6).
    auto reversed = ShapeReader::createPolygon("MbsPolyRegion", {{0, 0}, {0, 32}, {32, 32}, {32, 0}}, 32, 32);
    ASSERT_TRUE(std::holds_alternative<b2PolygonShape>(reversed));
    expectVertices(std::get<b2PolygonShape>(reversed), {{1.6f, -1.6f}, {1.6f, 1.6f}, {-1.6f, 1.6f}, {-1.6f, -1.6f}});
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0].rfind("HAD TO REVERSE VERTICES: ", 0), 0u);
}

TEST(ShapeReader, AnOddWidthShiftsByTheTruncatedHalf)
{
    // Half of 33 is cut to 16, so x = 0 lands at -1.6 and not at -1.65.
    auto shape = ShapeReader::createPolygon("MbsPolygon", {{0, 0}, {33, 0}, {33, 10}}, 33, 0);
    ASSERT_TRUE(std::holds_alternative<b2PolygonShape>(shape));
    EXPECT_FLOAT_EQ(std::get<b2PolygonShape>(shape).m_vertices[0].x, -1.6f);
}

TEST(ShapeReader, CollinearLeadingPointsLetTheNextTripleDecide)
{
    // The first three points have a cross product of 0. The next triple gives +1 for (2, 1), so
    // true, and -1 for (2, -1), so false; a line that never turns counts as true.
    std::vector<b2Vec2> turnsRight{{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    std::vector<b2Vec2> turnsLeft{{0, 0}, {1, 0}, {2, 0}, {2, -1}};
    std::vector<b2Vec2> line{{0, 0}, {1, 1}, {2, 2}};
    EXPECT_TRUE(ShapeReader::CheckVertexDirection(turnsRight));
    EXPECT_FALSE(ShapeReader::CheckVertexDirection(turnsLeft));
    EXPECT_TRUE(ShapeReader::CheckVertexDirection(line));
}

TEST(ShapeReader, PolygonsTheLibraryWouldRefuseAreTracedAndGiveNothing)
{
    struct Case {
        const char* what;
        std::vector<ShapePoint> points;
        const char* message;
    };
    std::vector<ShapePoint> nine;
    for (int i = 0; i < 9; ++i) nine.push_back({std::cos(i * 0.7) * 50, std::sin(i * 0.7) * 50});
    const Case cases[] = {
        {"two points", {{0, 0}, {10, 0}}, "needs 3 to 8 points, it has 2"},
        {"nine points", nine, "needs 3 to 8 points, it has 9"},
        {"no area", {{0, 0}, {10, 10}, {20, 20}}, "encloses no area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        auto shape = ShapeReader::createPolygon("MbsPolygon", c.points, 32, 32);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(shape));
        EXPECT_TRUE(trace.contains(c.message));
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ShapeReader::createPolygon("MbsCircle", {{0, 0}}, 1, 1)));
}

TEST(ShapeReader, WireframesCloseTheirChainWithTheFirstEdgeTwice)
{
    auto shape = ShapeReader::createPolygon("MbsWireframe", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(std::holds_alternative<EdgeChain>(shape));
    const EdgeChain& chain = std::get<EdgeChain>(shape);
    // Four points give four edges, and a fifth repeats the first with its neighbour vertices. The
    // neighbour before the first edge is the last point: (0, 50) / 10 = (0, 5).
    ASSERT_EQ(chain.edges.size(), 5u);
    const b2EdgeShape& first = chain.edges[0];
    const b2EdgeShape& last = chain.edges[4];
    EXPECT_EQ(first.m_vertex1, last.m_vertex1);
    EXPECT_EQ(first.m_vertex2, last.m_vertex2);
    EXPECT_EQ(first.m_vertex0, last.m_vertex0);
    EXPECT_EQ(first.m_vertex3, last.m_vertex3);
    EXPECT_EQ(first.m_vertex0, b2Vec2(0, 5));
    EXPECT_FLOAT_EQ(chain.width, 10);
    EXPECT_FLOAT_EQ(chain.height, 5);

    auto pair = ShapeReader::createPolygon("MbsWireframe", {{0, 0}, {10, 0}});
    ASSERT_TRUE(std::holds_alternative<EdgeChain>(pair));
    EXPECT_EQ(std::get<EdgeChain>(pair).edges.size(), 3u);
    EXPECT_EQ(std::get<EdgeChain>(pair).edges[1].m_vertex1, b2Vec2(1, 0));

    // One point or none makes no edge, and each of the two calls leaves one trace line.
    TraceCapture trace;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ShapeReader::createPolygon("MbsWireframe", {{5, 5}})));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ShapeReader::createPolygon("MbsWireframe", {})));
    EXPECT_EQ(trace.lines().size(), 2u);
}

TEST(ShapeReader, BoundingWidthsAreMeasuredFromZeroAtTheMost)
{
    EXPECT_FLOAT_EQ(ShapeReader::getWidth({{10, 0}, {30, 0}}), 20);
    // The highest x counts as at least 0, so the width is 0 - (-30) = 30 although the points end
    // at -10. With no points, the next line gets 0 - 10000000.
    EXPECT_FLOAT_EQ(ShapeReader::getWidth({{-30, 0}, {-10, 0}}), 30);
    EXPECT_FLOAT_EQ(ShapeReader::getWidth({}), -10000000);
    EXPECT_FLOAT_EQ(ShapeReader::getHeight({{0, -5}, {0, 5}}), 10);
}

} // namespace

} // namespace shape_reader_test
