/*
 * Tests how World's step treats bodies according to the camera window. A body whose camera box
 * lies outside the screen bounds is parked during the step: it is disabled, put to sleep and loses
 * its velocity, until the window reaches it again. Static, always-active and paused bodies are
 * exempt from parking. The tests move the window or set flags between calls of stepWorld, so what
 * they check is the outcome of whole steps, including the contact and region callbacks that
 * OwnerDouble records.
 */
#include "physics/CameraWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/World.h"
#include "support/physics/OwnerDouble.h"

namespace camera_window_test {

using namespace physics;
using testing_support::makeBox;
using testing_support::OwnerDouble;
using testing_support::stepWorld;

namespace {

// Comparisons with this value are false, which is what the last case of the box test relies on.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// meets and liesOutside are not opposites: a box with NaN gives false for both. Replacing one by
// the negation of the other would change what happens to a body whose position is not a number.
TEST(CameraBox, MeetsTheScreenBoundsEdgesIncludedAndNeverWithACoordinateThatIsNotANumber) {
    const ScreenBounds bounds{0.0, 0.0, 32.0, 48.0};
    struct Case {
        const char* what;
        CameraBox box;
        bool meets;
        bool outside;
    };
    const Case cases[] = {
        {"inside", {1, 1, 2, 2}, true, false},
        {"right edge on the left bound", {-2, 1, 0, 2}, true, false},
        {"just left of the window", {-2, 1, -0.001, 2}, false, true},
        {"top edge on the lower bound", {1, 48, 2, 50}, true, false},
        {"zero size on the corner", {32, 48, 32, 48}, true, false},
        {"zero size past the corner", {32.5, 48, 32.5, 48}, false, true},
        {"not a number", {NaN, 1, NaN, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(meets(c.box, bounds), c.meets);
        EXPECT_EQ(liesOutside(c.box, bounds), c.outside);
    }
}

class CameraWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, int> pairs[] = {{3, 1}, {3, 3}};
        CollisionMatrix::install(CollisionMatrix(4, pairs));
        world.setScreenBounds({0.0, 0.0, 32.0, 48.0});
    }
    void TearDown() override { CollisionMatrix::resetStatics(); }

    // Makes a crate that falls under gravity, with a camera box that matches its shape. The box
    // origin is relative to the body, so at x = 50 it spans 49.5 to 50.5.
    b2Body* crateAt(b2Vec2 position, OwnerDouble* owner = nullptr) {
        b2Body* body = makeBox(world, owner, position, {0.5f, 0.5f});
        setCameraBox(*body, {-0.5f, -0.5f}, {1.0f, 1.0f});
        return body;
    }

    World world{b2Vec2(0.0f, 10.0f)};
};

TEST_F(CameraWindowTest, ABodyOutsideTheWindowSleepsAndWakesWhenTheWindowReachesIt) {
    b2Body* body = crateAt({50.0f, 10.0f});
    body->SetLinearVelocity({3.0f, 0.0f});
    // The box starts at 49.5, beyond the upper bound of 32, so the very first step parks the body.
    stepWorld(world, 1);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    stepWorld(world, 10);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 10.0f);

