/*
 * Checks the pools that hand out collision records and contact points, the swapped copy that shows
 * a collision from the other side, and the table of responses between groups. Records and points
 * go back to static pools and are handed out again, so the tests compare pointers to see whether
 * an object was reused. The fixture resets this static state after each test.
 */
#include "zorvane/models/actor/Collision.h"

#include <gtest/gtest.h>

#include "zorvane/models/actor/Group.h"

namespace zorvane::models::actor {
namespace {

class CollisionTest : public ::testing::Test {
protected:
    void TearDown() override {
        Collision::resetStatics();
        CollisionPoint::resetStatics();
    }
};

TEST_F(CollisionTest, ThePoolHandsBackTheLastRecycledRecordClearedButWithItsGroups) {
    std::shared_ptr<Collision> fresh = Collision::get();
    EXPECT_FALSE(fresh->thisFromTop);
    EXPECT_TRUE(fresh->points->empty());
    EXPECT_EQ(fresh->groupA, 0);

    fresh->thisFromLeft = true;
    fresh->solidCollision = true;
    fresh->groupA = 4;
    fresh->groupB = 1;
    fresh->bounds = {1, 2, 3, 4};
    fresh->points->push_back(CollisionPoint::get(1, 2, 0, 1));
    Collision::recycle(fresh);
    std::shared_ptr<Collision> again = Collision::get();
    EXPECT_EQ(again, fresh);
    EXPECT_FALSE(again->thisFromLeft);
    EXPECT_FALSE(again->solidCollision);
    EXPECT_TRUE(again->points->empty());
    EXPECT_EQ(again->bounds, collision::Rect());
    // The groups survive recycling, so whoever takes a record from the pool has to set them;
    // otherwise it still carries 4 and 1 from its last use.
    EXPECT_EQ(again->groupA, 4);
    EXPECT_EQ(again->groupB, 1);
    EXPECT_NE(Collision::get(), fresh);
}

TEST_F(CollisionTest, ASwappedCopyTurnsTheSidesButKeepsThePairOrderAndSharesThePoints) {
    auto record = std::make_shared<Collision>();
    record->thisFromLeft = true;
    record->otherFromRight = true;
    record->thisCollidedWithTile = true;
    record->groupA = 3;
    record->groupB = 1;
    record->useBounds = true;
    record->bounds = {5, 5, 5, 5};
    record->points->push_back(CollisionPoint::get(1, 1, 1, 0));
    // The sides change roles: thisFromLeft becomes otherFromLeft and otherFromRight becomes
    // thisFromRight, while groupA stays 3.
    auto copy = record->switchData(Collision::get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->thisFromRight);
    EXPECT_TRUE(copy->otherFromLeft);
    EXPECT_FALSE(copy->thisFromLeft);
    EXPECT_TRUE(copy->otherCollidedWithTile);
    // Compares the pointers: both records use one and the same list, so a point added through
    // either shows in both.
    EXPECT_EQ(copy->points, record->points);
    EXPECT_EQ(copy->groupA, 3);
    EXPECT_TRUE(copy->useBounds);
    EXPECT_EQ(copy->bounds, collision::Rect()); // bounds stay the copy's own
    EXPECT_EQ(copy->linkedCollision.lock(), record);
    EXPECT_EQ(record->linkedCollision.lock(), copy);
    EXPECT_EQ(record->switchData(nullptr), nullptr);
}

TEST_F(CollisionTest, RecyclingASwappedCopyLeavesTheFiledRecordsPointsAlone) {
    auto record = std::make_shared<Collision>();
    record->points->push_back(CollisionPoint::get(1, 1, 0, 1));
    auto copy = record->switchData(Collision::get());
    // The copy has to let go of the shared list and take an empty one; clearing the list in place
    // would empty the record's too.
    Collision::recycle(copy);
    EXPECT_EQ(record->points->size(), 1u);
    EXPECT_TRUE(copy->points->empty());
}

TEST_F(CollisionTest, TheResponseTableHoldsOneTextPerPairOfGroupsInBothOrders) {
    using zorvane::models::actor::Group;
    const auto actors = std::make_shared<Group>(3, "Actors");
    const auto coins = std::make_shared<Group>(4, "Coins");
    Collision::addResponse(actors, coins, "sensor");
    ASSERT_NE(Collision::responseFor(4, 3), nullptr);
    EXPECT_EQ(*Collision::responseFor(4, 3), "sensor");
    // Given in the other order, this replaces the text stored for the pair instead of adding a
    // second entry.
    Collision::addResponse(coins, actors, "solid");
    EXPECT_EQ(*Collision::responseFor(3, 4), "solid");
    EXPECT_EQ(Collision::responseFor(3, 5), nullptr);
    // Anything but an actor type or a group stands for group -1.
    Collision::addResponse(std::make_shared<Collision>(), actors, "sensor");
    ASSERT_NE(Collision::responseFor(-1, 3), nullptr);
    Collision::resetStatics();
    EXPECT_EQ(Collision::responseFor(3, 4), nullptr);
}

TEST_F(CollisionTest, ThePointPoolIsLastInFirstOut) {
    auto first = CollisionPoint::get(1, 2, 3, 4);
    auto second = CollisionPoint::get(5, 6, 7, 8);
    // Freed in the order second, first, so first comes back before second, with its old values
    // overwritten.
    CollisionPoint::free(second);
    CollisionPoint::free(first);
    auto reused = CollisionPoint::get(9, 9, 0, 1);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->x, 9);
    EXPECT_EQ(reused->normalY, 1);
    EXPECT_EQ(CollisionPoint::get(0, 0, 0, 0), second);
}

} // namespace
} // namespace zorvane::models::actor
