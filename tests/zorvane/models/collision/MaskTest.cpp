/*
 * Checks the rules that masks share: what counts as overlap, which of the two masks records a hit,
 * and which test runs for a pair of classes. A mask takes its position from the actor given to
 * assignTo, so that call comes before collide or projectMask. The tests move actors or change a
 * Hitbox between calls and then read lastBounds, lastCheckedMask and lastColID. The last ones
 * cover how a Hitbox informs the Masklist that holds it and what a clone takes along.
 */
#include "zorvane/models/collision/Mask.h"

#include <gtest/gtest.h>

#include "support/collision/BoxOwner.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/models/collision/Grid.h"
#include "zorvane/models/collision/Hitbox.h"
#include "zorvane/models/collision/Masklist.h"

namespace zorvane::models::collision {
namespace {

using testing_support::BoxOwner;

// Two plain masks on 10 x 10 actors, the second actor at secondX.
struct PlainPair {
    explicit PlainPair(float secondX) : left(0, 0, 10, 10), right(secondX, 0, 10, 10) {
        a.assignTo(&left);
        b.assignTo(&right);
    }
    // The masks point to these actors, which are declared first and so outlive them.
    BoxOwner left;
    BoxOwner right;
    Mask a;
    Mask b;
};

TEST(Mask, BoxesThatOnlyShareAnEdgeDoNotOverlapUnderAnyTest) {
    PlainPair pair(10);
    auto& [left, right, a, b] = pair;
    Hitbox ha(10, 10);
    Hitbox hb(10, 10);
    ha.assignTo(&left);
    hb.assignTo(&right);
    // The first box ends at x 10 where the second begins. The four calls cover both classes in
    // both orders, as these may run different code.
    EXPECT_FALSE(a.collide(b));
    EXPECT_FALSE(ha.collide(hb));
    EXPECT_FALSE(a.collide(hb));
    EXPECT_FALSE(ha.collide(b));
    // Half a pixel of overlap is enough: the first box reaches 10 and the second now starts at
    // 9.5.
    right.x = 9.5f;
    EXPECT_TRUE(a.collide(b));
    EXPECT_TRUE(ha.collide(hb));
}

TEST(Mask, AZeroWidthRectangleOverlapsOnlyWhenItsEdgeLiesStrictlyInsideTheBox) {
    BoxOwner owner(0, 0, 10, 10);
    BoxOwner other(0, 0, 10, 10);
    // Width 0 and height 10 at x 5 make a vertical line in the middle of the box from 0 to 10. At
    // x 0 and x 10 it lies on the box's edge, which does not count as overlap.
    Hitbox line(0, 10, 5, 0);
    Hitbox box(10, 10);
    line.assignTo(&owner);
    box.assignTo(&other);
    EXPECT_TRUE(line.collide(box));
    line.setX(0);
    EXPECT_FALSE(line.collide(box));
    line.setX(10);
    EXPECT_FALSE(line.collide(box));
}

TEST(Mask, APlainMaskAgainstARectangleLetsTheRectangleRecordTheHit) {
    BoxOwner owner(0, 0, 10, 10);
    BoxOwner other(5, 5, 20, 20);
    Mask plain;
    Hitbox rectangle(4, 4, 2, 2);
    plain.assignTo(&owner);
    rectangle.assignTo(&other);
    ASSERT_TRUE(plain.collide(rectangle));
    // The hit is recorded on the rectangle although collide was called on the plain mask. The
    // bounds are those of the rectangle's actor, 20 x 20 at (5, 5), not the 4 x 4 of the Hitbox
    // itself.
    EXPECT_EQ(rectangle.lastCheckedMask, &rectangle);
    EXPECT_EQ(rectangle.lastBounds, (Rect{5, 5, 20, 20}));
    EXPECT_EQ(plain.lastCheckedMask, nullptr);
}

TEST(Mask, ADetachedMaskRefusesToTestBeforeAnyLookup) {
    BoxOwner other(0, 0, 10, 10);
    // It has no actor, while the other mask has one, so the error can only be about this side.
    Mask detached;
    Hitbox attached;
    attached.assignTo(&other);
    try {
        detached.collide(attached);
        FAIL() << "no error raised";
    } catch (const lang::TextError& error) {
        EXPECT_EQ(error.text(), "Mask must be attached to a parent Entity");
    }
}

TEST(Mask, KeepsItsLastHitAfterAMissAndStartsWithNone) {
    PlainPair pair(5);
    auto& [owner, other, a, b] = pair;
    EXPECT_EQ(a.lastColID, -1);
    EXPECT_EQ(a.lastCheckedMask, nullptr);
    EXPECT_EQ(a.lastBounds, Rect());
    // Unlike a plain mask, a Hitbox starts with its own size in lastBounds.
    EXPECT_EQ(Hitbox(7, 3).lastBounds, (Rect{0, 0, 7, 3}));
    ASSERT_TRUE(a.collide(b));
    // A miss leaves the earlier record in place, so the fields mean something only after collide
    // has returned true.
    other.x = 50;
    EXPECT_FALSE(a.collide(b));
    EXPECT_EQ(a.lastBounds, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(a.lastCheckedMask, &a);
}

TEST(Mask, DispatchesEachPairOfClassesToTheRightTest) {
    BoxOwner owner(0, 0, 32, 32);
    BoxOwner other(0, 0, 32, 32);
    Grid gridA(64, 64, 32, 32);
    Grid gridB(64, 64, 32, 32);
    // Both grids have a solid cell in the same place, so the miss below is not for want of
    // overlap.
    gridA.setTile(0, 0);
    gridB.setTile(0, 0);
    gridA.assignTo(&owner);
    gridB.assignTo(&other);
    EXPECT_FALSE(gridA.collide(gridB)); // no test between two grids
    EXPECT_EQ(gridA.lastBounds, (Rect{0, 0, 1, 1}));

    Hitbox rectangle(32, 32);
    rectangle.assignTo(&other);
    EXPECT_TRUE(rectangle.collide(gridA)); // runs on the grid
    // One hit fills two records: the rectangle gets the grid's group, and the grid gets the bounds
    // of the cell that was found.
    EXPECT_EQ(rectangle.lastColID, 1);
    EXPECT_EQ(gridA.lastBounds, (Rect{0, 0, 32, 32}));
}

TEST(Mask, ProjectsItsParentsBoxFromTheAnimationOrigin) {
    BoxOwner owner(100, 100, 20, 10);
    Mask mask;
    mask.assignTo(&owner);
    CollisionInfo info;
    // The range is measured from the animation origin, so the actor's position of 100 does not
    // appear. Along y, a height of 10 with an origin at 5 gives -5 to 5.
    mask.projectMask({1, 0}, info);
    EXPECT_EQ(info.min, 0);
    EXPECT_EQ(info.max, 20);
    owner.offset = {5, 5};
    mask.projectMask({0, 1}, info);
    EXPECT_EQ(info.min, -5);
    EXPECT_EQ(info.max, 5);
}

TEST(Hitbox, UpdatesItsListOnlyWhenAPropertyReallyChanges) {
    BoxOwner owner(0, 0, 10, 10);
    auto member = std::make_shared<Hitbox>(5, 5, 2, 3);
    Masklist list({member}, &owner);
    EXPECT_EQ(list.x(), 2);
    // Setting the value it already has leaves the list as it was, while the move to -4 below
    // reaches the list at once, with no call on the list.
    member->setX(2);
    EXPECT_EQ(list.x(), 2);
    EXPECT_EQ(member->setX(-4), -4);
    EXPECT_EQ(list.x(), -4);
    EXPECT_EQ(list.width(), 5); // right edge held at 0 at least: from -4 to 1
}

TEST(Hitbox, ClonesADetachedRectangleWithFreshRecords) {
    BoxOwner owner(0, 0, 10, 10);
    Hitbox original(4, 5, 1, 2, false, 7);
    original.assignTo(&owner);
    original.collideTypes = {1, 2};
    original.lastColID = 9;
    // Size, position, solid flag and group are copied. Actor, list, last hit and partner groups
    // are not, so a clone has to be assigned to an actor before it can collide.
    std::shared_ptr<Hitbox> copy = original.clone();
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->list, nullptr);
    EXPECT_EQ(copy->width(), 4);
    EXPECT_EQ(copy->y(), 2);
    EXPECT_FALSE(copy->solid);
    EXPECT_EQ(copy->groupID, 7);
    EXPECT_EQ(copy->lastColID, -1);
    EXPECT_TRUE(copy->collideTypes.empty());
}

} // namespace
} // namespace zorvane::models::collision