    // The engine moves the window in place, as the camera does.
    ScreenBounds& bounds = *world.screenBounds();
    // screenBounds gives access to the world's own bounds, so these writes take effect in the next
    // step without another call. The new range of 30 to 62 covers the crate.
    bounds.lowerX = 30.0;
    bounds.upperX = 62.0;
    stepWorld(world, 1);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_GT(body->GetPosition().y, 10.0f); // starts again from rest, under gravity
    // The old speed of 3 was dropped at parking and does not come back.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 50.0f);
}

TEST_F(CameraWindowTest, ABodyWhoseBoxTouchesTheWindowEdgeStaysSimulated) {
    // The box spans -1 to 0 and shares just the edge x = 0 with the window.
    b2Body* body = crateAt({-0.5f, 10.0f}); // right edge exactly on lowerX
    world.setScreenBounds({0.0, -100.0, 32.0, 100.0});
    stepWorld(world, 1);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_GT(body->GetPosition().y, 10.0f);
}

TEST_F(CameraWindowTest, AlwaysActiveAndStaticBodiesAreNeverParked) {
    b2Body* always = crateAt({500.0f, 10.0f});
    setAlwaysActive(*always, true);
    b2Body* wall = makeBox(world, nullptr, {-500.0f, 0.0f}, {1.0f, 1.0f}, b2_staticBody);
    // Stands in the same place as the wall, so the different outcome comes from the body type
    // alone: kinematic bodies are parked and static ones are not.
    b2Body* kinematic = makeBox(world, nullptr, {-500.0f, 0.0f}, {1.0f, 1.0f}, b2_kinematicBody);
    stepWorld(world, 3);
    EXPECT_TRUE(always->IsEnabled());
    EXPECT_GT(always->GetPosition().y, 10.0f);
    EXPECT_TRUE(wall->IsEnabled());
    EXPECT_FALSE(kinematic->IsEnabled());
}

TEST_F(CameraWindowTest, AnAlwaysActiveBodyDeactivatedByItsOwnerIsNotReactivatedByTheWindow) {
    b2Body* body = crateAt({10.0f, 10.0f});
    setAlwaysActive(*body, true);
    // The body is inside the window and flagged, and still stays off. The flag prevents parking;
    // it does not override the owner's own decision.
    world.setActive(body, false);
    stepWorld(world, 2);
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_TRUE(isAlwaysActive(*body));
}

TEST_F(CameraWindowTest, APausedBodyKeepsItsVelocityButDoesNotMoveOnItsOwn) {
    b2Body* body = crateAt({10.0f, 10.0f});
    body->SetLinearVelocity({2.0f, -1.0f});
    body->SetAngularVelocity(0.5f);
    setPaused(*body, true);
    stepWorld(world, 20);
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 10.0f));
    // Gravity is not added during the pause either, or y would have grown from -1. The kept
    // velocity is what moves the body right after the pause ends.
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(2.0f, -1.0f));
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0.5f);
    EXPECT_TRUE(body->IsAwake());

    setPaused(*body, false);
    stepWorld(world, 1);
    EXPECT_GT(body->GetPosition().x, 10.0f);
}

TEST_F(CameraWindowTest, APausedBodyOutsideTheWindowIsNotParked) {
    // At x = 100 an ordinary crate would be parked in the first step. The pause exempts it, so it
    // also keeps its enabled and awake state.
    b2Body* body = crateAt({100.0f, 10.0f});
    setPaused(*body, true);
    stepWorld(world, 2);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(CameraWindowTest, APausedBodyTouchingASimulatedBodyMovesWithItsIsland) {
    b2Body* paused = crateAt({10.0f, 10.0f});
    setPaused(*paused, true);
    // The pusher's right side is at 9.4 and the paused crate's left side at 9.5. At a speed of 5
    // the gap of 0.1 closes within 0.02 seconds, and without gravity the pusher stays level.
    b2Body* pusher = crateAt({8.9f, 10.0f});
    world.box2d().SetGravity({0.0f, 0.0f});
    pusher->SetLinearVelocity({5.0f, 0.0f});
    stepWorld(world, 30);
    // The pause stops the body from starting an island of its own. Once it touches a simulated
    // body, the library solves the two together and the push carries it along.
    EXPECT_GT(paused->GetPosition().x, 10.05f);
}

TEST_F(CameraWindowTest, ABodyThatIgnoresGravityStaysAtRestUntilPushed) {
    b2Body* body = crateAt({10.0f, 10.0f});
    setIgnoreGravity(*body, true);
    stepWorld(world, 20);
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 10.0f));
    // The second argument wakes the body, which may have fallen asleep during the 20 steps at
    // rest.
    body->ApplyLinearImpulseToCenter({0.0f, 1.0f}, true);
    stepWorld(world, 1);
    EXPECT_GT(body->GetPosition().y, 10.0f);
}

