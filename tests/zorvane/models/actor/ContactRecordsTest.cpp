/*
 * Checks how physics contacts become collision records, by stepping a small world of boxes and
 * then refreshing the tables of a box's owner. updateContactRecords has to run after the steps; it
 * fills the owner's records with sides, kind flags and points, seen from that owner. When a
 * contact ends, its record leaves the table and its points go back to the pool. The fixture
 * installs a collision matrix for the groups and resets the static state after each test.
 */
#include "zorvane/models/actor/ContactRecords.h"

#include <gtest/gtest.h>

#include "zorvane/models/actor/Group.h"

#include "physics/World.h"
#include "support/physics/OwnerDouble.h"
#include "zorvane/models/actor/Collision.h"

namespace zorvane::models::actor {
namespace {

using namespace physics;
using testing_support::makeBox;
using testing_support::OwnerDouble;
using testing_support::stepWorld;

class ContactRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pair 3 and 4 is the one that the sensor response test moves through each other.
        const std::pair<int, int> pairs[] = {{0, 1}, {3, 1}, {3, 4}, {0, 3}};
        CollisionMatrix::install(CollisionMatrix(5, pairs));
    }
    void TearDown() override {
        CollisionMatrix::resetStatics();
        Collision::resetStatics();
        CollisionPoint::resetStatics();
    }

    // Refreshes the owner's records before reading them, so the result reflects the latest step. A
    // count other than 1 fails the test without stopping it, and an empty table gives null.
    std::shared_ptr<Collision> onlyRecordOf(OwnerDouble& owner) {
        updateContactRecords(owner, owner.tables);
        EXPECT_EQ(owner.tables.collisionsCount, 1);
        return owner.tables.collisions.empty() ? nullptr : owner.tables.collisions.begin()->second;
    }

    // Gravity points towards positive y, so down is the larger y: the ground at 5.5 lies below the
    // hero at 4.
    World world{b2Vec2(0.0f, 10.0f)};
    OwnerDouble hero;
    OwnerDouble ground;
};

TEST_F(ContactRecordsTest, AHeroStandingOnGroundIsTouchedFromBelowAtTwoPoints) {
    makeBox(world, &ground, {0.0f, 5.5f}, {10.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    makeBox(world, &hero, {0.3f, 4.0f}, {0.5f, 0.5f}, b2_dynamicBody, PLAYER_ID);
    stepWorld(world, 60);
    std::shared_ptr<Collision> record = onlyRecordOf(hero);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->points->size(), 2u);
    EXPECT_TRUE(record->thisFromBottom);
    EXPECT_FALSE(record->thisFromTop || record->thisFromLeft || record->thisFromRight);
    EXPECT_TRUE(record->otherFromTop);
    // The flags tell what a side ran into, not what it is: the hero touched a tile, and the ground
    // touched an actor.
    EXPECT_TRUE(record->thisCollidedWithTile);
    EXPECT_FALSE(record->thisCollidedWithActor);
    EXPECT_TRUE(record->otherCollidedWithActor);
    EXPECT_EQ(record->thisActor, &hero);
    EXPECT_EQ(record->otherActor, &ground);

    // Later passes refresh the same record's points in place.
    const std::shared_ptr<CollisionPoint> firstPoint = record->points->front();
    stepWorld(world, 1);
    // The pointers are the same after another step, so code holding the record or its point sees
    // the new values.
    EXPECT_EQ(onlyRecordOf(hero), record);
    EXPECT_EQ(record->points->front(), firstPoint);
}

TEST_F(ContactRecordsTest, ABoxRunningIntoAWallIsTouchedOnItsRightSide) {
    world.box2d().SetGravity({0.0f, 0.0f});
    makeBox(world, &ground, {3.0f, 0.0f}, {0.5f, 5.0f}, b2_staticBody, TERRAIN_ID);
    b2Body* body = makeBox(world, &hero, {0.0f, 0.0f}, {0.5f, 0.5f}, b2_dynamicBody, PLAYER_ID);
    body->SetLinearVelocity({5.0f, 0.0f});
    stepWorld(world, 60);
    std::shared_ptr<Collision> record = onlyRecordOf(hero);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->thisFromRight);
    EXPECT_FALSE(record->thisFromBottom || record->thisFromTop || record->thisFromLeft);
    EXPECT_TRUE(record->otherFromLeft);
    // The wall's owner has its own tables, and its record is the mirror image: touched from the
    // left, with a tile as what the other side hit.
    std::shared_ptr<Collision> wallSide = onlyRecordOf(ground);
    ASSERT_NE(wallSide, nullptr);
    EXPECT_TRUE(wallSide->thisFromLeft);
    EXPECT_TRUE(wallSide->otherCollidedWithTile);
}

