/*
 * Checks which pairs of collision groups may touch, both through GroupFilter's group rule and
 * through the filter object that works on fixtures. The test class installs a matrix and makes
 * fixtures on bodies of chosen groups; the world is never stepped, as the filter is called
 * directly. The last test builds its own matrices and reads their partner lists without installing
 * them.
 */
#include "physics/GroupFilter.h"

#include <gtest/gtest.h>

#include "physics/BodyExtras.h"
#include "physics/CollisionMatrix.h"
#include "physics/World.h"

namespace group_filter_test {

using namespace physics;

namespace {

class GroupFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Groups up to 20; players meet terrain and actors, actors meet terrain, 4 meets 5.
        const std::pair<int, int> pairs[] = {{0, 1}, {0, 3}, {3, 1}, {4, 5}};
        // Size 21 covers the groups 0 to 20, so 17 is inside the matrix but unlisted, while 57 is
        // beyond it.
        CollisionMatrix::install(CollisionMatrix(21, pairs));
    }
    void TearDown() override { CollisionMatrix::resetStatics(); }

    World world{b2Vec2(0.0f, 0.0f)};

    // Makes a new body for each call, so two calls never give fixtures of the same body. The world
    // owns both; the local circle may go out of scope because the library copies the shape.
    b2Fixture* fixtureOn(int bodyGroup, int fixtureGroup, bool sensor = false) {
        BodyDef def;
        def.groupID = bodyGroup;
        b2Body* body = world.createBody(def);
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        FixtureDef fixture;
        fixture.shape = &circle;
        fixture.groupID = fixtureGroup;
        fixture.isSensor = sensor;
        return world.createFixture(body, fixture);
    }
};

// Group -1 meets nothing, not even -2. Group -2 meets itself and the other groups tried here,
// except 1 and -1, without being listed. What is left is looked up in the matrix, in either order.
TEST_F(GroupFilterTest, DecidesEachPairOfGroupsByTheBuiltInRulesThenTheMatrix) {
    struct Case {
        int a;
        int b;
        bool collide;
    };
    const Case cases[] = {
        {0, 1, true},    {1, 0, true},   {0, 3, true},   {3, 1, true},  {4, 5, true},  {5, 4, true},
        {0, 2, false},   {2, 3, false},  {4, 6, false},  {3, 3, false}, // unlisted pairs stay apart
        {-2, 1, false},  {1, -2, false}, {-2, -2, true}, {-2, 0, true}, {-2, 3, true}, {-2, 17, true},
        {-1, 0, false},  {-1, -2, false}, {-2, -1, false}, {-1, -1, false},
        {57, 0, false},  {57, 57, false}, {57, -2, true},   // beyond the matrix: only regions
        {-7, 3, false},  {-7, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(GroupFilter::groupsCollide(c.a, c.b), c.collide);
        // Both bodies are in group 3, so the fixture's own group has to win. For 57 against -2,
        // using the body groups would compare 3 with 3 and wrongly give false.
        EXPECT_EQ(GroupFilter::b2_defaultFilter().ShouldCollide(fixtureOn(3, c.a), fixtureOn(3, c.b)), c.collide);
    }
}

TEST_F(GroupFilterTest, AFixtureOfTheInheritGroupTakesItsBodysGroupAtTheMomentOfTheTest) {
    b2Fixture* actor = fixtureOn(3, 3);
    EXPECT_TRUE(GroupFilter::b2_defaultFilter().ShouldCollide(fixtureOn(0, INHERIT_ID), actor)); // row 0, column 3
    EXPECT_FALSE(GroupFilter::b2_defaultFilter().ShouldCollide(fixtureOn(-1, INHERIT_ID), actor));
    EXPECT_FALSE(GroupFilter::b2_defaultFilter().ShouldCollide(fixtureOn(-2, INHERIT_ID), fixtureOn(3, 1)));
    EXPECT_TRUE(GroupFilter::b2_defaultFilter().ShouldCollide(fixtureOn(-2, INHERIT_ID), actor));
    EXPECT_EQ(fixtureGroup(fixtureOn(4, INHERIT_ID)), 4);
    // Creation leaves INHERIT_ID stored in the fixture; fixtureGroup looks up the body's group
    // when asked.
    EXPECT_EQ(extrasOf(fixtureOn(4, INHERIT_ID))->groupID, INHERIT_ID);
}

TEST_F(GroupFilterTest, ARayWithoutAQueryingFixtureMeetsEveryGroup) {
    // Group -1 meets no other group, so a hit here shows that a null querying fixture skips the
    // group rules.
    EXPECT_TRUE(GroupFilter::b2_defaultFilter().rayCollide(nullptr, fixtureOn(3, -1)));
    EXPECT_FALSE(GroupFilter::b2_defaultFilter().rayCollide(fixtureOn(3, 2), fixtureOn(3, 3)));
}

TEST(CollisionMatrix, ListsEachGroupsPartnersOnceAndAddsRegionsInTheSimpleMode) {
    // The second pair repeats the first in reverse and must add nothing: group 0 gets 1 and 3,
    // group 1 gets only 0.
    const std::pair<int, int> pairs[] = {{0, 1}, {1, 0}, {0, 3}};
    const CollisionMatrix physicsMode(4, pairs);
    EXPECT_EQ(physicsMode.partnersOf(0), (std::vector<int>{1, 3}));
    EXPECT_EQ(physicsMode.partnersOf(1), (std::vector<int>{0}));
    EXPECT_TRUE(physicsMode.partnersOf(2).empty());
    // The third argument adds REGION_ID at the end of each list, even for group 2, which has no
    // partners otherwise.
    const CollisionMatrix simpleMode(4, pairs, true);
    EXPECT_EQ(simpleMode.partnersOf(2), (std::vector<int>{REGION_ID}));
    EXPECT_EQ(simpleMode.partnersOf(0), (std::vector<int>{1, 3, REGION_ID}));
}

} // namespace

} // namespace group_filter_test