TEST_F(CameraWindowTest, ParkingEndsTheBodysTouchingContactsInsideTheStep) {
    OwnerDouble crate;
    OwnerDouble ground;
    makeBox(world, &ground, {40.0f, 11.0f}, {20.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    // The wide window keeps the crate simulated while it comes to rest on the ground, whose top at
    // 10.5 meets its lower side.
    world.setScreenBounds({0.0, 0.0, 100.0, 48.0});
    crateAt({50.0f, 10.0f}, &crate);
    stepWorld(world, 5);
    ASSERT_EQ(crate.tables.contactCount, 1);
    world.screenBounds()->upperX = 32.0;
    stepWorld(world, 1);
    // The contact has to end for both owners within the same step; otherwise the static ground,
    // which is not parked, would go on counting a crate that is no longer in play.
    EXPECT_EQ(crate.tables.contactCount, 0);
    EXPECT_EQ(ground.tables.contactCount, 0);
}

TEST_F(CameraWindowTest, ABodyOutsideTheWindowJoinsTheIslandOfATouchingBodyOnlyWhenThatBodyComesFirst) {
    // The library seeds islands in body-list order, newest body first.
    for (const bool insideFirst : {true, false}) {
        SCOPED_TRACE(insideFirst ? "the body in the window is newer" : "the body outside is newer");
        World pair{b2Vec2(0.0f, 0.0f)};
        pair.setScreenBounds({0.0, 0.0, 100.0, 48.0});
        auto crate = [&pair](b2Vec2 position) {
            b2Body* body = makeBox(pair, nullptr, position, {0.5f, 0.5f});
            setCameraBox(*body, {-0.5f, -0.5f}, {1.0f, 1.0f});
            return body;
        };
        // Creation order is the point of the two branches, because the body made last comes first
        // in the library's list.
        b2Body* outside = nullptr;
        b2Body* inside = nullptr;
        if (insideFirst) {
            outside = crate({32.6f, 10.0f});
            inside = crate({31.6f, 10.0f});
        } else {
            inside = crate({31.6f, 10.0f});
            outside = crate({32.6f, 10.0f});
        }
        inside->SetLinearVelocity({1.0f, 0.0f});
        stepWorld(pair, 1); // the two touch
        // With the bound at 32 the right crate, spanning 32.1 to 33.1, is outside, while the left
        // one, from 31.1, still meets the window.
        pair.screenBounds()->upperX = 32.0;
        stepWorld(pair, 1);
        EXPECT_TRUE(inside->IsEnabled());
        // If the inside body comes first, its island takes in the touching neighbour before that
        // one is judged on its own. If the outside body comes first, it is parked before the other
        // can reach it.
        EXPECT_EQ(outside->IsEnabled(), insideFirst);
        if (insideFirst) {
            EXPECT_GT(outside->GetPosition().x, 32.6f); // pushed along in the same island
        } else {
            EXPECT_EQ(outside->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
        }
    }
}

TEST_F(CameraWindowTest, ABodyTheWindowReachesAgainFallsFreelyForOneStepAndItsContactsBeginInTheNext) {
    OwnerDouble crate;
    OwnerDouble ground;
    OwnerDouble region(OwnerKind::Region);
    makeBox(world, &ground, {40.0f, 11.0f}, {20.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    // A sensor around the crate's resting place, so the test can follow region entries and exits
    // next to the solid contact with the ground.
    makeBox(world, &region, {50.0f, 9.0f}, {2.0f, 2.0f}, b2_staticBody, REGION_ID, true);
    world.setScreenBounds({0.0, 0.0, 100.0, 48.0});
    b2Body* body = crateAt({50.0f, 10.0f}, &crate);
    stepWorld(world, 20);
    ASSERT_EQ(crate.tables.contactCount, 1);
    ASSERT_EQ(region.entered.size(), 1u);
    world.screenBounds()->upperX = 32.0;
    // Parking ends the region overlap as well, so the region hears of an exit although the crate
    // has not moved.
    stepWorld(world, 1);
    ASSERT_FALSE(body->IsEnabled());
    ASSERT_EQ(region.exited.size(), 1u);

    world.screenBounds()->upperX = 100.0;
    // The body is enabled again within the step, too late for that step's contact search. It gains
    // one step of gravity, and the region gets no new entry yet.
    stepWorld(world, 1);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 10.0f * STEP_SECONDS); // nothing held it up
    EXPECT_EQ(crate.tables.contactCount, 0);
    EXPECT_EQ(ground.tables.contactCount, 0);
    EXPECT_EQ(region.entered.size(), 1u);

    stepWorld(world, 1);
    EXPECT_EQ(crate.tables.contactCount, 1);
    EXPECT_EQ(ground.tables.contactCount, 1);
    // The return counts as a new entry, so an owner sees matched pairs of entries and exits each
    // time a body is parked and comes back.
    EXPECT_EQ(region.entered.size(), 2u);
    EXPECT_LT(body->GetLinearVelocity().y, 10.0f * STEP_SECONDS); // the ground holds it again
}

TEST_F(CameraWindowTest, APooledBodyIsOutOfPlayUntilRelinked) {
    b2Body* body = crateAt({10.0f, 10.0f});
    const int bodies = world.bodyCount();
    // Unlinking disables the body and takes it out of the count but does not destroy it, so the
    // pointer stays usable for relinkBody.
    ASSERT_TRUE(world.unlinkBody(body));
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    stepWorld(world, 5);
    EXPECT_FALSE(body->IsEnabled());
    // Five steps of gravity leave no trace, so the body resumes from where it was unlinked.
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 10.0f));
    ASSERT_TRUE(world.relinkBody(body));
    EXPECT_EQ(world.bodyCount(), bodies);
    stepWorld(world, 1);
    EXPECT_GT(body->GetPosition().y, 10.0f);
}

} // namespace

} // namespace camera_window_test