TEST_F(ContactRecordsTest, ASensorOfThisActorGivesKindFlagsButNoPointsOrSides) {
    world.box2d().SetGravity({0.0f, 0.0f});
    OwnerDouble other;
    makeBox(world, &hero, {0.0f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, ACTOR_ID, true);
    makeBox(world, &other, {0.5f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, ACTOR_ID + 1);
    stepWorld(world, 1);
    std::shared_ptr<Collision> record = onlyRecordOf(hero);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->points->empty());
    EXPECT_FALSE(record->thisFromBottom || record->thisFromTop || record->thisFromLeft || record->thisFromRight);
    EXPECT_TRUE(record->thisCollidedWithActor);
    // The sensor belongs to the hero, so it is the other side that touched a sensor.
    EXPECT_TRUE(record->otherCollidedWithSensor);
    EXPECT_FALSE(record->thisCollidedWithSensor);
    // The solid side touching the sensor learns what it touched, and nothing more.
    std::shared_ptr<Collision> solidSide = onlyRecordOf(other);
    ASSERT_NE(solidSide, nullptr);
    EXPECT_TRUE(solidSide->points->empty());
    EXPECT_FALSE(solidSide->thisFromBottom || solidSide->thisFromTop || solidSide->thisFromLeft ||
                 solidSide->thisFromRight);
    EXPECT_TRUE(solidSide->thisCollidedWithSensor);
    EXPECT_TRUE(solidSide->thisCollidedWithActor);
}

TEST_F(ContactRecordsTest, GroupsWithTheSensorResponsePassThroughAndStillReportEveryStep) {
    world.box2d().SetGravity({0.0f, 0.0f});
    // Neither box is made as a sensor; the response between their groups is what lets them overlap
    // without a push.
    Collision::addResponse(std::make_shared<zorvane::models::actor::Group>(3, "Actors"),
                           std::make_shared<zorvane::models::actor::Group>(4, "Coins"), "sensor");
    OwnerDouble other;
    b2Body* mover = makeBox(world, &hero, {0.0f, 0.0f}, {0.5f, 0.5f}, b2_dynamicBody, 3);
    makeBox(world, &other, {2.0f, 0.0f}, {0.5f, 0.5f}, b2_dynamicBody, 4);
    mover->SetLinearVelocity({2.0f, 0.0f});
    int stepsWithRecords = 0;
    for (int i = 0; i < 200; ++i) {
        stepWorld(world, 1);
        updateContactRecords(hero, hero.tables);
        if (hero.tables.collisionsCount > 0) stepsWithRecords += 1;
    }
    EXPECT_GT(mover->GetPosition().x, 2.9f); // went through
    // An unchanged speed shows that the contact gave no push, while the step count below shows
    // that it was still reported.
    EXPECT_NEAR(mover->GetLinearVelocity().x, 2.0f, 1e-4f);
    EXPECT_GT(stepsWithRecords, 30);
    EXPECT_EQ(hero.tables.contactCount, 0);
    EXPECT_EQ(hero.tables.collisionsCount, 0);
}

TEST_F(ContactRecordsTest, WhenAContactEndsItsRecordGoesAndItsPointsReturnLastFirst) {
    makeBox(world, &ground, {0.0f, 5.5f}, {10.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    b2Body* body = makeBox(world, &hero, {0.3f, 4.0f}, {0.5f, 0.5f}, b2_dynamicBody, PLAYER_ID);
    stepWorld(world, 60);
    std::shared_ptr<Collision> record = onlyRecordOf(hero);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->points->size(), 2u);
    const std::shared_ptr<CollisionPoint> first = record->points->front();
    // Destroying the body ends the contact at once, so the tables are empty without another step
    // or update.
    world.destroyBody(body);
    EXPECT_EQ(hero.tables.collisionsCount, 0);
    EXPECT_TRUE(hero.tables.collisions.empty());
    EXPECT_EQ(CollisionPoint::freedCollisionPoints.size(), 2u);
    // The pool hands back the point freed last, so getting the first one here means the points
    // were freed from the back of the list.
    EXPECT_EQ(CollisionPoint::get(0, 0, 0, 0), first);
}

} // namespace
} // namespace zorvane::models::actor
