/*
 * Reshapes a crate's body through scaling and script-made shapes, then reads the result straight
 * from Box2D. Scaling works on the vertices or radius of the fixtures already there, relative to
 * the scale the body has at that moment. Shape sizes are given in pixels and stored at 10 pixels
 * per Box2D unit.
 */
#include "support/ActorGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace actor_body_shapes_test {

namespace {

using zorvane::Engine;
using zorvane::models::Actor;
using zorvane::models::ActorPtr;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

// The cast is unchecked, so the fixture must hold a polygon. The vertices are copied out, which
// keeps a snapshot valid after the body is scaled in place.
std::vector<b2Vec2> verticesOf(const b2Fixture* fixture)
{
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    return {polygon->m_vertices, polygon->m_vertices + polygon->m_count};
}

class ActorBodyShapes : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    ActorPtr crate = ag::make(game, ag::CRATE, 100, 100);
};

TEST_F(ActorBodyShapes, MirroringOneAxisReversesTheWindingAndBothAxesKeepIt)
{
    b2Fixture* fixture = crate->body->GetFixtureList();
    const std::vector<b2Vec2> start = verticesOf(fixture);
    // Mirroring happens about the body's local centre, so a vertex at x moves to 2 * c.x - x.
    const b2Vec2 c = crate->body->GetLocalCenter();
    crate->scaleBody(-1, 1);
    std::vector<b2Vec2> mirrored = verticesOf(fixture);
    ASSERT_EQ(mirrored.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        // Box2D needs its polygons wound counter-clockwise. Flipping one axis turns the winding
        // round, so the vertices are stored in reverse: the new first one comes from the old last
        // one.
        const b2Vec2& v = start[start.size() - 1 - i];
        EXPECT_FLOAT_EQ(mirrored[i].x, 2 * c.x - v.x);
        EXPECT_FLOAT_EQ(mirrored[i].y, v.y);
    }
    // Going from (-1, 1) to (-1, -1) flips one axis and reverses the order again. Going on to (1,
    // 1) flips both, which keeps the order, so the vertices line up index by index with the start.
    crate->scaleBody(-1, -1);
    crate->scaleBody(1, 1);
    const std::vector<b2Vec2> back = verticesOf(fixture);
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(back[i].x, start[i].x, 1e-6);
        EXPECT_NEAR(back[i].y, start[i].y, 1e-6);
    }
}

TEST_F(ActorBodyShapes, ScalingKeepsProportionsLeavesTheMassAndFollowsTheSize)
{
    const float mass = crate->body->GetMass();
    crate->scaleBody(2, 3);
    b2AABB box;
    crate->body->GetFixtureList()->GetShape()->ComputeAABB(&box, crate->body->GetTransform(), 0);
    // The 0.02 is the polygon skin, 0.01 on each side. The 32 pixel crate becomes 32 * 2 = 64 wide
    // and 32 * 3 = 96 high.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x - 0.02) * 10, 64, 1e-3);
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y - 0.02) * 10, 96, 1e-3);
    EXPECT_EQ(crate->body->GetMass(), mass);
    EXPECT_EQ(crate->bodyScale, (platform::geom::Point{2, 3}));
    EXPECT_FLOAT_EQ(physics::extrasOf(crate->body)->size.x, 6.4f);
    EXPECT_FLOAT_EQ(physics::extrasOf(crate->body)->size.y, 9.6f);

    crate->addCircularShape(0, 0, 10);
    b2Fixture* circle = crate->getLastCreatedFixture();
    ASSERT_EQ(circle->GetShape()->GetType(), b2Shape::e_circle);
    // The circle was added at scale (2, 3) with 10 pixels, or 1 unit. The step to (4, 6) is a
    // factor of 2 from there, hence a radius of 2 and not 4.
    crate->scaleBody(4, 6);
    EXPECT_FLOAT_EQ(circle->GetShape()->m_radius, 2.0f);
}

TEST_F(ActorBodyShapes, AScaleTweenOfZeroLeavesTheBody)
{
    // With no duration the drawn scale becomes 0 at once, but the body keeps its size, since a
    // polygon without width is not a valid Box2D shape.
    crate->growTo(0, 1, 0);
    EXPECT_EQ(crate->realScaleX, 0);
    EXPECT_EQ(crate->bodyScale, (platform::geom::Point{1, 1}));
}

TEST_F(ActorBodyShapes, ScriptShapesCoverTheActorsBoxAndComeLast)
{
    crate->addRectangularShape(0, 0, crate->cacheWidth, crate->cacheHeight);
    b2Fixture* rectangle = crate->getLastCreatedFixture();
    b2AABB box = rectangle->GetAABB(0);
    // Adding or taking off 0.1 pixels removes the skin from the bounds; getX(false) is the corner
    // before rounding.
    EXPECT_NEAR(box.lowerBound.x * 10 + 0.1, crate->getX(false), 1e-3);
    EXPECT_NEAR(box.upperBound.y * 10 - 0.1, crate->getY(false) + 32, 1e-3);
    std::vector<b2Vec2> triangle;
    crate->addVertex(triangle, 0, 0);
    crate->addVertex(triangle, 32, 0);
    crate->addVertex(triangle, 16, 32);
    crate->addPolygonalShape(triangle);
    EXPECT_NE(crate->getLastCreatedFixture(), rectangle);
    EXPECT_EQ(crate->getLastCreatedFixture()->GetShape()->GetType(), b2Shape::e_polygon);
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->addCircularShape(0, 0, 5);
    EXPECT_EQ(ball->getLastCreatedFixture(), nullptr);
}

} // namespace

} // namespace actor_body_shapes_test
